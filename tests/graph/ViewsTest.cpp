// The views of one run against a recording canvas: the elongation view is DrawGraph call for call; the
// velocity, phase and energy views keep the renderer's axis rules; the playback's marks stand where
// ViewPointOf says the curve passes.
#include "ViewsFixture.h"
#include "graph/Views.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;
using ::testing::Not;

const char* NameOf(GraphView view)
{
    switch (view) {
    case GraphView::Elongation: return "elongation";
    case GraphView::Velocity: return "velocity";
    case GraphView::Phase: return "phase";
    case GraphView::Energy: return "energy";
    }
    return "?";
}

// The points of the log's Polygon calls.
std::vector<std::vector<CanvasPoint>> Polygons(const RecordingCanvas& canvas)
{
    std::vector<std::vector<CanvasPoint>> polygons;
    for (const std::string& entry : canvas.log) {
        if (entry.rfind("Polygon(", 0) != 0)
            continue;
        std::vector<CanvasPoint> points;
        const std::string body = entry.substr(8, entry.size() - 9);
        std::size_t at = 0;
        while (at < body.size()) {
            const std::size_t comma = body.find(',', at);
            std::size_t end = body.find(' ', comma);
            if (end == std::string::npos)
                end = body.size();
            points.push_back({std::stoi(body.substr(at, comma - at)), std::stoi(body.substr(comma + 1, end - comma))});
            at = end + 1;
        }
        polygons.push_back(points);
    }
    return polygons;
}

class ViewsTest : public ViewsFixture {
protected:
    static GraphShown Shown(GraphView view) { return {view, {}}; }

    RecordingCanvas canvas;
};

// --- The elongation view --------------------------------------------------------------------------

TEST_F(ViewsTest, ElongationViewIsDrawGraphCallForCall)
{
    Integrate(1.0, 0.0);
    for (const bool withKept : {false, true}) {
        if (withKept) {
            Keep();
            OscillatorParameters.k = 0.3;
            Integrate(0.6, 1.0);
        }
        for (const double scale : {1.0, 10.0}) {
            RecordingCanvas graph, view;
            DrawGraph(graph, scale, kept);
            DrawView(view, scale, Shown(GraphView::Elongation), kept);
            EXPECT_EQ(view.log, graph.log) << withKept << " " << scale;
            EXPECT_EQ(view.polylines, graph.polylines) << withKept << " " << scale;
            EXPECT_EQ(view.polylinePens, graph.polylinePens) << withKept << " " << scale;
            // A view the program does not know (a value from elsewhere) is the default one.
            RecordingCanvas unknown;
            DrawView(unknown, scale, Shown(static_cast<GraphView>(7)), kept);
            EXPECT_EQ(unknown.log, graph.log) << withKept << " " << scale;
        }
    }
    EXPECT_TRUE(sound.messageBeeps.empty());
}

// --- The velocity view ----------------------------------------------------------------------------

TEST_F(ViewsTest, VelocityViewPlotsTheIntegratorsVelocities)
{
    // No spring and no friction: the mass keeps v0 = 2, while x grows to 20. The velocity scale is 2
    // (two ticks of 1 above the axis), so the curve runs along the top tick's row 32.
    OscillatorParameters.D = 0;
    OscillatorParameters.k = 0;
    Integrate(0.0, 2.0);
    DrawView(canvas, 1.0, Shown(GraphView::Velocity));
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const std::vector<CanvasPoint>& curve = canvas.polylines[0];
    EXPECT_EQ(curve.front(), (CanvasPoint{64, 32}));
    EXPECT_EQ(curve.back(), (CanvasPoint{456, 32}));
    EXPECT_TRUE(std::all_of(curve.begin(), curve.end(), [](CanvasPoint p) { return p.Y == 32; }));
    EXPECT_THAT(canvas.log, Contains("TextOut(80,12,v)")); // the vertical letter
    EXPECT_THAT(Texts(canvas), IsSupersetOf({"-2.0", "-1.0", "0.0", "1.0", "2.0"}));
    EXPECT_THAT(canvas.log, Not(Contains("TextOut(80,12,x)")));
    EXPECT_TRUE(sound.messageBeeps.empty());
}

