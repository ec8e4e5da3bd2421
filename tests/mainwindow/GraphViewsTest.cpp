// The choice of the graph's view in the window: the context menu's section of four entries and their
// shortcuts, the picture each draws without calculating, the words in both languages, the view kept in
// the settings file, the graph's name and description per view, and the copy of the view shown.
#include "FormMainFixture.h"

#include "graph/Renderer.h"
#include "graph/Views.h"
#include "graph/qt/GraphWords.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/GraphViews.h"
#include "platform/NumberFormat.h"
#include "platform/qt/Application.h"
#include "simulation/Motion.h"

#include <QAccessible>
#include <QActionGroup>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pendrava::testing {
namespace {

constexpr std::array<GraphView, 4> AllViews = {GraphView::Elongation, GraphView::Velocity, GraphView::Phase,
                                               GraphView::Energy};

class GraphViewsTest : public FormMainFixture {
protected:
    void TearDown() override
    {
        FormMainFixture::TearDown();
        GraphViewSetting = 0;
    }

    GraphViewChoice& Choice()
    {
        auto* choice = form->PopupMenu.findChild<GraphViewChoice*>();
        EXPECT_NE(choice, nullptr);
        return *choice;
    }

    // The screen's bitmap as DrawView draws the current run in the view, with the words given.
    QImage Drawn(GraphView view, const ViewTexts& texts = {}) const
    {
        QImage image(form->ImageGraph.Bitmap.size(), form->ImageGraph.Bitmap.format());
        image.fill(Qt::white);
        {
            PainterCanvas canvas(image);
            DrawView(canvas, 1.0, GraphShown{view, texts}, form->Reports().KeptRuns());
        }
        return image;
    }

    // The x(t) graph as the renderer draws it, the way the window drew it before views existed.
    QImage DrawnByRenderer() const
    {
        QImage image(form->ImageGraph.Bitmap.size(), form->ImageGraph.Bitmap.format());
        image.fill(Qt::white);
        {
            PainterCanvas canvas(image);
            DrawGraph(canvas, 1.0, form->Reports().KeptRuns());
        }
        return image;
    }

    QString AccessibleName() const
    {
        return QAccessible::queryAccessibleInterface(&form->ImageGraph)->text(QAccessible::Name);
    }
    QString AccessibleDescription() const
    {
        return QAccessible::queryAccessibleInterface(&form->ImageGraph)->text(QAccessible::Description);
    }

