// The read-out cursor in the window: the keys on the graph and what they read against the run's
// samples, the jumps and their names, the pointer's line and box over the bitmap (never in it, nor in
// the copy), the accessible value, the read-out told once it rests, and the menu's jumps.
#include "FormMainFixture.h"

#include "graph/Readout.h"
#include "mainwindow/Announcer.h"
#include "mainwindow/KeptRuns.h"
#include "mainwindow/Playback.h"
#include "mainwindow/ReadoutCursor.h"
#include "mainwindow/WindowReports.h"
#include "simulation/Integrator.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrava::testing {
namespace {

class ReadoutCursorTest : public FormMainFixture {
protected:
    ReadoutCursor& Cursor() { return GraphFeature<ReadoutCursor>(); }
    QString AccessibleValue()
    {
        QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(&form->ImageGraph);
        return graph ? graph->text(QAccessible::Value) : QString("no node");
    }
    // The read-out of sample i of the current run, as graph/Readout words it.
    static std::string Expected(std::int32_t i)
    {
        return ReadoutText(GraphView::Elongation, {}, CurrentReadoutRun(GraphView::Elongation), i, DecimalSeparator);
    }
    QImage Screen()
    {
        return form->ImageGraph.grab(form->ImageGraph.BitmapArea()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ReadoutCursorTest, TheKeysMoveTheCursorAndReadTheRunsSamples)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    ASSERT_EQ(OscillatorParameters.dt, 0.01);
    ASSERT_EQ(LastComputedSample(), 1000);
    const TOscillatorParameters before = OscillatorParameters;
    const QString massText = form->Edit_Mass.text();
    // Unused, the graph has no value and shows the static picture.
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(AccessibleValue(), QString());
    EXPECT_EQ(Screen(), StaticPicture());

    form->ImageGraph.setFocus();
    ASSERT_TRUE(form->ImageGraph.hasFocus());
    const ReadoutAxis axis = ReadoutAxisOf(GraphView::Elongation, {});
    ASSERT_GT(axis.length, 0);
    const double column = ColumnDuration(axis);
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        double time; // where the cursor stands afterwards
    } steps[] = {
        {"Right from nowhere: one column from the start", Qt::Key_Right, Qt::NoModifier, column},
        {"Right", Qt::Key_Right, Qt::NoModifier, 2 * column},
        {"Left", Qt::Key_Left, Qt::NoModifier, column},
        {"Shift+Right: a tenth", Qt::Key_Right, Qt::ShiftModifier, column + 1.0},
        {"End", Qt::Key_End, Qt::NoModifier, 10.0},
        {"Right at the end stays", Qt::Key_Right, Qt::NoModifier, 10.0},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, 9.0},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0.0},
        {"Left at the start stays", Qt::Key_Left, Qt::NoModifier, 0.0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        KeyOnGraph(step.key, step.modifiers);
        ASSERT_TRUE(cursor.Shown());
        EXPECT_NEAR(cursor.Time(), step.time, 1e-9);
        const std::int32_t sample = NearestSample(step.time, 0.01, 1000);
        EXPECT_EQ(cursor.Sample(), sample);
        EXPECT_EQ(cursor.Column(), ColumnOfTime(axis, step.time));
        EXPECT_EQ(AccessibleValue().toStdString(), Expected(sample));
        EXPECT_EQ(cursor.Text(), AccessibleValue());
    }
    EXPECT_EQ(AccessibleValue().toStdString(), "t = 0.00 s, x = " + ReadoutNumber(Solution.x[0], '.') + " m");
    // The arrows went to the cursor alone: no parameter changed, nothing beeped, no field took a key.
    EXPECT_TRUE(SameRun(OscillatorParameters, before));
    EXPECT_EQ(form->Edit_Mass.text(), massText);
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_TRUE(form->ImageGraph.hasFocus());
    // Escape takes it away.
    KeyOnGraph(Qt::Key_Escape);
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(AccessibleValue(), QString());
}