TEST_F(ViewsTest, VelocityViewDrawsKeptRunsWithVelocitiesAndScalesOverThem)
{
    OscillatorParameters.D = 0;
    OscillatorParameters.k = 0;
    Integrate(0.0, 4.0);
    Keep(); // v = 4 throughout: the scale's largest
    ComparedRun withoutVelocities = RecordCurrentRun(1);
    withoutVelocities.velocities.clear();
    withoutVelocities.velocityOutline.clear();
    withoutVelocities.parameters.tMax = 50; // would stretch the time axis, were it drawn
    kept.push_back(withoutVelocities);
    Integrate(0.0, 2.0);

    RecordingCanvas drawn;
    DrawView(drawn, 1.0, Shown(GraphView::Velocity), kept);
    // The kept curve in its style, the current one over it, then the legend's two lines.
    ASSERT_EQ(drawn.polylines.size(), 4u);
    EXPECT_EQ(drawn.polylinePens[0].color, KeptCurveStyle(0).color);
    EXPECT_EQ(drawn.polylinePens[1].color, clBlack);
    // Scale 4: v = 4 on the top tick, v = 2 halfway up.
    EXPECT_EQ(drawn.polylines[0].front(), (CanvasPoint{64, 32}));
    EXPECT_EQ(drawn.polylines[1].front(), (CanvasPoint{64, 116}));
    EXPECT_EQ(drawn.polylines[1].back().X, 456); // the time axis is the current run's 10 s
    EXPECT_THAT(Texts(drawn), Contains("10.00"));
    EXPECT_TRUE(sound.messageBeeps.empty());
}

// --- The phase portrait ---------------------------------------------------------------------------

struct PhaseTicksCase {
    double x0;
    std::vector<std::string> horizontalLabels; // in drawing order, zero left out
    std::int32_t marks;                        // on the horizontal axis, 2n + 1
};

class PhaseTicks : public ViewsTest, public ::testing::WithParamInterface<PhaseTicksCase> {};

