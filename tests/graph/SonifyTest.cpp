// The curve as sound: its length, the pitch at the smallest and the largest value shown, silence where
// the mass rests and after the run's end, no clicks, and runs that give nothing to hear.
#include "GraphFixture.h"
#include "graph/Sonify.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "support/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace pendrava {
namespace {

constexpr double Rate = CurveSoundRate;

// The frequency of the signal between two times (s), from its changes of sign (samples of 0 skipped).
double FrequencyBetween(const CurveSignal& signal, double from, double to)
{
    const auto first = static_cast<std::size_t>(from * signal.rate);
    const auto last = std::min(signal.samples.size(), static_cast<std::size_t>(to * signal.rate));
    int sign = 0;
    int changes = 0;
    for (std::size_t k = first; k < last; ++k) {
        const int now = signal.samples[k] > 0 ? 1 : signal.samples[k] < 0 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++changes;
        if (now != 0)
            sign = now;
    }
    return changes / (2.0 * (to - from));
}

int LargestMagnitudeBetween(const CurveSignal& signal, double from, double to)
{
    int largest = 0;
    const auto last = std::min(signal.samples.size(), static_cast<std::size_t>(to * signal.rate));
    for (auto k = static_cast<std::size_t>(from * signal.rate); k < last; ++k)
        largest = std::max(largest, std::abs(static_cast<int>(signal.samples[k])));
    return largest;
}

// The largest step between two successive samples that a sine of the highest pitch at full loudness
// takes, with what the loudness and the fades may add in one sample. A click is a jump far beyond it.
double LargestSmoothStep()
{
    return CurveSoundAmplitude * (2 * std::numbers::pi * HighestPitchHz / Rate + 1.0 / (CurveSoundLoudnessRamp * Rate) +
                                  1.0 / (CurveSoundFade * Rate)) +
           2.0;
}

int LargestStep(const CurveSignal& signal)
{
    int largest = 0;
    for (std::size_t k = 1; k < signal.samples.size(); ++k)
        largest = std::max(largest, std::abs(signal.samples[k] - signal.samples[k - 1]));
    return largest;
}

// A series of `seconds` at step dt whose value at t is f(t), moving (velocity 1) throughout.
struct Series {
    std::vector<double> values;
    std::vector<double> velocities;
};

template <class Value>
Series SeriesOf(double seconds, double dt, Value value)
{
    Series series;
    const auto samples = static_cast<std::size_t>(std::llround(seconds / dt)) + 1;
    for (std::size_t i = 0; i < samples; ++i) {
        series.values.push_back(value(static_cast<double>(i) * dt));
        series.velocities.push_back(1.0);
    }
    return series;
}

TEST(CurveSoundSeconds, ASecondPerSimulatedSecondUpToTen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double span, seconds;
    } cases[] = {{0.01, 0.01}, {2.5, 2.5},     {10.0, 10.0},
                 {10.5, 10.0}, {2000.0, 10.0}, {0.0, 0.0},
                 {-1.0, 0.0},  {nan, 0.0},     {std::numeric_limits<double>::infinity(), 10.0}};
    for (const auto& c : cases)
        EXPECT_EQ(CurveSoundSeconds(c.span), c.seconds) << c.span;
}

TEST(SonifySeries, LastsTheSpanShownOrTenSecondsAtMost)
{
    const struct {
        double seconds, dt, from, to;
        std::size_t samples;
    } cases[] = {
        {10.0, 0.01, 0.0, 10.0, 480000},     // the default run: ten seconds
        {5.0, 0.01, 0.0, 5.0, 240000},       // shorter: as long as it is
        {2000.0, 0.01, 0.0, 2000.0, 480000}, // 200 000 steps: squeezed into ten seconds
        {10.0, 0.01, 2.0, 4.0, 96000},       // a part shown: its own span
        {0.01, 0.001, 0.0, 0.01, 480},       // ten steps of a millisecond
        {10.0, 0.01, 9.0, 30.0, 480000},     // beyond the run's end: still the span (silent there)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        SCOPED_TRACE(c.from);
        const Series series = SeriesOf(c.seconds, c.dt, [](double t) { return std::sin(t); });
        const CurveSignal signal = SonifySeries(series.values, series.velocities, c.dt, c.from, c.to);
        EXPECT_EQ(signal.samples.size(), c.samples);
        EXPECT_EQ(signal.rate, CurveSoundRate);
        EXPECT_EQ(signal.from, c.from);
        EXPECT_EQ(signal.to, c.to);
        EXPECT_DOUBLE_EQ(signal.Seconds(), CurveSoundSeconds(c.to - c.from));
    }
}

