// The zoom in the window: the wheel about the pointer's time (with Ctrl the vertical magnitude), a
// dragged rectangle, the keys, the double click and the menu's "Whole curve"; a zoom redraws without
// calculating; a new calculation keeps the part while it shows some of the new run; the copy, the
// graph's description and the read-out cursor follow the part shown.
#include "FormMainFixture.h"

#include "graph/Readout.h"
#include "graph/Views.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"
#include "mainwindow/GraphViews.h"
#include "mainwindow/GraphZoom.h"
#include "mainwindow/KeptRuns.h"
#include "mainwindow/ReadoutCursor.h"
#include "mainwindow/WindowReports.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace pendrava::testing {
namespace {

class GraphZoomTest : public FormMainFixture {
protected:
    GraphZoom& Zoom() { return GraphFeature<GraphZoom>(); }
    ReadoutCursor& Cursor() { return GraphFeature<ReadoutCursor>(); }
    GraphShown Shown() const { return form->Reports().Shown(); }
    // The time axis as the read-out's arithmetic lays it out for what is shown.
    ReadoutAxis Axis() const { return ReadoutAxisOf(Shown().view, {}, Shown().time); }
    // The x(t) graph of the whole run, as the window draws it unzoomed.
    QImage WholePicture() const
    {
        QImage image(form->ImageGraph.Bitmap.size(), form->ImageGraph.Bitmap.format());
        image.fill(Qt::white);
        {
            PainterCanvas canvas(image);
            DrawView(canvas, 1.0, GraphShown{GraphView::Elongation, Shown().texts}, {});
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QString Description() const { return form->ImageGraph.accessibleDescription(); }

    void Wheel(int column, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(column, PlotGeometry.Vertical.Origin);
        QWheelEvent wheel(at, form->ImageGraph.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&form->ImageGraph, &wheel);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), form->ImageGraph.mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&form->ImageGraph, &event);
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    static void ExpectTime(const GraphShown& shown, double from, double to)
    {
        ASSERT_TRUE(shown.time.has_value());
        EXPECT_NEAR(shown.time->from, from, 1e-9);
        EXPECT_NEAR(shown.time->to, to, 1e-9);
    }
};

TEST_F(GraphZoomTest, TheWheelZoomsTheTimeAboutThePointerAndWithCtrlTheMagnitude)
{
    CreateAtDesignSize();
    ASSERT_EQ(OscillatorParameters.tMax, 10.0);
    QSignalSpy calculated(&form->Reports(), &WindowReports::RunCalculated);
    QSignalSpy drawn(&form->Reports(), &WindowReports::GraphDrawn);
    const ReadoutAxis whole = Axis();
    ASSERT_GT(whole.length, 0);
    // A column a quarter along the axis: zoomed about the middle instead, another time would lie there.
    const int column = whole.origin + whole.length / 4;
    const double pointed = TimeAtColumn(whole, column);
    ASSERT_GT(pointed, 2.0);
    ASSERT_LT(pointed, 3.0);

    Wheel(column, 120);
    ExpectTime(Shown(), pointed - 0.8 * pointed, pointed + 0.8 * (10 - pointed));
    EXPECT_NEAR(TimeAtColumn(Axis(), column), pointed, 1e-9); // the time under the pointer stays
    EXPECT_FALSE(Shown().values.has_value());
    EXPECT_NE(StaticPicture(), WholePicture());

    Wheel(column, 120);
    ExpectTime(Shown(), pointed - 0.64 * pointed, pointed + 0.64 * (10 - pointed));
    EXPECT_NEAR(TimeAtColumn(Axis(), column), pointed, 1e-9);

    // Ctrl: the vertical magnitude alone, about zero; the time stays.
    const AxisSpan time = *Shown().time;
    Wheel(column, 120, Qt::ControlModifier);
    ASSERT_TRUE(Shown().values.has_value());
    EXPECT_NEAR(Shown().values->to, 0.8 * Solution.xMax, 1e-12);
    EXPECT_NEAR(Shown().values->from, -0.8 * Solution.xMax, 1e-12);
    EXPECT_EQ(Shown().time, time);
    Wheel(column, -120, Qt::ControlModifier);
    EXPECT_NEAR(Shown().values->to, Solution.xMax, 1e-12);

    // Out again, notch by notch: back to the whole time.
    Wheel(column, -120);
    ExpectTime(Shown(), pointed - 0.8 * pointed, pointed + 0.8 * (10 - pointed));
    Wheel(column, -120);
    EXPECT_FALSE(Shown().time.has_value());

    EXPECT_GE(drawn.count(), 6);
    EXPECT_EQ(calculated.count(), 0); // nothing was calculated
    EXPECT_EQ(OscillatorParameters.tMax, 10.0);
}

TEST_F(GraphZoomTest, TheValuesZoomFromTheMagnitudeTheAxisCoversWithTheKeptRuns)
{
    CreateAtDesignSize();
    auto* entries = form->PopupMenu.findChild<KeptCurveEntries*>();
    ASSERT_NE(entries, nullptr);
    entries->KeepCurve().trigger(); // x0 = 1
    EnterInto(form->Edit_x0, QStringLiteral("0.5"));
    ASSERT_EQ(form->Reports().KeptRuns().size(), 1u);
    form->findChild<GraphViewChoice*>()->Entry(GraphView::Velocity).trigger();
    ASSERT_EQ(Shown().view, GraphView::Velocity);
    double current = 0;
    for (const double v : CurrentVelocities())
        current = std::max(current, std::fabs(v));
    const double keptLargest = form->Reports().KeptRuns()[0].vMax;
    ASSERT_GT(keptLargest, current); // the kept run's swing sets the velocity axis

    Wheel(PlotGeometry.Horizontal.Origin + 100, 120, Qt::ControlModifier);
    ASSERT_TRUE(Shown().values.has_value());
    EXPECT_NEAR(Shown().values->to, 0.8 * keptLargest, 1e-12);
}

TEST_F(GraphZoomTest, ADraggedRectangleZoomsIntoItsTimesAndValuesAndAClickDoesNot)
{
    CreateAtDesignSize();
    QSignalSpy calculated(&form->Reports(), &WindowReports::RunCalculated);
    const ReadoutAxis whole = Axis();
    const PlotAxisGeometry& v = PlotGeometry.Vertical;
    const int left = whole.origin + whole.length / 5, right = whole.origin + whole.length * 3 / 5;
    const int top = v.Origin - v.HalfLength / 2, bottom = v.Origin + v.HalfLength / 4;

    Mouse(QEvent::MouseButtonPress, QPoint(left, top), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(left, top), Qt::NoButton);
    EXPECT_FALSE(Shown().Zoomed());

    // Dragged from its lower right corner to its upper left: the same rectangle.
    Drag(QPoint(right, bottom), QPoint(left, top));
    ExpectTime(Shown(), TimeAtColumn(whole, left), TimeAtColumn(whole, right));
    ASSERT_TRUE(Shown().values.has_value());
    const double reach = static_cast<double>(v.Origin - top) / v.HalfLength; // the farther edge from zero
    EXPECT_NEAR(Shown().values->to, Solution.xMax * reach, 1e-12);
    EXPECT_NEAR(Shown().values->from, -Solution.xMax * reach, 1e-12);
    EXPECT_EQ(calculated.count(), 0);
    EXPECT_NE(StaticPicture(), WholePicture());

    // A double click shows everything again.
    QTest::mouseDClick(&form->ImageGraph, Qt::LeftButton, Qt::NoModifier, QPoint(left, top));
    EXPECT_FALSE(Shown().Zoomed());
    EXPECT_EQ(StaticPicture(), WholePicture());
}

TEST_F(GraphZoomTest, TheKeysZoomAndPanTheTimeAndZeroShowsTheWhole)
{
    CreateAtDesignSize();
    QSignalSpy calculated(&form->Reports(), &WindowReports::RunCalculated);
    form->ImageGraph.setFocus();
    ASSERT_TRUE(form->ImageGraph.hasFocus());
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<AxisSpan> time; // shown afterwards; nothing: the whole
    } steps[] = {
        {"+ about the middle", Qt::Key_Plus, Qt::NoModifier, AxisSpan{1, 9}},
        {"+ again", Qt::Key_Plus, Qt::NoModifier, AxisSpan{1.8, 8.2}},
        {"Ctrl+Right: a tenth of the part on", Qt::Key_Right, Qt::ControlModifier, AxisSpan{2.44, 8.84}},
        {"Ctrl+Left back", Qt::Key_Left, Qt::ControlModifier, AxisSpan{1.8, 8.2}},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, AxisSpan{1.16, 7.56}},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, AxisSpan{0.52, 6.92}},
        {"Ctrl+Left stops at the start", Qt::Key_Left, Qt::ControlModifier, AxisSpan{0, 6.4}},
        {"- about the middle", Qt::Key_Minus, Qt::NoModifier, AxisSpan{0, 8}},
        {"0: the whole", Qt::Key_0, Qt::NoModifier, std::nullopt},
        {"+", Qt::Key_Plus, Qt::NoModifier, AxisSpan{1, 9}},
        {"- back to the whole", Qt::Key_Minus, Qt::NoModifier, std::nullopt},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        KeyOnGraph(step.key, step.modifiers);
        if (step.time)
            ExpectTime(Shown(), step.time->from, step.time->to);
        else
            EXPECT_FALSE(Shown().time.has_value());
        EXPECT_FALSE(Cursor().Shown()); // Ctrl with the arrows is the zoom's, not the cursor's
    }
    EXPECT_EQ(calculated.count(), 0);
    EXPECT_EQ(StaticPicture(), WholePicture());
}

