// A part of the run shown: without one every view draws as before; with one the time ticks stand for
// the middle and the end of the time shown, the vertical ticks follow the magnitude shown, the curves
// are cut at the plot's edges and the playback's marker follows the part.
#include "ViewsFixture.h"
#include "graph/Views.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::IsSupersetOf;
using ::testing::Not;

class ZoomedViewsTest : public ViewsFixture {};

TEST_F(ZoomedViewsTest, NoPartShownDrawsEveryViewAsBefore)
{
    Integrate(1.0, 0.0);
    Keep();
    OscillatorParameters.k = 0.3;
    Integrate(0.6, 1.0);
    for (const GraphView view : AllViews)
        for (const double scale : {1.0, 10.0}) {
            RecordingCanvas before, now;
            DrawView(before, scale, GraphShown{view, {}}, kept);
            DrawView(now, scale, GraphShown{view, {}, std::nullopt, std::nullopt}, kept);
            EXPECT_EQ(now.log, before.log) << static_cast<int>(view) << " " << scale;
            EXPECT_FALSE(GraphShown(view, {}).Zoomed());
        }
}

// The time ticks of a part: its middle and its end, labelled with their times, and its start labelled
// where it is not 0; the vertical ticks laid out for the larger magnitude of the values shown.
TEST_F(ZoomedViewsTest, TicksAndLabelsFollowThePartShown)
{
    Integrate(1.0, 0.0);
    struct Case {
        GraphView view;
        std::optional<AxisSpan> time, values;
        std::vector<std::string> labels, absent;
    };
    const Case cases[] = {
        {GraphView::Elongation,
         AxisSpan{2, 4},
         std::nullopt,
         {"2.00", "3.00", "4.00", "1.0", "-1.0"},
         {"5.00", "10.00"}},
        {GraphView::Elongation, std::nullopt, AxisSpan{-0.05, 0.03}, {"5.00", "10.00", "5.0E-2", "-5.0E-2"}, {"1.0"}},
        {GraphView::Elongation,
         AxisSpan{0.5, 1.25},
         AxisSpan{0, 0.3},
         {"0.50", "0.88", "1.25", "0.3", "-0.3"},
         {"1.0"}},
        {GraphView::Velocity, AxisSpan{6, 10}, AxisSpan{-0.2, 0.1}, {"6.00", "8.00", "10.00", "0.2", "-0.2"}, {"5.00"}},
        {GraphView::Energy, AxisSpan{1, 2}, std::nullopt, {"1.00", "1.50", "2.00"}, {"5.00", "10.00"}},
        {GraphView::Elongation, AxisSpan{0, 4}, std::nullopt, {"2.00", "4.00"}, {"0.00", "5.00"}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        DrawView(canvas, 1.0, GraphShown{c.view, {}, c.time, c.values});
        const std::vector<std::string> texts = Texts(canvas);
        EXPECT_THAT(texts, IsSupersetOf(c.labels)) << static_cast<int>(c.view);
        for (const std::string& absent : c.absent)
            EXPECT_THAT(texts, Not(::testing::Contains(absent))) << static_cast<int>(c.view) << " " << absent;
        EXPECT_TRUE(sound.messageBeeps.empty());
    }
}

// Every curve's pieces lie inside the plot; a time span within the run reaches both edges of the plot.
TEST_F(ZoomedViewsTest, CurvesAreCutAtThePlotsEdges)
{
    Integrate(1.0, 0.0);
    Keep();
    OscillatorParameters.k = 0.3;
    Integrate(0.6, 1.0);
    const PlotAxisGeometry& h = PlotGeometry.Horizontal;
    const PlotAxisGeometry& v = PlotGeometry.Vertical;
    struct Part {
        std::optional<AxisSpan> values;
        bool reachesEdges;
    };
    // Without a vertical magnitude the curves stay inside it and run across the whole plot; with one well
    // inside the curve's, the curve leaves the plot at top and bottom.
    const Part parts[] = {{std::nullopt, true}, {AxisSpan{-0.02, 0.02}, false}};
    for (const Part& part : parts)
        for (const GraphView view : {GraphView::Elongation, GraphView::Velocity, GraphView::Energy})
            for (const double scale : {1.0, 10.0}) {
                const auto g = static_cast<std::int32_t>(scale);
                RecordingCanvas canvas;
                DrawView(canvas, scale, GraphShown{view, {}, AxisSpan{1.0, 3.0}, part.values}, kept);
                const bool energy = view == GraphView::Energy;
                // The energy plot's ticks run from its bottom over the same height.
                const std::int32_t top = g * (v.Origin - v.HalfLength);
                const std::int32_t bottom = g * (v.Origin + v.HalfLength);
                std::int32_t left = 1 << 30, right = -(1 << 30);
                std::size_t curvePoints = 0;
                for (const std::vector<CanvasPoint>& line : canvas.polylines) {
                    if (line.size() == 2 && line.front().Y == line.back().Y && line.back().X - line.front().X < 40 * g)
                        continue; // a legend's stretch of line
                    for (const CanvasPoint& p : line) {
                        EXPECT_GE(p.X, g * h.Origin) << static_cast<int>(view);
                        EXPECT_LE(p.X, g * h.InnerMax) << static_cast<int>(view);
                        EXPECT_GE(p.Y, top) << static_cast<int>(view);
                        EXPECT_LE(p.Y, bottom) << static_cast<int>(view);
                        left = std::min(left, p.X);
                        right = std::max(right, p.X);
                        ++curvePoints;
                    }
                }
                if (part.reachesEdges) {
                    EXPECT_GT(curvePoints, 10u);
                    EXPECT_EQ(left, g * h.Origin) << static_cast<int>(view) << " " << scale;
                    EXPECT_EQ(right, g * h.InnerMax) << static_cast<int>(view) << " " << scale;
                } else if (!energy) {
                    EXPECT_GT(canvas.polylines.size(), 3u); // cut into several pieces
                }
                EXPECT_TRUE(sound.messageBeeps.empty());
            }
}

// The curve of a part is the whole curve stretched: sample i at column ox + L·(t_i - from)/(to - from),
// its row on the scale of the magnitude shown; the marker stands on it and leaves with the part.
TEST_F(ZoomedViewsTest, PartMapsSamplesByTheirTimes)
{
    Integrate(1.0, 0.0);
    const PlotAxisGeometry& h = PlotGeometry.Horizontal;
    const PlotAxisGeometry& v = PlotGeometry.Vertical;
    const GraphShown shown{GraphView::Elongation, {}, AxisSpan{2.0, 4.0}};
    RecordingCanvas canvas;
    DrawView(canvas, 1.0, shown);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    // Sample 300 (t = 3 s) lies in the middle column; samples 200 and 400 on the plot's edges.
    const double p = static_cast<double>(v.HalfLength) / 1.0; // one tick of 1: the top tick at T = 1
    for (const std::int32_t sample : {200, 300, 400}) {
        const std::int32_t column = h.Origin + h.Length * (sample - 200) / 200;
        const std::int32_t row = v.Origin - static_cast<std::int32_t>(std::lround(p * Solution.x[sample]));
        const CanvasPoint expected{column, row};
        const std::optional<CanvasPoint> marker = ViewPointOf(shown, sample, 1.0);
        ASSERT_TRUE(marker) << sample;
        EXPECT_LE(std::abs(marker->X - expected.X), 1) << sample;
        EXPECT_LE(std::abs(marker->Y - expected.Y), 1) << sample;
        const std::vector<CanvasPoint>& curve = canvas.polylines[0];
        EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [&](CanvasPoint q) {
            return std::abs(q.X - expected.X) <= 1 && std::abs(q.Y - expected.Y) <= 1;
        })) << sample;
    }
    EXPECT_FALSE(ViewPointOf(shown, 100, 1.0));
    EXPECT_FALSE(ViewPointOf(shown, 500, 1.0));
    // The phase portrait draws the samples of the time shown: fewer points than the whole curve's.
    Integrate(1.0, 0.0);
    RecordingCanvas whole, part;
    DrawView(whole, 1.0, GraphShown{GraphView::Phase, {}});
    DrawView(part, 1.0, GraphShown{GraphView::Phase, {}, AxisSpan{2.0, 4.0}});
    ASSERT_FALSE(part.polylines.empty());
    EXPECT_LT(part.polylines.back().size(), whole.polylines.back().size());
    EXPECT_EQ(part.polylines.back().front(),
              *ViewPointOf(GraphShown{GraphView::Phase, {}}, 200, 1.0)); // starts at t = 2 s
    EXPECT_FALSE(ViewPointOf(GraphShown{GraphView::Phase, {}, AxisSpan{2.0, 4.0}}, 100, 1.0));
}