TEST(SonifySeries, PitchRunsExponentiallyFromTheSmallestValueToTheLargest)
{
    // One second at each of three levels: the smallest, the middle and the largest value.
    const Series series = SeriesOf(3.0, 0.001, [](double t) { return t < 1.0 ? -1.0 : t < 2.0 ? 2.0 : 5.0; });
    const CurveSignal signal = SonifySeries(series.values, series.velocities, 0.001, 0.0, 3.0);
    ASSERT_EQ(signal.samples.size(), 3 * CurveSoundRate);
    EXPECT_NEAR(FrequencyBetween(signal, 0.1, 0.9), LowestPitchHz, 0.01 * LowestPitchHz);
    // Halfway in value is halfway in musical interval: the geometric mean.
    const double middle = std::sqrt(LowestPitchHz * HighestPitchHz);
    EXPECT_NEAR(FrequencyBetween(signal, 1.1, 1.9), middle, 0.01 * middle);
    EXPECT_NEAR(FrequencyBetween(signal, 2.1, 2.9), HighestPitchHz, 0.01 * HighestPitchHz);
    // Every level is loud: each |value| is its swing's.
    EXPECT_GT(LargestMagnitudeBetween(signal, 0.1, 0.9), 0.15 * CurveSoundAmplitude);
    EXPECT_GT(LargestMagnitudeBetween(signal, 2.1, 2.9), 0.99 * CurveSoundAmplitude);
}

TEST(SonifySeries, SilentWhereTheMassRestsAndAfterTheRunsEnd)
{
    // Swinging for a second, resting at 0.4 for a second (velocity 0), swinging again.
    Series series = SeriesOf(3.0, 0.001, [](double t) { return std::cos(2 * std::numbers::pi * t); });
    for (std::size_t i = 1000; i <= 2000; ++i) {
        series.values[i] = 0.4;
        series.velocities[i] = 0.0;
    }
    // A velocity that passes through 0 at a single sample is a turn, not a rest.
    series.velocities[2500] = 0.0;
    const CurveSignal signal = SonifySeries(series.values, series.velocities, 0.001, 0.0, 3.0);
    const double ramp = CurveSoundLoudnessRamp + 0.001;
    EXPECT_GT(LargestMagnitudeBetween(signal, 0.5, 1.0), 0.9 * CurveSoundAmplitude);
    EXPECT_EQ(LargestMagnitudeBetween(signal, 1.0 + ramp, 2.0), 0);
    EXPECT_GT(LargestMagnitudeBetween(signal, 2.0 + ramp, 2.4), 0.9 * CurveSoundAmplitude);
    EXPECT_GT(LargestMagnitudeBetween(signal, 2.49, 2.51), 0.9 * CurveSoundAmplitude);

    // The run ended after one of the two seconds asked for.
    const Series ended = SeriesOf(1.0, 0.001, [](double t) { return std::cos(2 * std::numbers::pi * t); });
    const CurveSignal beyond = SonifySeries(ended.values, ended.velocities, 0.001, 0.0, 2.0);
    ASSERT_EQ(beyond.samples.size(), 2 * CurveSoundRate);
    EXPECT_GT(LargestMagnitudeBetween(beyond, 0.5, 1.0), 0.9 * CurveSoundAmplitude);
    EXPECT_EQ(LargestMagnitudeBetween(beyond, 1.0 + ramp, 2.0), 0);
}

TEST(SonifySeries, NoSampleJumpsFurtherThanTheSineAllows)
{
    // Steps of the value between its extremes and rests starting and ending abruptly, at a time step
    // shorter than a sample of the sound: where a naive sound would click.
    Series series = SeriesOf(2.0, 1e-5, [](double t) { return static_cast<int>(t * 10) % 2 ? 1.0 : -1.0; });
    for (std::size_t i = 0; i < series.velocities.size(); ++i)
        if (i % 30000 < 4000)
            series.velocities[i] = 0.0;
    const CurveSignal signal = SonifySeries(series.values, series.velocities, 1e-5, 0.0, 2.0);
    ASSERT_EQ(signal.samples.size(), 2 * CurveSoundRate);
    EXPECT_GT(LargestMagnitudeBetween(signal, 0.0, 2.0), 0.9 * CurveSoundAmplitude);
    EXPECT_LE(LargestStep(signal), LargestSmoothStep());
    // The fades: the first and the last sample are silent.
    EXPECT_EQ(signal.samples.front(), 0);
    EXPECT_EQ(signal.samples.back(), 0);
}

