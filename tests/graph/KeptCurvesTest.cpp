// Kept runs in the graph: the scale that covers every curve, the kept curves under the current one in
// their colours and dashes, and the legend that names them; with no kept run the drawing is today's.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/Comparison.h"
#include "graph/LegendLayout.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"

#include <QImage>
#include <QList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A damped cosine of `steps` steps over tMax, amplitude a, friction k: the current run.
void SetCurrentRun(double amplitude, double k, double tMax = 10.0, std::int32_t steps = 1000)
{
    OscillatorParameters.k = k;
    OscillatorParameters.tMax = tMax;
    OscillatorParameters.dt = tMax / steps;
    Solution.StepCount = steps;
    Solution.xMax = 0;
    for (std::int32_t i = 0; i <= steps; ++i) {
        const double t = tMax * i / steps;
        Solution.x[i] = amplitude * std::exp(-k * t / 2) * std::cos(3.1 * t);
        Solution.xMax = std::max(Solution.xMax, std::abs(Solution.x[i]));
    }
}

// The labels of the elongation ticks and the time ticks, in drawing order.
std::vector<std::string> Labels(const RecordingCanvas& canvas)
{
    std::vector<std::string> labels;
    for (const std::string& entry : canvas.log)
        if (entry.rfind("TextOut(", 0) == 0)
            labels.push_back(entry.substr(entry.find(',', entry.find(',') + 1) + 1, std::string::npos));
    for (std::string& label : labels)
        label.pop_back(); // ")"
    return labels;
}

class KeptCurves : public GraphFixture {
protected:
    // Keeps the current run in the next style, as the window does.
    void Keep() { kept.push_back(RecordCurrentRun(static_cast<std::int32_t>(kept.size()))); }
    std::vector<ComparedRun> kept;
};