TEST_F(ReadoutCursorTest, TheJumpKeysGoToTheRunsMaximaMinimaAndZeroCrossingsAndNameThem)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    const ReadoutRun run = CurrentReadoutRun(GraphView::Elongation);
    const std::vector<RunFeature> features = FindFeatures(run.x, run.last);
    const auto nth = [&](FeatureKind kind, std::int32_t number) {
        for (const RunFeature& f : features)
            if (f.kind == kind && f.number == number)
                return f;
        ADD_FAILURE() << "no feature " << number;
        return RunFeature{};
    };
    form->ImageGraph.setFocus();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        FeatureKind kind;
        std::int32_t number;
        const char* name;
    } jumps[] = {
        {Qt::Key_M, Qt::NoModifier, FeatureKind::Maximum, 1, "maximum 1: "}, // the start
        {Qt::Key_M, Qt::NoModifier, FeatureKind::Maximum, 2, "maximum 2: "},
        {Qt::Key_M, Qt::NoModifier, FeatureKind::Maximum, 3, "maximum 3: "},
        {Qt::Key_M, Qt::ShiftModifier, FeatureKind::Maximum, 2, "maximum 2: "},
        {Qt::Key_N, Qt::ShiftModifier, FeatureKind::Minimum, 1, "minimum 1: "},
        {Qt::Key_Z, Qt::NoModifier, FeatureKind::ZeroCrossing, 2, "zero crossing 2: "},
        {Qt::Key_N, Qt::NoModifier, FeatureKind::Minimum, 2, "minimum 2: "},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.name);
        KeyOnGraph(jump.key, jump.modifiers);
        const RunFeature expected = nth(jump.kind, jump.number);
        EXPECT_EQ(cursor.Sample(), expected.sample);
        EXPECT_EQ(AccessibleValue().toStdString(), jump.name + Expected(expected.sample));
    }
    // Maximum 2 is a top of the samples, one swing after the start.
    const RunFeature second = nth(FeatureKind::Maximum, 2);
    const auto i = static_cast<std::size_t>(second.sample);
    EXPECT_GT(Solution.x[i], Solution.x[i - 1]);
    EXPECT_GE(Solution.x[i], Solution.x[i + 1]);
    // A step off the feature reads the plain sample.
    KeyOnGraph(Qt::Key_Right);
    EXPECT_EQ(AccessibleValue().left(4), "t = ");
}

TEST_F(ReadoutCursorTest, ThePointersLineAndBoxShowOverTheBitmapNeverInItAndGoWhenItLeaves)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    const QImage bitmap = form->ImageGraph.Bitmap.copy();
    const QImage still = StaticPicture();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto copied = [&] {
        form->PopupMenuCopy.trigger();
        const QMimeData* data = clipboard->mimeData();
        return data ? std::pair{data->data("image/svg+xml"), data->data("image/png")}
                    : std::pair<QByteArray, QByteArray>{};
    };
    const auto before = copied();
    ASSERT_FALSE(before.first.isEmpty());

    const ReadoutAxis axis = ReadoutAxisOf(GraphView::Elongation, {});
    const int column = axis.origin + axis.length / 4;
    QTest::mouseMove(&form->ImageGraph, QPoint(column, PlotGeometry.Vertical.Origin + 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cursor.Shown(); }, 2000));
    EXPECT_EQ(cursor.Column(), column);
    EXPECT_EQ(cursor.Sample(), NearestSample(TimeAtColumn(axis, column), 0.01, 1000));
    const QImage shown = Screen();
    ASSERT_NE(shown, still);
    // The line: the column darkened over the data range, away from the curve and the box.
    const int row = PlotGeometry.Vertical.InnerMax - 3;
    EXPECT_EQ(still.pixel(column, row), qRgb(255, 255, 255));
    EXPECT_NE(shown.pixel(column, row), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(column + 3, row), still.pixel(column + 3, row));
    // Nothing entered the bitmap or the copy.
    EXPECT_EQ(form->ImageGraph.Bitmap, bitmap);
    const auto whileShown = copied();
    EXPECT_EQ(whileShown.first, before.first);
    EXPECT_EQ(whileShown.second, before.second);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&form->ImageGraph, &leave);
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(Screen(), still);
    // On a real display the pointer was moved: away with it, clear of the next tests' windows.
    QCursor::setPos(form->screen(), QPoint(0, 0));
}