    QByteArray CopiedSvg()
    {
        QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data("image/svg+xml") : QByteArray();
    }
};

// ---- the menu -----------------------------------------------------------------------------------

TEST_F(GraphViewsTest, TheViewsFollowTheMenusEntriesInASectionOfTheirOwnInBothLanguages)
{
    const struct {
        std::uint8_t language;
        std::array<const char*, 4> captions;
    } cases[] = {
        {0, {"Elongation x(t)", "Velocity v(t)", "Phase portrait v(x)", "Energy E(t)"}},
        {1, {"Auslenkung x(t)", "Geschwindigkeit v(t)", "Phasenporträt v(x)", "Energie E(t)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.language));
        Language = c.language;
        CreateAtDesignSize();
        const QList<QAction*> actions = form->PopupMenu.actions();
        // Copy, Help, Measurements, Keep curve, Clear kept curves, Play and the speeds, the curve as
        // sound, the read-out's jumps and the zoom's whole curve as before, then a separator and the views.
        ASSERT_EQ(actions.size(), 15);
        EXPECT_EQ(actions[0], &form->PopupMenuCopy);
        EXPECT_EQ(actions[1], &form->PopupMenuHelp);
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(actions[i]->isSeparator()) << i;
        EXPECT_NE(actions[6]->menu(), nullptr); // the playback's speeds
        EXPECT_NE(actions[8]->menu(), nullptr); // the read-out's jumps
        EXPECT_TRUE(actions[10]->isSeparator());
        for (std::size_t i = 0; i < AllViews.size(); ++i) {
            SCOPED_TRACE(i);
            QAction* entry = actions[static_cast<qsizetype>(11 + i)];
            EXPECT_EQ(entry, &Choice().Entry(AllViews[i]));
            EXPECT_EQ(entry->text(), QString::fromUtf8(c.captions[i]));
            EXPECT_TRUE(entry->isCheckable());
            EXPECT_TRUE(entry->isEnabled());
            EXPECT_EQ(entry->isChecked(), i == 0); // the elongation is the default
            EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
            EXPECT_TRUE(entry->isShortcutVisibleInContextMenu());
            ASSERT_NE(entry->actionGroup(), nullptr);
            EXPECT_TRUE(entry->actionGroup()->isExclusive());
            EXPECT_EQ(entry->actionGroup(), actions[11]->actionGroup());
        }
        form.reset();
    }
}

// ---- the picture --------------------------------------------------------------------------------

TEST_F(GraphViewsTest, TheDefaultViewIsTheElongationDrawnAsTheRendererDrawsIt)
{
    CreateAtDesignSize();
    EXPECT_EQ(form->Reports().Shown().view, GraphView::Elongation);
    EXPECT_EQ(form->ImageGraph.Bitmap, DrawnByRenderer());
    EXPECT_EQ(AccessibleName().toStdString(), GraphTextsFor(0).Name);
}

TEST_F(GraphViewsTest, EachEntryDrawsItsViewWithoutCalculating)
{
    CreateAtDesignSize();
    const QImage elongation = form->ImageGraph.Bitmap.copy();
    // A field's text that no calculation has taken yet: a calculation would take it.
    form->Edit_Mass.setText("3.00");
    QSignalSpy calculated(&form->Reports(), &WindowReports::RunCalculated);
    QSignalSpy drawn(&form->Reports(), &WindowReports::GraphDrawn);
    QSignalSpy changed(&form->Reports(), &WindowReports::ViewChanged);
    const std::vector<GraphView> order = {GraphView::Velocity,   GraphView::Phase,  GraphView::Energy,
                                          GraphView::Elongation, GraphView::Energy, GraphView::Elongation};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const GraphView view = order[i];
        SCOPED_TRACE(static_cast<int>(view));
        Choice().Entry(view).trigger();
        EXPECT_EQ(form->Reports().Shown().view, view);
        EXPECT_TRUE(Choice().Entry(view).isChecked());
        EXPECT_EQ(std::count_if(AllViews.begin(), AllViews.end(),
                                [this](GraphView v) { return Choice().Entry(v).isChecked(); }),
                  1);
        EXPECT_EQ(form->ImageGraph.Bitmap, Drawn(view));
        EXPECT_EQ(drawn.count(), static_cast<qsizetype>(i + 1));
        EXPECT_EQ(changed.count(), static_cast<qsizetype>(i + 1));
    }
    // Back at x(t) the picture is the one the window started with.
    EXPECT_EQ(form->ImageGraph.Bitmap, elongation);
    EXPECT_EQ(calculated.count(), 0);
    EXPECT_EQ(OscillatorParameters.m, 1.0);
    EXPECT_FALSE(form->TimerCalculate.isActive());
    // The view shown chosen again draws nothing and tells nothing.
    Choice().Entry(GraphView::Elongation).trigger();
    EXPECT_EQ(drawn.count(), static_cast<qsizetype>(order.size()));
    EXPECT_EQ(changed.count(), static_cast<qsizetype>(order.size()));
    EXPECT_TRUE(Choice().Entry(GraphView::Elongation).isChecked());
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_TRUE(boxes.calls.empty());
}

// Needs the views' own drawing (graph/Views.cpp): each view's picture differs from every other's.
TEST_F(GraphViewsTest, EveryViewDrawsAPictureOfItsOwn)
{
    CreateAtDesignSize();
    std::vector<QImage> pictures;
    for (GraphView view : AllViews) {
        Choice().Choose(view);
        pictures.push_back(form->ImageGraph.Bitmap.copy());
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_TRUE(pictures[i] != pictures[j]) << i << " " << j;
}

// The shortcuts act wherever the focus is; in a field they type nothing, start no calculation and
// draw no beep from the key filter, and the field's typing goes on as before.
TEST_F(GraphViewsTest, TheShortcutsWorkFromAFieldALawButtonAndTheGraph)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_Mass;
    edit.setFocus();
    edit.setText("1.0");
    edit.setCursorPosition(3);
    form->TimerCalculate.stop();
    const struct {
        QWidget* focus;
        Qt::Key key;
        GraphView view;
    } cases[] = {
        {&edit, Qt::Key_2, GraphView::Velocity},
        {&edit, Qt::Key_3, GraphView::Phase},
        {&edit, Qt::Key_4, GraphView::Energy},
        {&edit, Qt::Key_1, GraphView::Elongation},
        {&form->SpeedButtonFrictionPower2, Qt::Key_3, GraphView::Phase},
        {&form->ImageGraph, Qt::Key_4, GraphView::Energy},
        {&form->ImageGraph, Qt::Key_1, GraphView::Elongation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus->objectName().toStdString() + " " + std::to_string(static_cast<int>(c.view)));
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, Qt::ControlModifier);
        EXPECT_EQ(form->Reports().Shown().view, c.view);
        EXPECT_EQ(form->ImageGraph.Bitmap, Drawn(c.view));
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_EQ(edit.text(), "1.0");
        EXPECT_FALSE(form->TimerCalculate.isActive());
    }
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_EQ(OscillatorParameters.FrictionPower, 1); // the law button was only focused
    // The field types as it did.
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), "1.05");
    EXPECT_TRUE(form->TimerCalculate.isActive());
    EXPECT_TRUE(sound.beeps.empty());
}

