// Zero crossings, period and logarithmic decrement measured on sampled curves whose values are known.
#include "simulation/RunMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
