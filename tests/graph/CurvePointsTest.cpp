// The curve's points as a pure function of the samples and the layout.
#include "graph/Renderer.h"
#include "RecordingCanvas.h"
#include "simulation/Oscillator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;

constexpr CurveLayout Screen500x400{64, 200, 392, 168.0}; // scale 1, M = 1

std::vector<double> Buffer(std::initializer_list<double> head)
{
    std::vector<double> samples(MaxSteps + 1, 0.0);
    std::copy(head.begin(), head.end(), samples.begin());
    return samples;
}

TEST(CurvePoints, PlaceSampleIAtItsColumnAndRow)
{
    // Columns 64 + 392·i/4; rows 200 - RoundToInt(168·s); the scan includes sample N.
    const auto samples = Buffer({1.0, 0.5, 0.0, -0.5, -1.0, 0.75});
    EXPECT_THAT(CurvePoints(samples, 4, Screen500x400),
                ElementsAre(CanvasPoint{64, 32}, CanvasPoint{162, 116}, CanvasPoint{260, 200}, CanvasPoint{358, 284},
                            CanvasPoint{456, 368}));
}

TEST(CurvePoints, KeepOnlyPointZeroForNoSteps)
{
    const auto samples = Buffer({0.5, 1.0, 1.0});
    for (std::int32_t n : {0, -1, -200000})
        EXPECT_THAT(CurvePoints(samples, n, Screen500x400), ElementsAre(CanvasPoint{64, 116})) << n;
    // One step: point 0 and sample 1 on the tMax column.
    EXPECT_THAT(CurvePoints(samples, 1, Screen500x400), ElementsAre(CanvasPoint{64, 116}, CanvasPoint{456, 32}));
}

TEST(CurvePoints, SkipSamplesOnTheLastKeptPixel)
{
    // 200 000 zeros: one point per column from 64 to 456, whatever the number of samples.
    const std::vector<CanvasPoint> points = CurvePoints(Buffer({}), MaxSteps, Screen500x400);
    ASSERT_EQ(points.size(), 393u);
    for (std::size_t k = 0; k < points.size(); ++k)
        ASSERT_EQ(points[k], (CanvasPoint{static_cast<std::int32_t>(64 + k), 200})) << k;
    // A sample only skips when both column and row repeat: returning to an earlier row is kept.
    const auto back = Buffer({0.0, 1.0, 0.0, 1.0});
    EXPECT_THAT(CurvePoints(back, 3, CurveLayout{0, 200, 0, 168.0}),
                ElementsAre(CanvasPoint{0, 200}, CanvasPoint{0, 32}, CanvasPoint{0, 200}, CanvasPoint{0, 32}));
}

TEST(CurvePoints, StopAtTheCapWithoutThinning)
{
    // An oscillation far faster than the pixel grid: every sample is a new point.
    std::vector<double> samples(MaxSteps + 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = i % 2 ? -1.0 : 1.0;
    const std::vector<CanvasPoint> points = CurvePoints(samples, MaxSteps, Screen500x400);
    ASSERT_EQ(points.size(), MaxCurvePoints);
    // The last kept point is sample 16 000, in column 64 + 392·16000/200000; the rest of the span stays empty.
    EXPECT_EQ(points.back(), (CanvasPoint{95, 32}));
    EXPECT_EQ(points[1], (CanvasPoint{64, 368}));
}

TEST(CurvePoints, FormColumnsIn64Bits)
{
    // 15 000 · 199 999 exceeds 32 bits.
    std::vector<double> samples(MaxSteps + 1, 0.0);
    samples[199999] = 1.0;
    const std::vector<CanvasPoint> points = CurvePoints(samples, MaxSteps, CurveLayout{640, 2000, 15000, 1.0});
    ASSERT_EQ(points.size(), 15002u);
    EXPECT_THAT(std::vector<CanvasPoint>(points.end() - 3, points.end()),
                ElementsAre(CanvasPoint{15639, 2000}, CanvasPoint{15639, 1999}, CanvasPoint{15640, 2000}));
}

TEST(CurvePoints, TruncateNegativeColumnsTowardZero)
{
    // A 105-pixel image has a time span of -3 columns: -3/4 gives 0 (a repeat, skipped), -9/4 gives -2.
    const auto samples = Buffer({});
    EXPECT_THAT(CurvePoints(samples, 4, CurveLayout{64, 200, -3, 1.0}),
                ElementsAre(CanvasPoint{64, 200}, CanvasPoint{63, 200}, CanvasPoint{62, 200}, CanvasPoint{61, 200}));
}

TEST(CurvePoints, NeverReadBeyondTheBuffer)
{
    // A step count above MaxSteps (no intake leaves one) scans the buffer and stops at its end.
    std::vector<double> samples(MaxSteps + 1, 0.0);
    const std::vector<CanvasPoint> points = CurvePoints(samples, 300000, Screen500x400);
    EXPECT_EQ(points.back(), (CanvasPoint{64 + 392 * 200000 / 300000, 200}));
}

TEST(CurvePoints, RaiseAnErrorWhenARowOverflows)
{
    const auto samples = Buffer({0.0, 10.0});
    EXPECT_THROW(CurvePoints(samples, 1, CurveLayout{64, 200, 392, 1e308}), GraphError);
}

} // namespace
} // namespace pendrava