// Hundreds of samples a column: the part's line keeps at most four points of each column (its first,
// highest, lowest and last), and each column still spans the rows of all its samples.
TEST_F(ZoomedViewsTest, AColumnOfManySamplesKeepsItsExtremes)
{
    OscillatorParameters.D = 2000; // a period of 0.14 s: a few columns a swing
    Integrate(1.0, 0.0, 200000);
    const PlotAxisGeometry& h = PlotGeometry.Horizontal;
    const PlotAxisGeometry& v = PlotGeometry.Vertical;
    const AxisSpan part{1.0, 9.0};
    RecordingCanvas canvas;
    DrawView(canvas, 1.0, GraphShown{GraphView::Elongation, {}, part});
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const std::vector<CanvasPoint>& line = canvas.polylines[0];
    EXPECT_LE(line.size(), 4u * static_cast<std::size_t>(h.Length + 1));

    // The rows each column's samples reach, on the scale of the largest elongation (1: the top tick).
    const double p = static_cast<double>(v.HalfLength);
    std::vector<std::pair<double, double>> reach(static_cast<std::size_t>(h.Length + 1), {1e9, -1e9});
    for (std::int32_t i = 20000; i <= 180000; ++i) {
        const double t = OscillatorParameters.dt * i;
        const auto column = static_cast<std::size_t>(std::floor(h.Length * (t - part.from) / (part.to - part.from)));
        if (column >= reach.size())
            continue;
        const double row = v.Origin - p * Solution.x[i];
        reach[column] = {std::min(reach[column].first, row), std::max(reach[column].second, row)};
    }
    std::size_t checked = 0;
    for (std::size_t column = 1; column + 1 < reach.size(); ++column) {
        double top = 1e9, bottom = -1e9;
        for (const CanvasPoint& point : line)
            if (point.X == h.Origin + static_cast<std::int32_t>(column) ||
                point.X == h.Origin + static_cast<std::int32_t>(column) + 1) {
                top = std::min<double>(top, point.Y);
                bottom = std::max<double>(bottom, point.Y);
            }
        EXPECT_LE(top, reach[column].first + 1) << column;
        EXPECT_GE(bottom, reach[column].second - 1) << column;
        ++checked;
    }
    EXPECT_GT(checked, reach.size() / 2);
}

} // namespace
} // namespace pendrava