TEST_P(PhaseTicks, LabelsTheElongationBelowItsMarksWhereTheyFit)
{
    const PhaseTicksCase& c = GetParam();
    Integrate(c.x0, 0.0); // damped: the largest elongation is x0
    DrawView(canvas, 1.0, Shown(GraphView::Phase));
    EXPECT_TRUE(sound.messageBeeps.empty());

    // The vertical axis stands in the middle column, 64 + 196, with "v" at its top and "x" at the right.
    EXPECT_THAT(canvas.log, IsSupersetOf({"MoveTo(260,384)", "LineTo(260,26)", "Polygon(260,16 257,26 263,26)",
                                          "TextOut(276,12,v)", "TextOut(480,192,x)"}));
    // The horizontal ticks: a mark at every j, 7 pixels high across row 200; labels centred below.
    const TickScale ticks = ComputeTickScale(Solution.xMax);
    const double q = 196.0 / ticks.T * ticks.u;
    std::vector<std::string> horizontal;
    std::int32_t marks = 0;
    for (std::size_t i = 0; i + 1 < canvas.log.size(); ++i) {
        const std::string& entry = canvas.log[i];
        if (entry.rfind("MoveTo(", 0) != 0 || entry.find(",197)") == std::string::npos)
            continue;
        const std::int32_t column = std::stoi(entry.substr(7));
        EXPECT_EQ(canvas.log[i + 1], "LineTo(" + std::to_string(column) + ",204)");
        const std::int32_t j = marks++ - ticks.n;
        EXPECT_EQ(column, 260 + RoundToInt(j * q)) << j;
        if (i + 4 < canvas.log.size() && canvas.log[i + 4].rfind("TextOut(", 0) == 0) {
            const std::string label = ElongationLabel(j, ticks, '.');
            const std::int32_t w = static_cast<std::int32_t>(7 * label.size()) / 2;
            EXPECT_EQ(canvas.log[i + 4], "TextOut(" + std::to_string(column - w) + ",206," + label + ")");
            horizontal.push_back(label);
        }
    }
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(horizontal, c.horizontalLabels);
    // The vertical axis's labels leave out zero too: the axes cross there.
    const std::vector<std::string> texts = Texts(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.0"), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, PhaseTicks,
    ::testing::Values(
        // n = 1: one tick each side, 196 pixels apart.
        PhaseTicksCase{1.0, {"-1.0", "1.0"}, 3},
        // n = 5: 39 pixels between marks take labels 4 characters (28 pixels) wide.
        PhaseTicksCase{5.0, {"-5.0", "-4.0", "-3.0", "-2.0", "-1.0", "1.0", "2.0", "3.0", "4.0", "5.0"}, 11},
        // n = 10: 19.6 pixels between marks cannot take "-10.0" (35 pixels): every other one.
        PhaseTicksCase{9.5, {"-10.0", "-8.0", "-6.0", "-4.0", "-2.0", "2.0", "4.0", "6.0", "8.0", "10.0"}, 21}),
    [](const auto& info) { return "n_" + std::to_string(info.index); });
// clang-format on

TEST_F(ViewsTest, PhasePortraitMapsEachSampleToItsElongationAndVelocity)
{
    // Damped from x0 = 0.8 at rest: the elongation's scale is 0.8 (245 columns a unit); the velocity's
    // is set by the fastest sample.
    Integrate(0.8, 0.0);
    DrawView(canvas, 1.0, Shown(GraphView::Phase));
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const std::vector<CanvasPoint>& curve = canvas.polylines[0];
    EXPECT_EQ(curve.front(), (CanvasPoint{456, 200})); // x = 0.8 at the right end, v = 0 on the axis
    const std::span<const double> v = CurrentVelocities();
    const double fastestUp = *std::max_element(v.begin(), v.end());
    const double fastestDown = -*std::min_element(v.begin(), v.end());
    const double pv = 168 / ComputeTickScale(std::max(fastestUp, fastestDown)).T;
    std::int32_t lowest = 200, highest = 200;
    for (const CanvasPoint p : curve) {
        lowest = std::min(lowest, p.Y);
        highest = std::max(highest, p.Y);
        EXPECT_GE(p.X, 64);
        EXPECT_LE(p.X, 456);
    }
    EXPECT_EQ(lowest, 200 - RoundToInt(pv * fastestUp));
    EXPECT_EQ(highest, 200 + RoundToInt(pv * fastestDown));
    EXPECT_THAT(Texts(canvas), IsSupersetOf({"-0.8", "0.8"}));
    EXPECT_TRUE(sound.messageBeeps.empty());
}

TEST_F(ViewsTest, PhasePortraitKeepsToTheScreensPointBudget)
{
    // A run of every step, then its samples replaced by a scatter that lands on a new pixel nearly at
    // every sample: far more than 16 001 points.
    Integrate(1.0, 0.0, MaxSteps, 100.0);
    Solution.xMax = 0;
    for (std::int32_t i = 0; i <= MaxSteps; ++i) {
        Solution.x[i] = std::sin(1.3 * (i / 3)); // three samples on each pixel
        SolutionVelocity[i] = std::cos(1.7 * (i / 3));
        Solution.xMax = std::max(Solution.xMax, std::fabs(Solution.x[i]));
    }
    ForgetCurrentEnergy();

    RecordingCanvas screen, picture;
    DrawView(screen, 1.0, Shown(GraphView::Phase));
    DrawView(picture, 10.0, Shown(GraphView::Phase));
    ASSERT_EQ(screen.polylines.size(), 1u);
    ASSERT_EQ(picture.polylines.size(), 1u);
    EXPECT_EQ(screen.polylines[0].size(), MaxCurvePoints);
    EXPECT_GE(picture.polylines[0].size(), MaxCurvePoints);

    // The sample where the budget ends is the last one either drawing shows, and ViewPointOf agrees.
    std::int32_t end = -1;
    for (std::int32_t i = 0; i <= MaxSteps; ++i) {
        const auto point = ViewPointOf(Shown(GraphView::Phase), i, 1.0);
        if (!point) {
            end = i - 1;
            break;
        }
    }
    // Point 16 000 (the 16 001st) is the one of samples 48 000 to 48 002; the scan stops at its first.
    ASSERT_EQ(end, 3 * 16000);
    EXPECT_EQ(*ViewPointOf(Shown(GraphView::Phase), end, 1.0), screen.polylines[0].back());
    EXPECT_EQ(*ViewPointOf(Shown(GraphView::Phase), end, 10.0), picture.polylines[0].back());
    EXPECT_FALSE(ViewPointOf(Shown(GraphView::Phase), end + 1, 10.0));
}

// --- The energy view ------------------------------------------------------------------------------

TEST_F(ViewsTest, EnergyViewStandsOnTheTimeAxisWithFourCurvesAndTheirLegend)
{
    Integrate(0.95, 0.0); // starts with D·x0²/2 = 4.5125 J: the scale is 5 J over 336 rows
    DrawView(canvas, 1.0, Shown(GraphView::Energy));
    EXPECT_TRUE(sound.messageBeeps.empty());
    // The time axis on the bottom row of the data range, 200 + 168; the ticks 0..5 over 336 rows.
    EXPECT_THAT(canvas.log, IsSupersetOf({"MoveTo(61,368)", "LineTo(462,368)", "Polygon(472,368 462,365 462,371)",
                                          "TextOut(480,360,t)", "TextOut(80,12,E)", "MoveTo(64,371)"}));
    const std::vector<std::string> texts = Texts(canvas);
    EXPECT_THAT(texts, IsSupersetOf({"0.0", "1.0", "5.0", "5.00", "10.00"}));
    EXPECT_THAT(texts, Not(Contains("-1.0")));
    EXPECT_THAT(canvas.log, Contains("MoveTo(61,32)")); // the top tick, 5 J
    EXPECT_THAT(canvas.log, Contains("TextOut(37,25,5.0)"));

    // Kinetic, spring, friction in the kept curves' first three styles, the total black over them;
    // then the legend's four lines; its words, and no note without kept runs.
    ASSERT_EQ(canvas.polylines.size(), 8u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(canvas.polylinePens[i].color, KeptCurveStyle(static_cast<std::int32_t>(i)).color);
        EXPECT_EQ(canvas.polylinePens[i].dash, KeptCurveStyle(static_cast<std::int32_t>(i)).dash);
        EXPECT_EQ(canvas.polylinePens[i].width, 2);
    }
    EXPECT_EQ(canvas.polylinePens[3], (RecordingCanvas::Pen{clBlack, {}, 2}));
    const EnergySeries& energy = CurrentEnergy();
    const double p = 336.0 / 5.0;
    EXPECT_EQ(canvas.polylines[0].front(), (CanvasPoint{64, 368}));                                // no kinetic energy
    EXPECT_EQ(canvas.polylines[1].front(), (CanvasPoint{64, 368 - RoundToInt(p * 4.5125)}));       // all in the spring
    EXPECT_EQ(canvas.polylines[2].back().Y, 368 - RoundToInt(p * energy.frictionTaken));           // friction's work
    EXPECT_EQ(canvas.polylines[3].front(), (CanvasPoint{64, 368 - RoundToInt(p * energy.start)})); // total
    EXPECT_THAT(texts, IsSupersetOf({"kinetic", "spring", "friction", "total"}));
    EXPECT_THAT(texts, Not(Contains("current run only")));
    // The canvas is left as DrawGraph leaves it.
    EXPECT_EQ(canvas.penColor, clBlack);
    EXPECT_TRUE(canvas.penDash.empty());
    EXPECT_EQ(canvas.penWidth, 2);
    EXPECT_EQ(canvas.brush, clWhite);
    EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault));
}