TEST_F(ReadoutCursorTest, TheReadoutIsToldOnceTheCursorRests)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    cursor.settleMilliseconds = 50;
    auto* announcer = form->findChild<Announcer*>();
    ASSERT_NE(announcer, nullptr);
    QSignalSpy told(announcer, &Announcer::Told);
    form->ImageGraph.setFocus();
    for (int i = 0; i < 20; ++i)
        KeyOnGraph(Qt::Key_Right);
    EXPECT_EQ(told.size(), 0); // nothing while it moves
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 1; }, 3000));
    EXPECT_EQ(told[0][0].toString(), cursor.Text());
    QTest::qWait(200);
    EXPECT_EQ(told.size(), 1); // told once
}

TEST_F(ReadoutCursorTest, TheGraphsTextIsTheReadoutAsTheCursorMoves)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(&form->ImageGraph);
    ASSERT_NE(graph, nullptr);
    QAccessibleTextInterface* text = graph->textInterface();
    ASSERT_NE(text, nullptr);
    // No number beside the graph's name, used or not.
    EXPECT_EQ(graph->valueInterface(), nullptr);
    // Unused: no text, and the node as it is without the cursor.
    const QString name = graph->text(QAccessible::Name);
    const QString description = graph->text(QAccessible::Description);
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->text(0, -1), QString());

    form->ImageGraph.setFocus();
    const double column = ColumnDuration(ReadoutAxisOf(GraphView::Elongation, {}));
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        double time;
    } steps[] = {
        {"Right from nowhere", Qt::Key_Right, Qt::NoModifier, column},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, column + 1.0},
        {"End", Qt::Key_End, Qt::NoModifier, 10.0},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0.0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        KeyOnGraph(step.key, step.modifiers);
        const std::string expected = Expected(NearestSample(step.time, 0.01, 1000));
        EXPECT_EQ(text->text(0, -1).toStdString(), expected);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), expected);
        EXPECT_EQ(text->text(4, 8).toStdString(), expected.substr(4, 4));
        EXPECT_EQ(graph->text(QAccessible::Value).toStdString(), expected);
        EXPECT_EQ(text->selectionCount(), 0);
    }
    // A jump is read with its name.
    KeyOnGraph(Qt::Key_M);
    EXPECT_EQ(text->text(0, -1), cursor.Text());
    EXPECT_TRUE(text->text(0, -1).startsWith(QStringLiteral("maximum 2: t = ")));

    // Escape: no text again, and the node is the one it was.
    KeyOnGraph(Qt::Key_Escape);
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(graph->text(QAccessible::Name), name);
    EXPECT_EQ(graph->text(QAccessible::Description), description);
    EXPECT_EQ(graph->role(), QAccessible::Graphic);
    EXPECT_EQ(graph->childCount(), 0);
}

TEST_F(ReadoutCursorTest, TheMenusJumpsInBothLanguages)
{
    const struct {
        std::uint8_t language;
        char separator;
        const char* title;
        const char* next;
        const char* previous;
        const char* named;
    } table[] = {
        {0, '.', "Read-out", "Next maximum\tM", "Previous zero crossing\tShift+Z", "maximum 1: t = 0.00 s"},
        {1, ',', "Ablesen",
         "N\xc3\xa4"
         "chstes Maximum\tM",
         "Voriger Nulldurchgang\tUmschalt+Z", "Maximum 1: t = 0,00 s"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.title);
        Language = row.language;
        DecimalSeparator = row.separator;
        CreateAtDesignSize();
        ReadoutCursor& cursor = Cursor();
        const QList<QAction*> actions = form->PopupMenu.actions();
        ASSERT_EQ(actions.size(), 15);
        EXPECT_EQ(actions[8]->menu(), &cursor.JumpMenu()); // after the playback's and the sound, before the views
        EXPECT_EQ(cursor.JumpMenu().title().toStdString(), row.title);
        ASSERT_EQ(cursor.JumpMenu().actions().size(), 6);
        EXPECT_EQ(cursor.JumpEntry(FeatureKind::Maximum, true).text().toStdString(), row.next);
        EXPECT_EQ(cursor.JumpEntry(FeatureKind::ZeroCrossing, false).text().toStdString(), row.previous);
        cursor.JumpEntry(FeatureKind::Maximum, true).trigger();
        EXPECT_EQ(cursor.Sample(), 0);
        EXPECT_EQ(cursor.Text().left(static_cast<qsizetype>(std::string(row.named).size())).toStdString(), row.named);
        form.reset();
    }
}