TEST(SonifySeries, DegenerateSeriesGiveSilenceOrNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> moving(101, 1.0);
    const struct {
        const char* what;
        std::vector<double> values;
        double dt, from, to;
        std::size_t samples; // all of them 0
    } cases[] = {
        {"no samples: the run ended at once", {}, 0.01, 0.0, 1.0, 48000},
        {"an all-zero curve", std::vector<double>(101, 0.0), 0.01, 0.0, 1.0, 48000},
        {"values that are no numbers", std::vector<double>(101, nan), 0.01, 0.0, 1.0, 48000},
        {"infinite values", std::vector<double>(101, inf), 0.01, 0.0, 1.0, 48000},
        {"values beyond every range", {-1e308, 1e308, -1e308}, 0.5, 0.0, 1.0, 48000},
        {"a part shown after the run's end", std::vector<double>(101, 0.5), 0.01, 5.0, 6.0, 48000},
        {"a time step of 0", moving, 0.0, 0.0, 1.0, 0},
        {"a negative time step", moving, -0.01, 0.0, 1.0, 0},
        {"a time step that is no number", moving, nan, 0.0, 1.0, 0},
        {"an end before the start", moving, 0.01, 1.0, 0.5, 0},
        {"a span of no length", moving, 0.01, 0.5, 0.5, 0},
        {"a start that is no number", moving, 0.01, nan, 1.0, 0},
        {"an infinite end", moving, 0.01, 0.0, inf, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> velocities(c.values.size(), 1.0);
        const CurveSignal signal = SonifySeries(c.values, velocities, c.dt, c.from, c.to);
        EXPECT_EQ(signal.samples.size(), c.samples);
        EXPECT_EQ(std::count(signal.samples.begin(), signal.samples.end(), 0),
                  static_cast<std::ptrdiff_t>(signal.samples.size()));
    }

    // A value that is no number amid a swing: silent about it, heard on both sides.
    Series series = SeriesOf(2.0, 0.001, [](double t) { return std::cos(2 * std::numbers::pi * t); });
    std::fill(series.values.begin() + 900, series.values.begin() + 1100, nan);
    const CurveSignal signal = SonifySeries(series.values, series.velocities, 0.001, 0.0, 2.0);
    EXPECT_GT(LargestMagnitudeBetween(signal, 0.5, 0.85), 0.9 * CurveSoundAmplitude);
    EXPECT_EQ(LargestMagnitudeBetween(signal, 0.9 + CurveSoundLoudnessRamp + 0.001, 1.1), 0);
    EXPECT_GT(LargestMagnitudeBetween(signal, 1.5, 2.0), 0.5 * CurveSoundAmplitude);
    EXPECT_LE(LargestStep(signal), LargestSmoothStep());
}

class SonifyShownCurveTest : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        testing::ResetSimulationState();
    }
    void TearDown() override
    {
        testing::ResetSimulationState();
        GraphFixture::TearDown();
    }
    static void Integrate(double tMax, std::int32_t steps)
    {
        OscillatorParameters.tMax = tMax;
        OscillatorParameters.dt = tMax / steps;
        Solution.StepCount = steps;
        IntegrateSolution();
    }
};

TEST_F(SonifyShownCurveTest, ARunOfNoStepsGivesNothing)
{
    Solution.StepCount = 0;
    for (const GraphView view : {GraphView::Elongation, GraphView::Velocity, GraphView::Phase, GraphView::Energy}) {
        EXPECT_TRUE(SonifyShownCurve(GraphShown(view, {})).samples.empty());
        EXPECT_TRUE(SonifyShownCurve(GraphShown(view, {}, AxisSpan{0.0, 1.0})).samples.empty());
    }
}