TEST_F(ViewsTest, EnergyViewDrawsTheCurrentRunAloneAndSaysSoWhereRunsAreKept)
{
    Integrate(3.0, 0.0);
    Keep(); // 45 J: were it drawn, the scale would be 50
    Integrate(1.0, 0.0);
    GraphShown shown = Shown(GraphView::Energy);
    shown.texts = {"kinetisch", "Feder", "Reibung", "gesamt", "nur der aktuelle Lauf"};
    DrawView(canvas, 1.0, shown, kept);
    EXPECT_EQ(canvas.polylines.size(), 8u); // four curves, four legend lines
    const std::vector<std::string> texts = Texts(canvas);
    EXPECT_THAT(texts, IsSupersetOf({"kinetisch", "Feder", "Reibung", "gesamt", "nur der aktuelle Lauf", "5.0"}));
    EXPECT_THAT(texts, Not(Contains("50.0")));
    // The note stands last, in the legend box, at the lines' left edge.
    EXPECT_EQ(texts.back(), "nur der aktuelle Lauf");
}

TEST_F(ViewsTest, EnergyTotalStaysAtTheStartWithinTheSchemesDrift)
{
    // Undamped: the total's curve stays on the row of the starting 4.5125 J (67.2 rows a joule) but
    // for the drift the series states.
    OscillatorParameters.k = 0;
    Integrate(0.95, 0.0, 10000);
    DrawView(canvas, 1.0, Shown(GraphView::Energy));
    ASSERT_EQ(canvas.polylines.size(), 8u);
    const EnergySeries& energy = CurrentEnergy();
    ASSERT_LT(energy.drift, 0.1);
    const double p = 336.0 / ComputeTickScale(energy.largest).T;
    for (const CanvasPoint point : canvas.polylines[3])
        EXPECT_NEAR(point.Y, 368 - p * energy.start, p * energy.start * energy.drift + 1);
}

