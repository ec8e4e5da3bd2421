// The vector picture shows the time span the screen shows: the point cap is a budget of screen points,
// so a drawing at a finer scale goes through the same samples.
#include "GraphFixture.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pendrava {
namespace {

class CurveSpanTest : public GraphFixture {
protected:
    // x(t) = cos(ωt) in N steps of dt over tMax on the plot of the design window (630 x 620).
    void SetOscillation(double omega, double dt, std::int32_t steps)
    {
        for (std::int32_t i = 0; i <= steps; ++i)
            Solution.x[i] = std::cos(omega * dt * i);
        Solution.StepCount = steps;
        Solution.xMax = 1;
        OscillatorParameters.tMax = dt * steps;
        PlotGeometry = ComputePlotGeometry(630, 620);
    }

    // The time of the curve's last point at scale g: its column from the origin over the span's.
    static double EndTime(const RecordingCanvas& canvas, std::int32_t g)
    {
        const CanvasPoint last = canvas.polylines.at(0).back();
        return OscillatorParameters.tMax * (last.X - g * PlotGeometry.Horizontal.Origin) /
               (static_cast<double>(g) * PlotGeometry.Horizontal.Length);
    }
};

TEST_F(CurveSpanTest, TheVectorPictureEndsWhereTheScreenEndsWhenTheCapCuts)
{
    // k 0, D 10000, m 1: ω = 100 s⁻¹ over 20 s in 200 000 steps, far more turns than pixel columns.
    SetOscillation(100.0, 0.0001, 200000);
    RecordingCanvas screen, picture;
    DrawGraph(screen, 1.0);
    DrawGraph(picture, 10.0);
    ASSERT_EQ(screen.polylines.size(), 1u);
    ASSERT_EQ(picture.polylines.size(), 1u);
    ASSERT_EQ(screen.polylines[0].size(), MaxCurvePoints); // the screen is cut by the cap...
    const double screenEnd = EndTime(screen, 1);
    ASSERT_LT(screenEnd, 10.0); // ...well before tMax
    // The picture reaches the same sample: its last column, at ten times the resolution, lies in the
    // screen's last column.
    const std::int32_t screenColumn = screen.polylines[0].back().X - PlotGeometry.Horizontal.Origin;
    const std::int32_t pictureColumn = picture.polylines[0].back().X - 10 * PlotGeometry.Horizontal.Origin;
    EXPECT_EQ(pictureColumn / 10, screenColumn);
    EXPECT_NEAR(EndTime(picture, 10), screenEnd, OscillatorParameters.tMax / PlotGeometry.Horizontal.Length);
    // Its rows are the screen's, ten times finer: no point lies outside the screen's rows scaled up.
    for (const CanvasPoint& point : picture.polylines[0]) {
        EXPECT_GE(point.Y, 10 * PlotGeometry.Vertical.InnerMin - 10);
        EXPECT_LE(point.Y, 10 * PlotGeometry.Vertical.InnerMax + 10);
    }
}

TEST_F(CurveSpanTest, BothEndOnTheTMaxTickWhenTheCapDoesNotCut)
{
    SetOscillation(1.0, 0.01, 1000);
    RecordingCanvas screen, picture;
    DrawGraph(screen, 1.0);
    DrawGraph(picture, 10.0);
    ASSERT_LT(screen.polylines.at(0).size(), MaxCurvePoints);
    EXPECT_EQ(screen.polylines[0].back().X, PlotGeometry.Horizontal.InnerMax);
    EXPECT_EQ(picture.polylines.at(0).back().X, 10 * PlotGeometry.Horizontal.InnerMax);
}

} // namespace
} // namespace pendrava
