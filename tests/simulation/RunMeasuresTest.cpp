// Zero crossings, period and logarithmic decrement measured on sampled curves whose values are known.
#include "simulation/RunMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace pendrava {
namespace {

// x(t) = e^(-beta·t)·cos(omega·t), sampled at t = i·dt for i = 0..n.
std::vector<double> DampedCosine(double omega, double beta, double dt, int n)
{
    std::vector<double> x;
    for (int i = 0; i <= n; ++i)
        x.push_back(std::exp(-beta * i * dt) * std::cos(omega * i * dt));
    return x;
}

// The measures as their definition reads, one sample after the other: the measurement looks at
// blocks of samples at once and must give the same numbers, bit for bit.
OscillationMeasures MeasuredSampleBySample(const std::vector<double>& x, double dt)
{
    std::vector<double> crossings, peaks;
    double peak = 0;
    std::size_t lastNonzero = 0;
    bool haveNonzero = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] == 0)
            continue;
        if (haveNonzero && (x[i] > 0) != (x[lastNonzero] > 0)) {
            const double before = x[lastNonzero];
            crossings.push_back(static_cast<double>(lastNonzero) +
                                static_cast<double>(i - lastNonzero) * (before / (before - x[i])));
            peaks.push_back(peak);
            peak = 0;
        }
        peak = std::max(peak, std::fabs(x[i]));
        lastNonzero = i;
        haveNonzero = true;
    }
    OscillationMeasures m;
    m.ZeroCrossings = static_cast<std::int32_t>(crossings.size());
    if (crossings.size() >= 3) {
        double swings = 0, decrements = 0;
        for (std::size_t j = 0; j + 2 < crossings.size(); ++j) {
            swings += crossings[j + 2] - crossings[j];
            decrements += std::log(peaks[j] / peaks[j + 2]);
        }
        m.Period = swings / static_cast<double>(crossings.size() - 2) * dt;
        m.LogarithmicDecrement = decrements / static_cast<double>(peaks.size() - 2);
    }
    return m;
}

// Equal, or both not a number.
bool Same(const std::optional<double>& a, const std::optional<double>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b || (std::isnan(*a) && std::isnan(*b));
}

TEST(MeasureOscillation, BlocksOfSamplesMeasureAsSampleBySample)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each curve with a disturbance put at positions around the edges of the blocks looked at
    // together (the measurement's blocks are 32 samples; any size up to 64 meets these edges).
    const std::vector<double> slow = DampedCosine(std::sqrt(10.0), 0.05, 0.01, 1000);
    std::vector<double> alternating; // an unstable scheme: the sign changes at every step
    for (int i = 0; i <= 300; ++i)
        alternating.push_back((i % 2 ? -1.0 : 1.0) * (1 + 0.01 * i));
    const struct {
        const char* what;
        double value; // put into the curve at the position
    } disturbances[] = {
        {"a zero", 0.0},         {"minus zero", -0.0},     {"not a number", nan},
        {"plus infinity", inf},  {"minus infinity", -inf}, {"a small opposite sample", -1e-300},
        {"a large sample", 1e3},
    };
    const std::size_t positions[] = {0, 1, 30, 31, 32, 33, 63, 64, 65, 95, 96, 127, 128, 500, 999, 1000};
    for (const std::vector<double>* curve : std::initializer_list<const std::vector<double>*>{&slow, &alternating})
        for (const auto& disturbance : disturbances)
            for (const std::size_t at : positions) {
                if (at >= curve->size())
                    continue;
                SCOPED_TRACE(testing::Message() << disturbance.what << " at " << at << " of " << curve->size());
                std::vector<double> x = *curve;
                x[at] = disturbance.value;
                // And a run of zeros after it, across a block's edge.
                for (std::size_t z = at + 2; z < std::min(x.size(), at + 40); ++z)
                    if (disturbance.value == 0)
                        x[z] = 0;
                const OscillationMeasures expected = MeasuredSampleBySample(x, 0.01);
                const OscillationMeasures m = MeasureOscillation(x, 0.01);
                EXPECT_EQ(m.ZeroCrossings, expected.ZeroCrossings);
                EXPECT_TRUE(Same(m.Period, expected.Period));
                EXPECT_TRUE(Same(m.LogarithmicDecrement, expected.LogarithmicDecrement));
            }
}

TEST(MeasureOscillation, PeriodAndDecrementOfSampledCurves)
{
    const struct {
        double omega, beta, dt;
        int n;
        int crossings;
    } cases[] = {
        {2 * std::numbers::pi, 0.0, 0.001, 5000, 10}, // T = 1, undamped
        {std::sqrt(10.0), 0.005, 0.01, 1000, 10},     // the lightly damped default spring
        {3.0, 0.4, 0.0005, 20000, 10},                // strongly damped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.omega);
        const OscillationMeasures m = MeasureOscillation(DampedCosine(c.omega, c.beta, c.dt, c.n), c.dt);
        const double period = 2 * std::numbers::pi / c.omega;
        EXPECT_EQ(m.ZeroCrossings, c.crossings);
        ASSERT_TRUE(m.Period.has_value());
        EXPECT_NEAR(*m.Period, period, 1e-4 * period);
        ASSERT_TRUE(m.LogarithmicDecrement.has_value());
        // The largest sample of a half-swing lies within dt of its peak.
        EXPECT_NEAR(*m.LogarithmicDecrement, c.beta * period, 2e-3 + 1e-2 * c.beta * period);
    }
}

TEST(MeasureOscillation, CrossingsBetweenNonzeroSamplesOfOppositeSign)
{
    // Zeros between two samples belong to neither side; the line from 2 to -2 over three steps
    // meets zero at the middle.
    const OscillationMeasures m = MeasureOscillation(std::vector<double>{0, 0, 2, 0, 0, -2, 1, 0, 1, -1, 3}, 0.5);
    EXPECT_EQ(m.ZeroCrossings, 4); // 2 → -2 at 3.5, -2 → 1 at 5 2/3, 1 → -1 at 8.5, -1 → 3 at 9.25
    ASSERT_TRUE(m.Period.has_value());
    EXPECT_DOUBLE_EQ(*m.Period, ((8.5 - 3.5) + (9.25 - (5.0 + 2.0 / 3.0))) / 2 * 0.5);
    // Half-swings ending at a crossing: 2, 2, 1, 1; one period apart: ln(2/1) twice.
    ASSERT_TRUE(m.LogarithmicDecrement.has_value());
    EXPECT_DOUBLE_EQ(*m.LogarithmicDecrement, std::log(2.0));
}

TEST(MeasureOscillation, FewerThanThreeCrossingsGiveNoPeriod)
{
    const std::vector<std::vector<double>> runs = {{},      {1},        {0, 0, 0},        {1, 0.5, 0.25},
                                                   {1, -1}, {1, -1, 1}, {-1, 0, 1, 0, -1}};
    for (const std::vector<double>& x : runs) {
        const OscillationMeasures m = MeasureOscillation(x, 0.01);
        EXPECT_LE(m.ZeroCrossings, 2);
        EXPECT_FALSE(m.Period.has_value());
        EXPECT_FALSE(m.LogarithmicDecrement.has_value());
    }
}

} // namespace
} // namespace pendrava