// --- ViewPointOf and the playback's marks ---------------------------------------------------------

struct PointCase {
    GraphView view;
    double scale;
    bool withKept;
};

class ViewPoints : public ViewsTest, public ::testing::WithParamInterface<PointCase> {};

// Whether the point is one of the polyline's vertices or lies on one of its vertical strokes (the views
// over time keep, in each column, the points of a curve's first, lowest, highest and last sample).
bool OnPolyline(const std::vector<CanvasPoint>& curve, const CanvasPoint& point)
{
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (curve[i] == point)
            return true;
        if (i > 0 && curve[i].X == point.X && curve[i - 1].X == point.X &&
            point.Y >= std::min(curve[i].Y, curve[i - 1].Y) && point.Y <= std::max(curve[i].Y, curve[i - 1].Y))
            return true;
    }
    return false;
}

TEST_P(ViewPoints, LieOnTheDrawnCurve)
{
    const PointCase& c = GetParam();
    if (c.withKept) {
        OscillatorParameters.k = 0.2;
        Integrate(2.0, 1.0, 700, 14.0); // a larger and longer kept run rescales both axes
        Keep();
        OscillatorParameters.k = 1.0;
    }
    Integrate(1.0, 0.5, 2000);
    RecordingCanvas drawn;
    DrawView(drawn, c.scale, Shown(c.view), kept);
    ASSERT_TRUE(sound.messageBeeps.empty());
    // The current run's curve: after the kept ones, or the total among the energies.
    const std::size_t index = c.view == GraphView::Energy ? 3 : (c.withKept ? 1 : 0);
    ASSERT_GT(drawn.polylines.size(), index);
    const std::vector<CanvasPoint>& curve = drawn.polylines[index];
    for (std::int32_t i = 0; i <= 2000; i += 37) {
        const auto point = ViewPointOf(Shown(c.view), i, c.scale, kept);
        ASSERT_TRUE(point) << i;
        EXPECT_TRUE(OnPolyline(curve, *point)) << "sample " << i << " at (" << point->X << ", " << point->Y << ")";
    }
    EXPECT_EQ(*ViewPointOf(Shown(c.view), 0, c.scale, kept), curve.front());
    EXPECT_EQ(*ViewPointOf(Shown(c.view), 2000, c.scale, kept), curve.back());
    EXPECT_FALSE(ViewPointOf(Shown(c.view), 2001, c.scale, kept));
    EXPECT_FALSE(ViewPointOf(Shown(c.view), -1, c.scale, kept));
}