// ---- the words ----------------------------------------------------------------------------------

TEST_F(GraphViewsTest, TheViewsDrawTheirWordsInTheInterfaceLanguageAndFollowItsSwitch)
{
    const ViewTexts german = ViewTextsFor(1);
    EXPECT_EQ(german.kinetic, "kinetisch");
    EXPECT_EQ(german.spring, "Feder");
    EXPECT_EQ(german.friction, "Reibung");
    EXPECT_EQ(german.total, "gesamt");
    EXPECT_EQ(german.currentOnly, "nur der aktuelle Lauf");
    const ViewTexts english = ViewTextsFor(0);
    EXPECT_EQ(english.kinetic, "kinetic");
    EXPECT_EQ(english.spring, "spring");
    EXPECT_EQ(english.friction, "friction");
    EXPECT_EQ(english.total, "total");
    EXPECT_EQ(english.currentOnly, "current run only");

    Language = 1;
    CreateAtDesignSize();
    Choice().Choose(GraphView::Energy);
    EXPECT_EQ(form->Reports().Shown().texts.kinetic, "kinetisch");
    EXPECT_EQ(form->ImageGraph.Bitmap, Drawn(GraphView::Energy, german));
    EXPECT_EQ(AccessibleName(), QString::fromUtf8(ViewWordsFor(1).EnergyName));

    // The language switched: the view drawn again with the other words, named and described anew.
    QSignalSpy drawn(&form->Reports(), &WindowReports::GraphDrawn);
    Language = 0;
    ApplyLanguage();
    EXPECT_GE(drawn.count(), 1);
    EXPECT_EQ(form->Reports().Shown().texts.currentOnly, "current run only");
    EXPECT_EQ(form->ImageGraph.Bitmap, Drawn(GraphView::Energy, english));
    EXPECT_EQ(Choice().Entry(GraphView::Energy).text(), "Energy E(t)");
    EXPECT_EQ(AccessibleName(), QString::fromUtf8(ViewWordsFor(0).EnergyName));
    EXPECT_TRUE(AccessibleDescription().startsWith("Time span from 0 to 10 s. "))
        << AccessibleDescription().toStdString();
}

// ---- the settings -------------------------------------------------------------------------------