TEST_F(SonifyShownCurveTest, EachViewSoundsItsSeriesOverTheTimeShown)
{
    Integrate(10.0, 1000); // the default run: x from 1, swinging down
    const struct {
        GraphView view;
        std::span<const double> series;
    } views[] = {
        {GraphView::Elongation, {Solution.x, 1001}},
        {GraphView::Velocity, CurrentVelocities()},
        {GraphView::Phase, {Solution.x, 1001}},
        {GraphView::Energy, CurrentEnergy().kinetic},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(static_cast<int>(v.view));
        const std::span<const double> series = SonifiedSeries(v.view);
        ASSERT_EQ(series.size(), 1001u);
        EXPECT_TRUE(std::equal(series.begin(), series.end(), v.series.begin()));
        const CurveSignal whole = SonifyShownCurve(GraphShown(v.view, {}));
        EXPECT_EQ(whole.samples.size(), 10 * CurveSoundRate);
        EXPECT_LE(LargestStep(whole), LargestSmoothStep());
        EXPECT_EQ(SonifyShownCurve(GraphShown(v.view, {}, AxisSpan{2.0, 4.0})).samples.size(), 2 * CurveSoundRate);
        // A part reaching beyond the run is cut at its end.
        EXPECT_EQ(SonifyShownCurve(GraphShown(v.view, {}, AxisSpan{9.0, 12.0})).samples.size(), CurveSoundRate);
    }
    // The elongation starts at its largest value: the highest pitch.
    const CurveSignal elongation = SonifyShownCurve(GraphShown(GraphView::Elongation, {}));
    EXPECT_NEAR(FrequencyBetween(elongation, 0.02, 0.07), HighestPitchHz, 0.05 * HighestPitchHz);
}

TEST_F(SonifyShownCurveTest, APartShownSpansThePitchAndTheLoudnessOfItsOwnValues)
{
    Integrate(10.0, 1000);
    // At the end of the decay the swing is small beside the start's: quiet in the whole run, loud and
    // over the whole pitch range where only that part is shown.
    const CurveSignal whole = SonifyShownCurve(GraphShown(GraphView::Elongation, {}));
    EXPECT_LT(LargestMagnitudeBetween(whole, 8.0, 10.0), 0.1 * CurveSoundAmplitude);
    const CurveSignal part = SonifyShownCurve(GraphShown(GraphView::Elongation, {}, AxisSpan{8.0, 10.0}));
    ASSERT_EQ(part.samples.size(), 2 * CurveSoundRate);
    EXPECT_GT(LargestMagnitudeBetween(part, 0.0, 2.0), 0.9 * CurveSoundAmplitude);
    double lowest = HighestPitchHz, highest = 0;
    for (double t = 0.05; t + 0.05 <= 1.95; t += 0.05) {
        const double frequency = FrequencyBetween(part, t, t + 0.05);
        lowest = std::min(lowest, frequency);
        highest = std::max(highest, frequency);
    }
    EXPECT_LT(lowest, 1.3 * LowestPitchHz);
    EXPECT_GT(highest, 0.8 * HighestPitchHz);
}

TEST_F(SonifyShownCurveTest, DryFrictionFallsSilentOnceTheMassSticks)
{
    OscillatorParameters.FrictionPower = 0; // µ·m·g: the mass stops for good within the run
    OscillatorParameters.mue = 0.1;
    Integrate(10.0, 10000);
    const std::span<const double> v = CurrentVelocities();
    // The last time the mass moved.
    std::size_t moving = v.size() - 1;
    while (moving > 0 && v[moving] == 0.0)
        --moving;
    const double stopped = static_cast<double>(moving) * OscillatorParameters.dt;
    ASSERT_LT(stopped, 9.0);
    for (const GraphView view : {GraphView::Elongation, GraphView::Velocity, GraphView::Energy}) {
        SCOPED_TRACE(static_cast<int>(view));
        const CurveSignal signal = SonifyShownCurve(GraphShown(view, {}));
        EXPECT_GT(LargestMagnitudeBetween(signal, 0.0, stopped), 0.5 * CurveSoundAmplitude);
        EXPECT_EQ(LargestMagnitudeBetween(signal, stopped + CurveSoundLoudnessRamp + 0.001, 10.0), 0);
        EXPECT_LE(LargestStep(signal), LargestSmoothStep());
    }
}

} // namespace
} // namespace pendrava