std::vector<PointCase> AllPointCases()
{
    std::vector<PointCase> cases;
    for (const GraphView view : AllViews)
        for (const double scale : {1.0, 10.0})
            for (const bool withKept : {false, true})
                cases.push_back({view, scale, withKept});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, ViewPoints, ::testing::ValuesIn(AllPointCases()), [](const auto& info) {
    return std::string(NameOf(info.param.view)) + "_scale_" + std::to_string(RoundToInt(info.param.scale)) +
           (info.param.withKept ? "_kept" : "");
});

TEST_F(ViewsTest, ElongationPointsStopWhereTheCurveMeetsItsBudget)
{
    // Every step a full swing: the screen's 16 001 points end the curve long before tMax.
    Integrate(1.0, 0.0, MaxSteps, 10.0);
    for (std::int32_t i = 0; i <= MaxSteps; ++i)
        Solution.x[i] = i % 2 ? -1000.0 : 1000.0;
    Solution.xMax = 1000.0;
    DrawGraph(canvas, 1.0);
    ASSERT_EQ(canvas.polylines.at(0).size(), MaxCurvePoints);
    EXPECT_EQ(ViewPointOf(Shown(GraphView::Elongation), 16000, 1.0), canvas.polylines[0].back());
    EXPECT_FALSE(ViewPointOf(Shown(GraphView::Elongation), 16001, 1.0));
    EXPECT_FALSE(ViewPointOf(Shown(GraphView::Elongation), 16001, 10.0));
}

class PlaybackMarks : public ViewsTest, public ::testing::WithParamInterface<GraphView> {};