TEST_F(GraphViewsTest, TheViewIsStoredInASectionOfItsOwnAndTakenBeforeTheFirstDrawing)
{
    const QByteArray old = "[Parameters]\r\nx0=0.5\r\n";
    WriteSettingsFile(old);
    Create();
    Choice().Choose(GraphView::Phase);
    form->close();
    const QByteArray written = ReadSettingsFile();
    EXPECT_TRUE(written.contains("\r\n[View]\r\nGraph=2\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("x0=0.5\r\n"));
    form.reset();

    // The next start: every drawing of the calculated run shows the stored view.
    std::vector<GraphView> drawnViews;
    bool calculated = false;
    form.reset(new TFormMain);
    QObject::connect(&form->Reports(), &WindowReports::RunCalculated, [&calculated] { calculated = true; });
    QObject::connect(&form->Reports(), &WindowReports::GraphDrawn, [&] {
        if (calculated)
            drawnViews.push_back(form->Reports().Shown().view);
    });
    RunGuarded([this] { form->FormMainOnCreate(form.get()); });
    if (!form->isVisible())
        form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
    ASSERT_FALSE(drawnViews.empty());
    EXPECT_TRUE(std::all_of(drawnViews.begin(), drawnViews.end(), [](GraphView v) { return v == GraphView::Phase; }));
    EXPECT_EQ(form->Reports().Shown().view, GraphView::Phase);
    EXPECT_TRUE(Choice().Entry(GraphView::Phase).isChecked());
    EXPECT_FALSE(Choice().Entry(GraphView::Elongation).isChecked());
    EXPECT_EQ(form->ImageGraph.Bitmap, Drawn(GraphView::Phase));
    EXPECT_EQ(AccessibleName(), QString::fromUtf8(ViewWordsFor(0).PhaseName));
    EXPECT_TRUE(AccessibleDescription().startsWith("Largest elongation 0.5 m. "))
        << AccessibleDescription().toStdString();
}

// A file from before the views: read as before, and written back without a section for them, even
// after a view was shown and the elongation chosen again.
TEST_F(GraphViewsTest, AnOldSettingsFileIsWrittenBackWithoutTheSection)
{
    const QByteArray old = "[FormMain]\r\nFormMainLeft=10\r\nFormMainTop=20\r\n[Parameters]\r\nm=2\r\n";
    std::vector<QByteArray> written;
    for (bool viewsShown : {false, true}) {
        SCOPED_TRACE(viewsShown);
        WriteSettingsFile(old);
        Create();
        EXPECT_EQ(form->Reports().Shown().view, GraphView::Elongation);
        EXPECT_EQ(OscillatorParameters.m, 2.0);
        if (viewsShown) {
            Choice().Choose(GraphView::Velocity);
            Choice().Choose(GraphView::Elongation);
        }
        form->close();
        written.push_back(ReadSettingsFile());
        EXPECT_FALSE(written.back().contains("[View]")) << written.back().toStdString();
        form.reset();
    }
    EXPECT_EQ(written[0], written[1]);
}

TEST_F(GraphViewsTest, AStoredViewOutOfRangeIsTheElongation)
{
    WriteSettingsFile("[View]\r\nGraph=7\r\n");
    CreateAtDesignSize();
    EXPECT_EQ(form->Reports().Shown().view, GraphView::Elongation);
    EXPECT_EQ(form->ImageGraph.Bitmap, DrawnByRenderer());
}

// ---- the graph in words -------------------------------------------------------------------------

TEST_F(GraphViewsTest, TheGraphIsNamedAndDescribedAfterTheViewItShows)
{
    for (const std::uint8_t language : {0, 1}) {
        SCOPED_TRACE(int(language));
        Language = language;
        const char separator = language == 1 ? ',' : '.';
        DecimalSeparator = separator;
        CreateAtDesignSize();
        const QString elongationName = AccessibleName();
        const QString elongationDescription = AccessibleDescription();
        ASSERT_FALSE(elongationDescription.isEmpty());

        // The numbers of the run as the listener hears them.
        const auto spoken = [separator](double value) {
            return QString::fromStdString(SpokenNumber(value, separator));
        };
        const std::int32_t last = Solution.StepCount;
        double largestVelocity = 0;
        for (std::int32_t i = 0; i <= last; ++i)
            largestVelocity = std::max(largestVelocity, std::fabs(SolutionVelocity[i]));
        // m = 1 kg, D = 10 N/m, x0 = 1 m at rest: the first swing through 0 is about as fast as
        // x0·√(D/m) = 3.16 m/s less what friction took on the way.
        EXPECT_GT(largestVelocity, 2.0);
        EXPECT_LT(largestVelocity, 3.17);
        const ViewWords& words = ViewWordsFor(language);
        const GraphTexts& texts = GraphTextsFor(language);
        const EnergySeries& energy = CurrentEnergy();
        EXPECT_EQ(energy.start, 5.0); // D·x0²/2
        const struct {
            GraphView view;
            const char* name;
            QStringList sentences;
        } cases[] = {
            {GraphView::Velocity,
             words.VelocityName,
             {QString::fromUtf8(texts.TimeSpan).arg("10"), QString::fromUtf8(words.StartVelocity).arg("0"),
              QString::fromUtf8(words.LargestVelocity).arg(spoken(largestVelocity))}},
            {GraphView::Phase,
             words.PhaseName,
             {QString::fromUtf8(texts.Largest).arg("1"),
              QString::fromUtf8(words.LargestVelocity).arg(spoken(largestVelocity)),
              QString::fromUtf8(words.CurveEnds).arg(spoken(Solution.x[last]), spoken(SolutionVelocity[last]))}},
            {GraphView::Energy,
             words.EnergyName,
             {QString::fromUtf8(texts.TimeSpan).arg("10"), QString::fromUtf8(words.EnergyCurves),
              QString::fromUtf8(words.StartEnergy).arg("5"),
              QString::fromUtf8(words.FrictionTaken).arg(spoken(energy.frictionTaken)),
              QString::fromUtf8(words.Drift).arg(spoken(100 * energy.drift))}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.view));
            Choice().Choose(c.view);
            EXPECT_EQ(AccessibleName(), QString::fromUtf8(c.name));
            EXPECT_EQ(AccessibleDescription(), c.sentences.join(' '));
        }
        // After 10 s at a damping ratio of 0.16 nearly all of the 5 J went to friction, and the scheme's
        // drift of the total (told in its own sentence) comes on top.
        EXPECT_GT(energy.frictionTaken, 4.9);
        EXPECT_LT(energy.frictionTaken, 5.0 * (1 + energy.drift) + 1e-9);

        // The next calculation is described in the view shown.
        form->Edit_tMax.setText("4");
        QTest::keyClick(&form->Edit_tMax, Qt::Key_Return);
        EXPECT_TRUE(AccessibleDescription().startsWith(QString::fromUtf8(texts.TimeSpan).arg("4") + ' '))
            << AccessibleDescription().toStdString();
        EXPECT_TRUE(AccessibleDescription().contains(QString::fromUtf8(words.StartEnergy).arg("5")));

        // Back at x(t): named and described as the elongation always was.
        form->Edit_tMax.setText("10");
        QTest::keyClick(&form->Edit_tMax, Qt::Key_Return);
        Choice().Choose(GraphView::Elongation);
        EXPECT_EQ(AccessibleName(), elongationName);
        EXPECT_EQ(AccessibleDescription(), elongationDescription);
        form.reset();
    }
}

// The description's sentences from a record of a few samples, with numbers chosen to be checked by
// hand, in both languages and with either decimal separator.
TEST(ViewDescription, TellsEachViewOfARecord)
{
    static const double x[] = {0.5, 0.25, -0.125, -0.375};
    static const double v[] = {0.0, -1.5, -2.25, 0.75};
    RunRecord run;
    run.parameters.tMax = 0.3;
    run.parameters.dt = 0.1;
    run.parameters.x0 = 0.5;
    run.samples = x;
    run.velocities = v;
    run.stepCount = 3;
    run.lastComputed = 3;
    run.xMax = 0.5;
    EnergySeries energy;
    energy.start = 2.5;
    energy.frictionTaken = 1.25;
    energy.drift = 0.000123;
    const struct {
        std::uint8_t language;
        char separator;
        GraphView view;
        const char* expected;
    } cases[] = {
        {0, '.', GraphView::Velocity, "Time span from 0 to 0.3 s. Starting velocity 0 m/s. Largest velocity 2.25 m/s."},
        {1, ',', GraphView::Velocity,
         "Zeitspanne von 0 bis 0,3 s. Anfangsgeschwindigkeit 0 m/s. Größte Geschwindigkeit 2,25 m/s."},
        {0, '.', GraphView::Phase,
         "Largest elongation 0.5 m. Largest velocity 2.25 m/s. The curve ends at x = -0.375 m, v = 0.75 m/s."},
        {1, ',', GraphView::Phase,
         "Größte Auslenkung 0,5 m. Größte Geschwindigkeit 2,25 m/s. Die Kurve endet bei x = -0,375 m, v = 0,75 m/s."},
        {0, '.', GraphView::Energy,
         "Time span from 0 to 0.3 s. Curves of the kinetic energy, the spring's energy, the work of friction and their "
         "total, for the current run only. Starting energy 2.5 J. Friction took 1.25 J by the end. The total drifts "
         "from the starting energy by up to 0.0123 %."},
        {1, ',', GraphView::Energy,
         "Zeitspanne von 0 bis 0,3 s. Kurven der kinetischen Energie, der Energie der Feder, der Arbeit der Reibung "
         "und ihrer Summe, nur für den aktuellen Lauf. Anfangsenergie 2,5 J. Die Reibung hat bis zum Ende 1,25 J "
         "genommen. Die Gesamtenergie weicht um bis zu 0,0123 % von der Anfangsenergie ab."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ViewDescription(c.language, c.view, run, energy, c.separator).toStdString(), c.expected);
    }
    // The elongation is GraphDescription itself, and its name GraphTexts' name.
    for (const std::uint8_t language : {0, 1}) {
        EXPECT_EQ(ViewDescription(language, GraphView::Elongation, run, energy, '.'),
                  GraphDescription(language, 0.3, 0.5, 0.5, run.measures, '.'));
        EXPECT_EQ(GraphName(language, GraphView::Elongation), QString::fromUtf8(GraphTextsFor(language).Name));
    }
    // A run that ended early ends its phase curve at its last computed sample.
    run.lastComputed = 2;
    EXPECT_TRUE(ViewDescription(0, GraphView::Phase, run, energy, '.')
                    .endsWith("The curve ends at x = -0.125 m, v = -2.25 m/s."));
}

// ---- the copy -----------------------------------------------------------------------------------

TEST_F(GraphViewsTest, TheCopyHoldsTheViewShownWithItsCaption)
{
    CreateAtDesignSize();
    const QByteArray elongation = CopiedSvg();
    ASSERT_FALSE(elongation.isEmpty());
    Choice().Choose(GraphView::Velocity);
    const QByteArray velocity = CopiedSvg();
    const QString caption = "<g transform=\"scale(0.1)\">\n<title>" + QString::fromUtf8(ViewWordsFor(0).VelocityName) +
                            "</title>\n<desc>" + AccessibleDescription().toHtmlEscaped() + "</desc>\n";
    EXPECT_TRUE(AccessibleDescription().startsWith("Time span from 0 to 10 s. Starting velocity 0 m/s. "));
    EXPECT_TRUE(velocity.contains(caption.toUtf8())) << velocity.left(700).toStdString();
    const QImage bitmap = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    EXPECT_EQ(bitmap.convertToFormat(form->ImageGraph.Bitmap.format()), form->ImageGraph.Bitmap);
    // Needs the views' own drawing (graph/Views.cpp): the drawing itself is another one than x(t)'s.
    const auto drawing = [](const QByteArray& svg) { return svg.mid(svg.indexOf("</desc>")); };
    EXPECT_TRUE(drawing(velocity) != drawing(elongation));

    // Back at x(t) the copy is the one before, byte for byte.
    Choice().Choose(GraphView::Elongation);
    EXPECT_EQ(CopiedSvg(), elongation);
}

// The part shown in words: its times with the decimals that tell its ends apart, the magnitude as the
// read-out shows values, in each language and with its separator.
TEST(ShownPartDescription, StatesTheTimesAndTheMagnitudeShown)
{
    struct Case {
        std::uint8_t language;
        char separator;
        std::optional<AxisSpan> time;
        std::optional<AxisSpan> values;
        const char* expected;
    };
    const Case cases[] = {
        {0, '.', std::nullopt, std::nullopt, ""},
        {0, '.', AxisSpan{4.0625, 7.34375}, std::nullopt, "Shown: t from 4.06 s to 7.34 s."},
        {1, ',', AxisSpan{4.0625, 7.34375}, AxisSpan{-0.4096, 0.4096},
         "Gezeigt: t von 4,06 s bis 7,34 s, Werte bis 0,41."},
        {0, '.', AxisSpan{2.0, 2.004}, std::nullopt, "Shown: t from 2.00 s to 2.004 s."},
        {0, '.', std::nullopt, AxisSpan{-0.00123, 0.00123}, "Shown: values up to 0.00123."},
    };
    for (const Case& c : cases) {
        GraphShown shown;
        shown.time = c.time;
        shown.values = c.values;
        EXPECT_EQ(ShownPartDescription(c.language, shown, c.separator).toStdString(), c.expected);
    }
}

} // namespace
} // namespace pendrava::testing