TEST_F(GraphZoomTest, TheMenusWholeCurveShowsTheKeyAndEverythingAgainAndTheDescriptionStatesThePart)
{
    const struct {
        std::uint8_t language;
        char separator;
        const char* entry;
        const char* part;
        const char* withValues;
        const char* narrow; // a part of 12.5 ms: its end needs four decimals
    } table[] = {
        {0, '.', "Whole curve\t0", " Shown: t from 1.00 s to 9.00 s.", " Shown: t from 1.00 s to 9.00 s, values up to ",
         " Shown: t from 0.00 s to 0.0125 s."},
        {1, ',', "Ganze Kurve\t0", " Gezeigt: t von 1,00 s bis 9,00 s.",
         " Gezeigt: t von 1,00 s bis 9,00 s, Werte bis ", " Gezeigt: t von 0,00 s bis 0,0125 s."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(int(row.language));
        Language = row.language;
        DecimalSeparator = row.separator;
        CreateAtDesignSize();
        const QList<QAction*> actions = form->PopupMenu.actions();
        ASSERT_EQ(actions.size(), 15);
        // Right after the read-out's jumps, before the views' section.
        EXPECT_EQ(actions[8]->menu(), &Cursor().JumpMenu());
        EXPECT_EQ(actions[9], &Zoom().WholeEntry());
        EXPECT_TRUE(actions[10]->isSeparator());
        EXPECT_EQ(Zoom().WholeEntry().text().toStdString(), row.entry);

        const QString whole = Description();
        EXPECT_FALSE(whole.contains(QString::fromUtf8(row.part).trimmed().left(6)));
        form->ImageGraph.setFocus();
        KeyOnGraph(Qt::Key_Plus);
        EXPECT_EQ(Description().toStdString(), (whole + QString::fromUtf8(row.part)).toStdString());
        KeyOnGraph(Qt::Key_Up, Qt::ControlModifier);
        EXPECT_TRUE(Description().startsWith(whole + QString::fromUtf8(row.withValues))) << Description().toStdString();

        Zoom().WholeEntry().trigger();
        EXPECT_FALSE(Shown().Zoomed());
        EXPECT_EQ(Description(), whole);
        Zoom().ZoomTime(0.00125, 0);
        EXPECT_EQ(Description().toStdString(), (whole + QString::fromUtf8(row.narrow)).toStdString());
        KeyOnGraph(Qt::Key_0);
        EXPECT_EQ(Description(), whole);
        EXPECT_EQ(StaticPicture(), WholePicture());
        form.reset();
    }
}

TEST_F(GraphZoomTest, ANewCalculationKeepsThePartWhileItShowsSomeOfTheRunAndDropsItOtherwise)
{
    CreateAtDesignSize();
    form->ImageGraph.setFocus();
    KeyOnGraph(Qt::Key_Plus);
    KeyOnGraph(Qt::Key_Plus);
    ExpectTime(Shown(), 1.8, 8.2);
    QSignalSpy calculated(&form->Reports(), &WindowReports::RunCalculated);

    EnterInto(form->Edit_tMax, QStringLiteral("20"));
    ASSERT_EQ(calculated.count(), 1);
    ASSERT_EQ(OscillatorParameters.tMax, 20.0);
    ExpectTime(Shown(), 1.8, 8.2);
    EXPECT_TRUE(Description().endsWith(QStringLiteral(" Shown: t from 1.80 s to 8.20 s.")))
        << Description().toStdString();

    // Some of a shorter run is still in the part.
    EnterInto(form->Edit_tMax, QStringLiteral("5"));
    ASSERT_EQ(calculated.count(), 2);
    ExpectTime(Shown(), 1.8, 8.2);

    // None of this one: it is drawn whole, and the part is gone for the runs after it too.
    EnterInto(form->Edit_tMax, QStringLiteral("1"));
    ASSERT_EQ(calculated.count(), 3);
    EXPECT_FALSE(Shown().time.has_value());
    EXPECT_EQ(StaticPicture(), WholePicture());
    EXPECT_FALSE(Description().contains(QStringLiteral("Shown:")));
    EnterInto(form->Edit_tMax, QStringLiteral("10"));
    ASSERT_EQ(calculated.count(), 4);
    EXPECT_FALSE(Shown().time.has_value());
    EXPECT_EQ(StaticPicture(), WholePicture());
}

// The texts of an SVG's text elements, in order.
QStringList SvgTexts(const QByteArray& svg)
{
    QStringList texts;
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (const QRegularExpressionMatch& match : text.globalMatch(QString::fromUtf8(svg)))
        texts << match.captured(1).trimmed();
    return texts;
}

TEST_F(GraphZoomTest, TheCopyHoldsThePartShown)
{
    CreateAtDesignSize();
    const auto copied = [this] {
        QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data("image/svg+xml") : QByteArray();
    };
    const QByteArray whole = copied();
    ASSERT_FALSE(whole.isEmpty());
    form->ImageGraph.setFocus();
    KeyOnGraph(Qt::Key_Plus);
    KeyOnGraph(Qt::Key_Plus);
    ExpectTime(Shown(), 1.8, 8.2);
    const QByteArray part = copied();
    // The part's picture as the export draws it from the times alone, captioned as the graph.
    const GraphShown expected{GraphView::Elongation, Shown().texts, AxisSpan{1.8, 8.2}};
    EXPECT_EQ(part,
              RenderGraphSvg(10, ScreenDotsPerInch(), {},
                             {form->ImageGraph.accessibleName(), form->ImageGraph.accessibleDescription()}, expected));
    EXPECT_NE(part.indexOf("Shown: t from 1.80 s to 8.20 s."), -1);
    // Its time labels are the part's (the whole's end at 10 s, the part's at 8.2 s).
    const QStringList partTexts = SvgTexts(part), wholeTexts = SvgTexts(whole);
    EXPECT_NE(partTexts, wholeTexts) << partTexts.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(partTexts.contains(QStringLiteral("8.20"))) << partTexts.join(' ').toStdString(); // its end
    EXPECT_FALSE(partTexts.contains(QStringLiteral("10.00"))) << partTexts.join(' ').toStdString();
    EXPECT_TRUE(wholeTexts.contains(QStringLiteral("10.00"))) << wholeTexts.join(' ').toStdString();
    // The bitmap beside it is the screen's.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), StaticPicture());
    EXPECT_NE(StaticPicture(), WholePicture());
}

TEST_F(GraphZoomTest, TheReadoutCursorReadsAlongThePartAndAJumpBeyondItMovesThePart)
{
    CreateAtDesignSize();
    ASSERT_EQ(OscillatorParameters.dt, 0.01);
    form->ImageGraph.setFocus();
    KeyOnGraph(Qt::Key_Plus);
    ExpectTime(Shown(), 1, 9);
    const ReadoutAxis zoomed = Axis();
    EXPECT_EQ(zoomed.from, 1.0);
    EXPECT_EQ(zoomed.span, 9.0);
    // The pointer a quarter along the axis: t = 3 s in the part, where the whole would read 2.5 s.
    const int column = zoomed.origin + zoomed.length / 4;
    Mouse(QEvent::MouseMove, QPoint(column, PlotGeometry.Vertical.Origin), Qt::NoButton);
    ReadoutCursor& cursor = Cursor();
    ASSERT_TRUE(cursor.Shown());
    EXPECT_NEAR(cursor.Time(), TimeAtColumn(zoomed, column), 1e-9);
    EXPECT_NEAR(cursor.Time(), 1 + 8.0 * (column - zoomed.origin) / zoomed.length, 1e-9);
    EXPECT_EQ(cursor.Column(), column);
    EXPECT_EQ(cursor.Sample(), NearestSample(cursor.Time(), 0.01, 1000));
    // End reads the part's end, Home its start.
    KeyOnGraph(Qt::Key_End);
    EXPECT_NEAR(cursor.Time(), 9.0, 1e-9);
    EXPECT_EQ(cursor.Column(), zoomed.origin + zoomed.length);
    KeyOnGraph(Qt::Key_Home);
    EXPECT_NEAR(cursor.Time(), 1.0, 1e-9);

    // A part of half a second at the start: the first maximum (t = 0) is in it, the second is not.
    Zoom().ShowWhole();
    Zoom().ZoomTime(0.05, 0);
    ExpectTime(Shown(), 0, 0.5);
    cursor.Hide();
    KeyOnGraph(Qt::Key_M);
    EXPECT_EQ(cursor.Sample(), 0);
    KeyOnGraph(Qt::Key_M);
    ASSERT_TRUE(cursor.Shown());
    EXPECT_TRUE(cursor.Text().startsWith(QStringLiteral("maximum 2: t = "))) << cursor.Text().toStdString();
    const double t = cursor.Time();
    ASSERT_GT(t, 0.5);
    // The part moved to be centred on it, as long as before, and the cursor stands in it.
    ExpectTime(Shown(), t - 0.25, t + 0.25);
    EXPECT_EQ(cursor.Column(), ColumnOfTime(Axis(), t));
    EXPECT_NEAR(cursor.Column(), Axis().origin + Axis().length / 2.0, 1.0);
}

} // namespace
} // namespace pendrava::testing