TEST_P(PlaybackMarks, StandOnTheCurveAndBesideTheAxisAtTheElongationsRow)
{
    Integrate(1.0, 0.5, 2000);
    const GraphView view = GetParam();
    for (const std::int32_t sample : {0, 333, 1500, 2000}) {
        RecordingCanvas drawn;
        DrawView(drawn, 1.0, Shown(view));
        const std::size_t before = drawn.log.size();
        DrawPlaybackMarks(drawn, 1.0, Shown(view), sample);
        ASSERT_GT(drawn.log.size(), before);
        const std::vector<std::vector<CanvasPoint>> polygons = Polygons(drawn);
        ASSERT_GE(polygons.size(), 3u);

        // The marker, drawn last: a disc of radius 4 about the curve's point.
        const std::vector<CanvasPoint>& disc = polygons.back();
        const auto [left, right] = std::minmax_element(disc.begin(), disc.end(),
                                                       [](CanvasPoint a, CanvasPoint b) { return a.X < b.X; });
        const auto [top, bottom] = std::minmax_element(disc.begin(), disc.end(),
                                                       [](CanvasPoint a, CanvasPoint b) { return a.Y < b.Y; });
        const CanvasPoint point = *ViewPointOf(Shown(view), sample, 1.0);
        EXPECT_EQ((left->X + right->X) / 2, point.X) << sample;
        EXPECT_EQ((top->Y + bottom->Y) / 2, point.Y) << sample;
        EXPECT_EQ(right->X - left->X, 8);

        // The mass before it: its block centred on the row x(t) gives the sample, 36 pixels right of
        // the vertical axis (clear of its letter).
        const std::vector<CanvasPoint>& block = polygons[polygons.size() - 2];
        ASSERT_EQ(block.size(), 4u);
        const CanvasPoint elongation = *ViewPointOf(Shown(GraphView::Elongation), sample, 1.0);
        EXPECT_EQ((block[0].Y + block[2].Y) / 2, elongation.Y) << sample;
        const std::int32_t axis = view == GraphView::Phase ? 260 : 64;
        EXPECT_EQ((block[0].X + block[1].X) / 2, axis + 36);

        // The spring hangs from the bar above the data range down to the block's top.
        ASSERT_FALSE(drawn.polylines.empty());
        const std::vector<CanvasPoint>& spring = drawn.polylines.back();
        EXPECT_EQ(spring.front(), (CanvasPoint{axis + 36, 24}));
        EXPECT_EQ(spring.back(), (CanvasPoint{axis + 36, block[0].Y}));

        // And the canvas is left as the drawing left it.
        EXPECT_EQ(drawn.penColor, clBlack);
        EXPECT_TRUE(drawn.penDash.empty());
        EXPECT_EQ(drawn.penWidth, 2);
        EXPECT_EQ(drawn.brush, clWhite);
        EXPECT_EQ(drawn.fontHeight, 13);
    }
    EXPECT_TRUE(sound.messageBeeps.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, PlaybackMarks, ::testing::ValuesIn(AllViews),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_F(ViewsTest, PlaybackMarksLeaveOutTheMarkerWhereTheCurveDoesNotReach)
{
    Integrate(1.0, 0.0, 100);
    RecordingCanvas drawn;
    DrawPlaybackMarks(drawn, 1.0, Shown(GraphView::Velocity), 500);
    EXPECT_TRUE(Polygons(drawn).empty()); // neither marker nor mass beyond the run
    EXPECT_EQ(drawn.penWidth, 2);
    EXPECT_EQ(drawn.brush, clWhite);
}

TEST_F(ViewsTest, PlaybackMassFollowsTheElongationScaleOfTheRunsShown)
{
    // A kept run of 3 m makes the x(t) scale 3: the mass rises a third as far as alone, in every view
    // that shows kept runs; the energy view shows the current run alone and its mass does too.
    Integrate(3.0, 0.0);
    Keep();
    Integrate(1.0, 0.0);
    for (const GraphView view : AllViews) {
        RecordingCanvas drawn;
        DrawPlaybackMarks(drawn, 1.0, Shown(view), 0, kept);
        const std::vector<std::vector<CanvasPoint>> polygons = Polygons(drawn);
        ASSERT_EQ(polygons.size(), 3u) << NameOf(view); // bar, block, marker
        const std::vector<CanvasPoint>& block = polygons[1];
        const std::int32_t row = view == GraphView::Energy ? 32 : 200 - RoundToInt(168.0 / 3.0);
        EXPECT_EQ((block[0].Y + block[2].Y) / 2, row) << NameOf(view);
    }
}

TEST_F(ViewsTest, NewViewsLabelWithTheLocaleSeparator)
{
    DecimalSeparator = ',';
    Integrate(0.8, 0.0);
    RecordingCanvas phase, energy;
    DrawView(phase, 1.0, Shown(GraphView::Phase));
    DrawView(energy, 1.0, Shown(GraphView::Energy));
    EXPECT_THAT(Texts(phase), IsSupersetOf({"-0,8", "0,8"}));
    EXPECT_THAT(Texts(energy), IsSupersetOf({"0,0", "1,0", "5,00", "10,00"}));
}

// --- Runs that push the views to their limits ----------------------------------------------------

TEST_F(ViewsTest, AnAllZeroRunDrawsEveryViewOnTheAxis)
{
    Integrate(0.0, 0.0);
    for (const GraphView view : AllViews) {
        RecordingCanvas drawn;
        DrawView(drawn, 1.0, Shown(view));
        ASSERT_FALSE(drawn.polylines.empty()) << NameOf(view);
        const std::size_t index = view == GraphView::Energy ? 3 : 0;
        const std::vector<CanvasPoint>& curve = drawn.polylines.at(index);
        const std::int32_t row = view == GraphView::Energy ? 368 : 200;
        EXPECT_TRUE(std::all_of(curve.begin(), curve.end(), [&](CanvasPoint p) { return p.Y == row; })) << NameOf(view);
        EXPECT_TRUE(ViewPointOf(Shown(view), 10, 1.0)) << NameOf(view);
        DrawPlaybackMarks(drawn, 1.0, Shown(view), 10);
    }
    EXPECT_TRUE(sound.messageBeeps.empty());
}

TEST_F(ViewsTest, ANonFiniteVelocityEndsTheDrawingWithTheErrorSound)
{
    Integrate(1.0, 0.0);
    SolutionVelocity[400] = std::numeric_limits<double>::infinity();
    ForgetCurrentEnergy();
    for (const GraphView view : {GraphView::Velocity, GraphView::Phase, GraphView::Energy}) {
        RecordingCanvas drawn;
        sound.Clear();
        cursors.clear();
        DrawView(drawn, 1.0, Shown(view));
        EXPECT_THAT(sound.messageBeeps, ElementsAre(MB_ICONERROR)) << NameOf(view);
        EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault)) << NameOf(view);
        EXPECT_FALSE(ViewPointOf(Shown(view), 10, 1.0)) << NameOf(view);
        DrawPlaybackMarks(drawn, 1.0, Shown(view), 10);
        EXPECT_EQ(drawn.penWidth, 2) << NameOf(view);
    }
}