// With no kept run nothing changes, pixel for pixel: the reference was drawn before runs could be kept.
TEST_F(KeptCurves, OneRunDrawsAsBeforePixelForPixel)
{
    PlotGeometry = ComputePlotGeometry(630, 620);
    SetCurrentRun(1.0, 0.3);
    QImage image(630, 620, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterCanvas canvas(image);
        DrawGraph(canvas, 1.0, {});
    }
    const QImage reference(QStringLiteral(GRAPH_TEST_DATA "/one_run_630x620.png"));
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(image.size(), reference.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(KeptCurves, TheScaleCoversEveryCurve)
{
    // A kept run of larger elongation and longer time span: ticks to 3.0 and a time axis to 20.
    SetCurrentRun(2.5, 0.1, 20.0, 2000);
    Keep();
    SetCurrentRun(1.0, 0.3);
    RecordingCanvas canvas;
    DrawGraph(canvas, 1.0, kept);
    EXPECT_TRUE(sound.messageBeeps.empty());
    const std::vector<std::string> labels = Labels(canvas);
    const std::vector<std::string> axes(labels.begin(), labels.begin() + 2 + 7 + 2);
    EXPECT_THAT(axes, ElementsAre("t", "x", "-3.0", "-2.0", "-1.0", "0.0", "1.0", "2.0", "3.0", "10.00", "20.00"));
    ASSERT_EQ(canvas.polylines.size(), 2u + 2u); // the kept curve, the current one, the legend's two lines
    const std::vector<CanvasPoint>& keptCurve = canvas.polylines[0];
    const std::vector<CanvasPoint>& current = canvas.polylines[1];
    // The kept run spans the whole axis, the current one half of it: 392 columns from 64.
    EXPECT_EQ(keptCurve.front(), (CanvasPoint{64, 200 - RoundToInt(168 / 3.0 * 2.5)}));
    EXPECT_EQ(keptCurve.back().X, 456);
    EXPECT_EQ(current.front(), (CanvasPoint{64, 200 - RoundToInt(168 / 3.0)}));
    EXPECT_EQ(current.back().X, 64 + 196);
}

TEST_F(KeptCurves, KeptCurvesLieUnderTheCurrentOneInTheirColoursAndDashes)
{
    for (double k : {0.1, 0.3, 1.0}) {
        SetCurrentRun(1.0, k);
        Keep();
    }
    SetCurrentRun(1.0, 3.0);
    for (double scale : {1.0, 10.0}) {
        SCOPED_TRACE(scale);
        const std::int32_t g = RoundToInt(scale);
        RecordingCanvas canvas;
        DrawGraph(canvas, scale, kept);
        EXPECT_TRUE(sound.messageBeeps.empty());
        // The three kept curves, oldest first, then the current one, then the legend's four sample lines
        // over them.
        ASSERT_EQ(canvas.polylines.size(), 3u + 1u + 4u);
        for (std::size_t i = 0; i < 3; ++i) {
            const CurveStyle& style = KeptCurveStyle(static_cast<std::int32_t>(i));
            std::vector<std::int32_t> dash;
            for (std::int32_t length : style.dash)
                dash.push_back(g * length);
            const RecordingCanvas::Pen pen{style.color, dash, 2 * g};
            EXPECT_EQ(canvas.polylinePens[4 + i], pen) << "legend line " << i;
            EXPECT_EQ(canvas.polylinePens[i], pen) << "curve " << i;
            EXPECT_GT(canvas.polylines[i].size(), 100u);
        }
        const RecordingCanvas::Pen black{clBlack, {}, 2 * g};
        EXPECT_EQ(canvas.polylinePens[3], black);
        EXPECT_EQ(canvas.polylinePens.back(), black);
        // What the canvas keeps afterwards is what it keeps after one curve.
        EXPECT_EQ(canvas.penColor, clBlack);
        EXPECT_TRUE(canvas.penDash.empty());
        EXPECT_EQ(canvas.brush, clWhite);
        // The same run drawn alone gives the same current curve.
        RecordingCanvas alone;
        DrawGraph(alone, scale);
        EXPECT_EQ(canvas.polylines[3], alone.polylines.back());
    }
}

TEST_F(KeptCurves, TheLegendNamesEachCurveByWhatDiffersInTheWindowsSeparator)
{
    SetCurrentRun(1.0, 0.3);
    Keep();
    SetCurrentRun(1.0, 1.0);
    for (char separator : {'.', ','}) {
        DecimalSeparator = separator;
        RecordingCanvas canvas;
        DrawGraph(canvas, 1.0, kept);
        const std::vector<std::string> labels = Labels(canvas);
        const std::string s(1, separator);
        EXPECT_THAT(std::vector<std::string>(labels.end() - 2, labels.end()),
                    ElementsAre("k = 0" + s + "30 N\xB7s/m", "k = 1" + s + "00 N\xB7s/m"));
    }
}

TEST_F(KeptCurves, TheLegendStandsInACornerTheCurvesLeaveFree)
{
    // A damped run from the top left: the top right is free. The box is framed, white, and every
    // line of it lies inside the data range.
    SetCurrentRun(1.0, 0.3);
    Keep();
    SetCurrentRun(1.0, 1.0);
    RecordingCanvas canvas;
    DrawGraph(canvas, 1.0, kept);
    const auto frame = std::find_if(canvas.log.begin(), canvas.log.end(), [](const std::string& entry) {
        return entry.rfind("Polygon(", 0) == 0 && std::count(entry.begin(), entry.end(), ' ') == 3;
    });
    ASSERT_NE(frame, canvas.log.end());
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(frame->c_str(), "Polygon(%d,%d %d,%*d %*d,%d", &left, &top, &right, &bottom), 4);
    EXPECT_EQ(right, 456 - 1);
    EXPECT_EQ(top, 32);
    EXPECT_GT(left, 260);
    EXPECT_LT(bottom, 200);
}

// Hands every call to a canvas and notes the polygons drawn.
class PolygonNotingCanvas final : public Canvas {
public:
    PolygonNotingCanvas(Canvas& inner, std::vector<std::vector<CanvasPoint>>& polygons)
        : inner_(inner), polygons_(polygons)
    {
    }
    void FillRect(const CanvasRect& rect) override { inner_.FillRect(rect); }
    void MoveTo(std::int32_t x, std::int32_t y) override { inner_.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { inner_.LineTo(x, y); }
    void Polygon(std::span<const CanvasPoint> points) override
    {
        polygons_.emplace_back(points.begin(), points.end());
        inner_.Polygon(points);
    }
    void Polyline(std::span<const CanvasPoint> points) override { inner_.Polyline(points); }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override { inner_.TextOut(x, y, text); }
    std::int32_t TextWidth(std::string_view text) override { return inner_.TextWidth(text); }
    std::int32_t TextHeight(std::string_view text) override { return inner_.TextHeight(text); }
    void SetBrushColor(CanvasColor color) override { inner_.SetBrushColor(color); }
    void SetPenWidth(std::int32_t width) override { inner_.SetPenWidth(width); }
    void SetPenColor(CanvasColor color) override { inner_.SetPenColor(color); }
    void SetPenDash(std::span<const std::int32_t> pattern) override { inner_.SetPenDash(pattern); }
    void SetFontName(std::string_view name) override { inner_.SetFontName(name); }
    void SetFontHeight(std::int32_t height) override { inner_.SetFontHeight(height); }

private:
    Canvas& inner_;
    std::vector<std::vector<CanvasPoint>>& polygons_;
};

// Curves that swing from one end of the scale to the other at every step leave no corner free: the
// legend lies over them, its box the paper's white between its rows.
TEST_F(KeptCurves, TheLegendStaysReadableOverCurvesThatLeaveNoCornerFree)
{
    for (double k : {0.1, 0.3, 1.0}) {
        OscillatorParameters.k = k;
        Solution.StepCount = 1000;
        for (std::int32_t i = 0; i <= 1000; ++i)
            Solution.x[i] = i % 2 ? -1.0 : 1.0;
        Solution.xMax = 1;
        if (k < 1)
            Keep();
    }
    // The painter's own font metrics place the box: its frame is the four-cornered polygon drawn.
    QImage image(500, 400, QImage::Format_RGB32);
    std::vector<std::vector<CanvasPoint>> polygons;
    {
        PainterCanvas painter(image);
        PolygonNotingCanvas canvas(painter, polygons);
        DrawGraph(canvas, 1.0, kept);
    }
    EXPECT_TRUE(sound.messageBeeps.empty());
    const auto frame = std::find_if(polygons.begin(), polygons.end(),
                                    [](const std::vector<CanvasPoint>& p) { return p.size() == 4; });
    ASSERT_NE(frame, polygons.end());
    const int left = (*frame)[0].X, top = (*frame)[0].Y, right = (*frame)[2].X, bottom = (*frame)[2].Y;
    ASSERT_GT(right - left, 100);
    // The padding above the first row and below the last, inside the frame.
    int covered = 0;
    for (int y : {top + 2, top + 3, bottom - 3, bottom - 2})
        for (int x = left + 2; x <= right - 2; ++x)
            covered += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(covered, 0);
}

TEST(PlaceLegend, TakesTheFirstFreeCornerElseTheLeastCrowded)
{
    const CanvasRect area{64, 32, 456, 368};
    const auto at = [](std::int32_t x, std::int32_t y) { return std::vector<CanvasPoint>{{x, y}}; };
    const struct {
        std::vector<std::vector<CanvasPoint>> curves;
        CanvasRect expected;
    } cases[] = {
        {{}, {356, 32, 456, 82}},                                        // free everywhere: top right
        {{at(400, 50)}, {356, 318, 456, 368}},                           // top right taken: bottom right
        {{at(400, 50), at(400, 340)}, {64, 32, 164, 82}},                // then top left
        {{at(400, 50), at(400, 340), at(100, 40)}, {64, 318, 164, 368}}, // then bottom left
        {{at(354, 83)}, {356, 318, 456, 368}},                           // within the margin counts
        {{at(353, 84)}, {356, 32, 456, 82}},                             // beyond it does not
        // Every corner crowded: the fewest points win.
        {{{{400, 50}, {401, 50}}, {{400, 340}}, {{100, 40}, {101, 40}}, {{100, 340}, {101, 340}}},
         {356, 318, 456, 368}},
    };
    for (const auto& c : cases) {
        const std::vector<std::span<const CanvasPoint>> curves(c.curves.begin(), c.curves.end());
        EXPECT_EQ(PlaceLegend(100, 50, area, curves, 2), c.expected);
    }
}

// clang-format off
TEST(LegendLabels, NameWhatDiffersAmongTheRuns)
{
    const auto with = [](auto change) {
        TOscillatorParameters p;
        change(p);
        return p;
    };
    const TOscillatorParameters defaults;
    const struct {
        std::vector<TOscillatorParameters> runs;
        char separator;
        std::vector<std::string> expected;
    } cases[] = {
        {{with([](auto& p) { p.k = 0.3; }), defaults}, '.', {"k = 0.30 N\xB7s/m", "k = 1.00 N\xB7s/m"}},
        {{with([](auto& p) { p.k = 0.3; }), defaults}, ',', {"k = 0,30 N\xB7s/m", "k = 1,00 N\xB7s/m"}},
        {{with([](auto& p) { p.FrictionPower = 0; }), defaults, with([](auto& p) { p.FrictionPower = 2; })},
         '.',
         {"F = \xB5\xB7m\xB7g, \xB5 = 0.10", "F = k\xB7v, k = 1.00 N\xB7s/m", "F = k\xB7v\xB2, k = 1.00 N\xB7(s/m)\xB2"}},
        // The same k under two laws: the law alone tells them apart.
        {{defaults, with([](auto& p) { p.FrictionPower = 2; })}, '.', {"F = k\xB7v", "F = k\xB7v\xB2"}},
        {{with([](auto& p) { p.ElongationPower = 3; }), defaults}, '.', {"F = D\xB7x\xB3", "F = D\xB7x"}},
        // Two parameters at once, in the order of the fields; units of the run's own laws.
        {{with([](auto& p) { p.m = 2; p.D = 20; p.ElongationPower = 2; }), defaults},
         '.',
         {"m = 2.00 kg, F = D\xB7x\xB2, D = 20.00 N/m\xB2", "m = 1.00 kg, F = D\xB7x, D = 10.00 N/m"}},
        // Values that "0.00" would show alike keep the digits that tell them apart.
        {{with([](auto& p) { p.dt = 0.001; }), with([](auto& p) { p.dt = 0.002; })}, '.', {"dt = 0.001 s", "dt = 0.002 s"}},
        {{with([](auto& p) { p.tMax = 20; }), with([](auto& p) { p.x0 = -0.5; p.v0 = 2; })},
         '.',
         {"tMax = 20.00 s, x0 = 1.00 m, v0 = 0.00 m/s", "tMax = 10.00 s, x0 = -0.50 m, v0 = 2.00 m/s"}},
        // A friction constant the law does not read makes no difference.
        {{defaults, with([](auto& p) { p.mue = 0.5; })}, '.', {"k = 1.00 N\xB7s/m", "k = 1.00 N\xB7s/m"}},
    };
    for (const auto& c : cases) {
        std::vector<const TOscillatorParameters*> runs;
        for (const TOscillatorParameters& run : c.runs)
            runs.push_back(&run);
        EXPECT_EQ(LegendLabels(runs, c.separator), c.expected);
    }
    EXPECT_TRUE(SameRun(defaults, with([](auto& p) { p.mue = 0.5; })));
    EXPECT_FALSE(SameRun(defaults, with([](auto& p) { p.v0 = 0.5; })));
}
// clang-format on

TEST(KeptCurveStyles, StayApartInColourInGreyAndInDash)
{
    std::set<std::vector<std::int32_t>> dashes;
    std::set<int> greys;
    for (std::int32_t style = 0; style < static_cast<std::int32_t>(MaxKeptRuns); ++style) {
        const CurveStyle& s = KeptCurveStyle(style);
        EXPECT_FALSE(s.dash.empty()) << style; // the current curve alone is solid
        EXPECT_EQ(s.dash.size() % 2, 0u) << style;
        dashes.insert(s.dash);
        const int grey = (299 * s.color.Red + 587 * s.color.Green + 114 * s.color.Blue) / 1000;
        EXPECT_GE(grey, 80) << style; // lighter than the black current curve
        greys.insert(grey / 10);      // and lighter or darker than each other
    }
    EXPECT_EQ(dashes.size(), MaxKeptRuns);
    EXPECT_EQ(greys.size(), MaxKeptRuns);
    EXPECT_EQ(KeptCurveStyle(MaxKeptRuns).color, KeptCurveStyle(0).color);
}

// The vector picture holds the kept curves at the screen's positions, ten times finer, each in its
// colour and dash and under the screen's point budget.
TEST_F(KeptCurves, TheSvgHoldsTheKeptCurvesAndTheLegend)
{
    // A kept run that oscillates at every step hits the budget of screen points.
    OscillatorParameters.tMax = 10;
    Solution.StepCount = MaxSteps;
    for (std::int32_t i = 0; i <= MaxSteps; ++i)
        Solution.x[i] = i % 2 ? -1.0 : 1.0;
    Solution.xMax = 1;
    Keep();
    SetCurrentRun(1.0, 0.3);
    RecordingCanvas screen, fine;
    DrawGraph(screen, 1.0, kept);
    DrawGraph(fine, 10.0, kept);
    const QByteArray svg = RenderGraphSvg(10, 96, kept);
    // Colour and dash as QSvgGenerator writes them: the dash ten times the screen's 12 and 4.
    EXPECT_THAT(svg.toStdString(), HasSubstr("stroke=\"#0072b2\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("stroke-dasharray=\"120,40\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("k = 0.30 N\xC2\xB7s/m")); // UTF-8 in the document
    // The kept curve ends where the screen's does, ten times finer.
    const std::vector<CanvasPoint>& screenKept = screen.polylines[0];
    const std::vector<CanvasPoint>& fineKept = fine.polylines[0];
    ASSERT_EQ(screenKept.size(), MaxCurvePoints);
    EXPECT_NEAR(fineKept.back().X, 10 * screenKept.back().X, 10);
    // The legend stands where it stands on the screen.
    const auto textAt = [](const RecordingCanvas& canvas, const std::string& text) {
        for (const std::string& entry : canvas.log)
            if (entry.size() > text.size() + 1 && entry.rfind("TextOut(", 0) == 0 &&
                entry.compare(entry.size() - text.size() - 1, text.size(), text) == 0) {
                int x = 0, y = 0;
                std::sscanf(entry.c_str(), "TextOut(%d,%d", &x, &y);
                return CanvasPoint{x, y};
            }
        return CanvasPoint{-1, -1};
    };
    const CanvasPoint onScreen = textAt(screen, "k = 0.30 N\xB7s/m");
    const CanvasPoint inPicture = textAt(fine, "k = 0.30 N\xB7s/m");
    ASSERT_NE(onScreen.X, -1);
    EXPECT_NEAR(inPicture.X, 10 * onScreen.X, 10);
    EXPECT_NEAR(inPicture.Y, 10 * onScreen.Y, 10);
}

// The distance from point q to the segment a-b.
double SegmentDistance(double qx, double qy, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((qx - ax) * dx + (qy - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(qx - (ax + t * dx), qy - (ay + t * dy));
}

// The outline of a run: few points where the curve is smooth, every sample where it is not, and no
// sample farther from it than the tolerance (time and elongation each in its whole range).
TEST(KeptRunOutline, StaysWithinTheToleranceOfEverySampleWithFewPoints)
{
    const std::int32_t n = MaxSteps;
    std::vector<double> damped(n + 1);
    for (std::int32_t i = 0; i <= n; ++i) {
        const double t = 10.0 * i / n;
        damped[i] = 0.8 * std::exp(-0.2 * t) * std::cos(3.1 * t);
    }
    const std::vector<std::int32_t> outline = OutlineIndices(damped);
    ASSERT_GE(outline.size(), 2u);
    EXPECT_LT(outline.size(), 20000u);
    EXPECT_EQ(outline.front(), 0);
    EXPECT_EQ(outline.back(), n);
    EXPECT_TRUE(std::is_sorted(outline.begin(), outline.end()));
    EXPECT_EQ(std::adjacent_find(outline.begin(), outline.end()), outline.end());
    // Each sample against the outline's segment over it, measured as the outline is made.
    const double largest = 0.8, scale = n / largest;
    double worst = 0;
    for (std::size_t k = 0; k + 1 < outline.size(); ++k)
        for (std::int32_t i = outline[k]; i <= outline[k + 1]; ++i)
            worst = std::max(worst, SegmentDistance(i, damped[i] * scale, outline[k], damped[outline[k]] * scale,
                                                    outline[k + 1], damped[outline[k + 1]] * scale));
    EXPECT_LE(worst, OutlineTolerance * n * (1 + 1e-9));

    const auto all = [](std::size_t size) {
        std::vector<std::int32_t> indices(size);
        for (std::size_t i = 0; i < size; ++i)
            indices[i] = static_cast<std::int32_t>(i);
        return indices;
    };
    std::vector<double> zigzag(1001);
    for (std::size_t i = 0; i < zigzag.size(); ++i)
        zigzag[i] = i % 2 ? -1.0 : 1.0;
    EXPECT_EQ(OutlineIndices(zigzag), all(zigzag.size()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> broken = {0, 0, 0, nan, 0, 0};
    EXPECT_EQ(OutlineIndices(broken), all(broken.size()));
    const std::vector<double> flat(200, 0.0);
    EXPECT_EQ(OutlineIndices(flat), (std::vector<std::int32_t>{0, 199}));
    const std::vector<double> one = {0.5};
    EXPECT_EQ(OutlineIndices(one), std::vector<std::int32_t>{0});
}

// A kept curve runs where the same run ran as the current one: each of its points is a point of that
// curve, it ends where that one ends, and that curve strays from it by less than a pixel of the screen.
TEST_F(KeptCurves, AKeptCurveRunsWhereTheRunRanAsTheCurrentOne)
{
    SetCurrentRun(1.0, 0.3, 10.0, MaxSteps);
    Keep();
    for (double scale : {1.0, 10.0}) {
        SCOPED_TRACE(scale);
        SetCurrentRun(1.0, 0.3, 10.0, MaxSteps);
        RecordingCanvas alone;
        DrawGraph(alone, scale);
        const std::vector<CanvasPoint>& current = alone.polylines.back();
        SetCurrentRun(0.5, 1.0, 10.0, MaxSteps);
        RecordingCanvas canvas;
        DrawGraph(canvas, scale, kept);
        EXPECT_TRUE(sound.messageBeeps.empty());
        ASSERT_EQ(canvas.polylines.size(), 1u + 1u + 2u);
        const std::vector<CanvasPoint>& keptCurve = canvas.polylines[0];
        const std::set<std::pair<int, int>> ran = [&] {
            std::set<std::pair<int, int>> points;
            for (const CanvasPoint& point : current)
                points.insert({point.X, point.Y});
            return points;
        }();
        for (const CanvasPoint& point : keptCurve)
            ASSERT_TRUE(ran.count({point.X, point.Y})) << point.X << "," << point.Y;
        EXPECT_EQ(keptCurve.front(), current.front());
        EXPECT_EQ(keptCurve.back(), current.back());
        // The kept curve's points go left to right: the segments over a column are found by search.
        double worst = 0;
        for (const CanvasPoint& point : current) {
            const auto right = std::lower_bound(keptCurve.begin(), keptCurve.end(), point.X,
                                                [](const CanvasPoint& p, int x) { return p.X < x; });
            double nearest = std::numeric_limits<double>::infinity();
            for (auto it = right == keptCurve.begin() ? right : right - 1;
                 it != keptCurve.end() && it + 1 != keptCurve.end(); ++it) {
                nearest = std::min(nearest, SegmentDistance(point.X, point.Y, it->X, it->Y, (it + 1)->X, (it + 1)->Y));
                if (it->X > point.X)
                    break;
            }
            worst = std::max(worst, nearest);
        }
        EXPECT_LT(worst, scale);
    }
}

// The screen cuts a dashed curve into its dashes; the pattern runs on across the corners.
TEST(DashedSegments, CutTheLineIntoItsDashesAlongItsWholeLength)
{
    const std::vector<CanvasPoint> corner = {{0, 0}, {10, 0}, {10, 10}};
    const std::vector<std::int32_t> dash = {4, 2};
    EXPECT_EQ(DashedSegments(corner, dash),
              (std::vector<QLine>{{0, 0, 4, 0}, {6, 0, 10, 0}, {10, 2, 10, 6}, {10, 8, 10, 10}}));
    const std::vector<std::int32_t> odd = {3}; // three drawn, three left out
    EXPECT_EQ(DashedSegments(std::vector<CanvasPoint>{{0, 0}, {10, 0}}, odd),
              (std::vector<QLine>{{0, 0, 3, 0}, {6, 0, 9, 0}}));
    EXPECT_EQ(DashedSegments(corner, {}), (std::vector<QLine>{{0, 0, 10, 0}, {10, 0, 10, 10}}));
    const std::vector<std::int32_t> nothingDrawn = {0, 5};
    EXPECT_TRUE(DashedSegments(corner, nothingDrawn).empty());
}

// A kept curve on a real image: its colour, with the current curve black where both run.
TEST_F(KeptCurves, PaintsTheKeptCurveInItsColourUnderTheCurrentOne)
{
    SetCurrentRun(1.0, 0.3);
    Keep();
    SetCurrentRun(1.0, 3.0);
    QImage image(500, 400, QImage::Format_RGB32);
    PainterCanvas canvas(image);
    DrawGraph(canvas, 1.0, kept);
    EXPECT_TRUE(sound.messageBeeps.empty());
    const QRgb blue = qRgb(0, 114, 178);
    int keptPixels = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x)
            keptPixels += image.pixel(x, y) == blue;
    EXPECT_GT(keptPixels, 300);
    // Both curves start at (64, 32): the current one is on top.
    EXPECT_EQ(image.pixel(64, 32), qRgb(0, 0, 0));
}

} // namespace
} // namespace pendrava