TEST_F(ReadoutCursorTest, ACalculationHidesItAndAnotherViewReadsItsQuantities)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    form->ImageGraph.setFocus();
    KeyOnGraph(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(cursor.Shown());
    form->Reports().graphShown = [] { return GraphShown{GraphView::Phase, {}}; };
    form->DrawOnScreen();
    ASSERT_TRUE(cursor.Shown());
    EXPECT_EQ(cursor.Sample(), 100);
    const ReadoutRun run = CurrentReadoutRun(GraphView::Phase);
    EXPECT_EQ(cursor.Text().toStdString(), ReadoutText(GraphView::Phase, {}, run, 100, '.'));
    form->Edit_Mass.setText("2.00");
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Return);
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(AccessibleValue(), QString());
}

// The energies' read-out is too wide for either side of a line in the middle: it shows a value a line,
// and the line stays visible beside the box.
TEST_F(ReadoutCursorTest, AReadoutTooWideForEitherSideShowsAValueALine)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    form->Reports().graphShown = [] { return GraphShown{GraphView::Energy, {}}; };
    form->DrawOnScreen();
    form->ImageGraph.setFocus();
    KeyOnGraph(Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        KeyOnGraph(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(cursor.Shown());
    const QImage screen = Screen();
    const QFontMetrics metrics(form->ImageGraph.font());
    ASSERT_GT(metrics.horizontalAdvance(cursor.Text()), form->ImageGraph.BitmapArea().width() / 2);
    // Through the rows of the box the line is drawn, not covered.
    for (int row = PlotGeometry.Vertical.InnerMin + 6; row < PlotGeometry.Vertical.InnerMin + 4 * metrics.height();
         row += 3)
        EXPECT_EQ(screen.pixel(cursor.Column(), row), qRgb(40, 40, 40)) << row;
    // The text read out is the whole read-out still.
    EXPECT_EQ(cursor.Text().toStdString(),
              ReadoutText(GraphView::Energy, {}, CurrentReadoutRun(GraphView::Energy), cursor.Sample(), '.'));
}

TEST_F(ReadoutCursorTest, TheKeptRunsValuesAtTheCursorsTimeFollowTheCurrentRuns)
{
    CreateAtDesignSize();
    ReadoutCursor& cursor = Cursor();
    form->PopupMenu.findChild<KeptCurveEntries*>()->KeepCurve().trigger();
    form->Edit_Mass.setText("2.00");
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Return);
    const std::span<const ComparedRun> kept = form->Reports().KeptRuns();
    ASSERT_EQ(kept.size(), 1u);
    form->ImageGraph.setFocus();
    KeyOnGraph(Qt::Key_Home);
    KeyOnGraph(Qt::Key_Right, Qt::ShiftModifier); // t = 1.00 s
    ASSERT_EQ(cursor.Sample(), 100);
    const TOscillatorParameters* runs[] = {&kept[0].parameters, &OscillatorParameters};
    const std::vector<std::string> labels = LegendLabels(runs, '.');
    const std::string expected = Expected(100) + "; " + labels[0] + ": " +
                                 KeptReadoutText(GraphView::Elongation, kept[0], 1.0, '.');
    EXPECT_EQ(cursor.Text().toStdString(), expected);
    EXPECT_EQ(AccessibleValue().toStdString(), expected);
    // The kept run's value is its own sample's, not the current run's.
    EXPECT_NE(ReadoutNumber(kept[0].samples[100], '.'), ReadoutNumber(Solution.x[100], '.'));
    EXPECT_NE(expected.find("x = " + ReadoutNumber(kept[0].samples[100], '.') + " m"), std::string::npos);
    // The energy view draws no kept run and reads none.
    form->Reports().graphShown = [] { return GraphShown{GraphView::Energy, {}}; };
    form->DrawOnScreen();
    EXPECT_EQ(cursor.Text().toStdString(),
              ReadoutText(GraphView::Energy, {}, CurrentReadoutRun(GraphView::Energy), 100, '.'));
}

} // namespace
} // namespace pendrava::testing