TEST_F(ViewsTest, AnUnstableRunsExplodingEnergyIsDrawnOrRefusedWithoutHarm)
{
    // A time step far too large for the spring: the elongation swings out to the scheme's clamps.
    OscillatorParameters.D = 1e6;
    OscillatorParameters.k = 0;
    Integrate(1.0, 0.0, 1000, 100.0);
    sound.Clear();
    RecordingCanvas drawn;
    DrawView(drawn, 1.0, Shown(GraphView::Energy));
    EXPECT_THAT(cursors, Contains(crDefault));
    const EnergySeries& energy = CurrentEnergy();
    if (std::isfinite(energy.largest)) {
        EXPECT_TRUE(sound.messageBeeps.empty());
        EXPECT_EQ(drawn.polylines.size(), 8u);
    } else {
        EXPECT_THAT(sound.messageBeeps, ElementsAre(MB_ICONERROR));
    }
    DrawPlaybackMarks(drawn, 1.0, Shown(GraphView::Energy), 999);
    EXPECT_EQ(drawn.brush, clWhite);
}

// --- Pictures to look at --------------------------------------------------------------------------

// Writes each view of a damped run with one kept run, and the playback's marks, to /tmp/views_*.png.
TEST_F(ViewsTest, DISABLED_WritePictures)
{
    PlotGeometry = ComputePlotGeometry(630, 620);
    OscillatorParameters.k = 0.3;
    Integrate(0.5, 1.5, 2000, 20.0);
    Keep();
    OscillatorParameters.k = 0.6;
    Integrate(1.0, 0.0, 2000, 20.0);
    for (const GraphView view : AllViews) {
        for (const bool marks : {false, true}) {
            QImage image(630, 620, QImage::Format_RGB32);
            {
                PainterCanvas canvas(image);
                DrawView(canvas, 1.0, Shown(view), kept);
                if (marks)
                    DrawPlaybackMarks(canvas, 1.0, Shown(view), 260, kept);
            }
            const QString name =
                QStringLiteral("/tmp/views_%1%2.png").arg(NameOf(view), marks ? QStringLiteral("_marks") : QString());
            EXPECT_TRUE(image.save(name));
        }
        // The clipboard's vector picture at ten times the size.
        QFile svg(QStringLiteral("/tmp/views_%1.svg").arg(NameOf(view)));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(RenderGraphSvg(10, 96, kept, {}, Shown(view)));
    }
}

} // namespace
} // namespace pendrava
