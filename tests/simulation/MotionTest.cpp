// The motion beside the elongation: the velocities the integrator carried, and the energies of the
// run, whose total stays at the starting energy as far as the scheme follows the motion.
#include "simulation/AccuracyEstimate.h"
#include "simulation/ForceLaws.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/RunRecord.h"
#include "support/SimulationState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace pendrava {
namespace {

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetSimulationState(); }
    void TearDown() override { testing::ResetSimulationState(); }

    static void Run(std::int32_t steps)
    {
        Solution.StepCount = steps;
        IntegrateSolution();
    }
};

TEST_F(MotionTest, TheVelocitiesAreTheSchemesOwnAtEverySample)
{
    // Each sample follows from the previous one as the scheme writes it: x[i] = x[i-1] + v[i-1]·dt +
    // ½·a·dt² and v[i] = v[i-1] + a·dt, with a of the previous sample's x and v. Velocities taken from
    // differences of x would miss the quadratic term by ½·a·dt.
    for (const std::int32_t friction : {0, 1, 2}) {
        for (const std::int32_t spring : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "friction " << friction << ", spring " << spring);
            testing::ResetSimulationState();
            OscillatorParameters.FrictionPower = friction;
            OscillatorParameters.ElongationPower = spring;
            OscillatorParameters.v0 = -0.5;
            Run(1000);
            const TOscillatorParameters& p = OscillatorParameters;
            const std::span<const double> v = CurrentVelocities();
            ASSERT_EQ(v.size(), 1001u);
            EXPECT_EQ(v[0], -0.5);
            double worst = 0;
            for (std::size_t i = 1; i < v.size(); ++i) {
                const double x = Solution.x[i - 1];
                double Ff = FrictionForce(friction, p.mue, p.m, p.k, v[i - 1], v[i - 1] > 0 ? 1 : -1);
                double Fs = SpringForce(spring, p.D, x);
                double entering = v[i - 1];
                if (friction == 0 && std::fabs(entering) < 0.0001 && std::fabs(Fs) < 2 * std::fabs(Ff))
                    Ff = Fs = entering = 0; // the mass sticks
                const double a = (Ff + Fs) / p.m;
                worst = std::max(worst, std::fabs(v[i] - (entering + a * p.dt)));
            }
            EXPECT_LT(worst, 1e-12);
            EXPECT_EQ(Solution.v, v.back()); // the running velocity ends where the last sample's is
        }
    }
}

TEST_F(MotionTest, AShorterRunLeavesNoVelocitiesOfTheLongerBehindIt)
{
    Run(2000);
    ASSERT_NE(SolutionVelocity[1500], 0.0);
    OscillatorParameters.v0 = 2;
    Run(1000);
    EXPECT_EQ(SolutionVelocity[0], 2.0);
    for (std::int32_t i = 1001; i <= 2000; ++i)
        ASSERT_EQ(SolutionVelocity[i], 0.0) << i;
    const RunRecord run = RecordRun();
    EXPECT_EQ(run.velocities.data(), SolutionVelocity);
    EXPECT_EQ(run.velocities.size(), run.samples.size());

    // A run that ends early leaves zeros behind its last sample, as the samples are.
    Run(3000);
    OscillatorParameters.m = 1e-310; // the first step's acceleration leaves the range of numbers
    Run(1000);
    ASSERT_EQ(LastComputedSample(), 0);
    for (std::int32_t i = 1; i <= 3000; ++i)
        ASSERT_EQ(SolutionVelocity[i], 0.0) << i;
}

TEST_F(MotionTest, TheSpringsEnergyForEachLaw)
{
    const struct {
        std::int32_t law;
        double x, energy;
    } cases[] = {
        {1, 0.5, 10 * 0.25 / 2},
        {1, -0.5, 10 * 0.25 / 2},
        {2, -0.5, 10 * 0.125 / 3},
        {3, -0.5, 10 * 0.0625 / 4},
        {4, 0.5, 0},
        {0, 0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SpringEnergy(c.law, 10, c.x), c.energy) << c.law << " " << c.x;
}

TEST_F(MotionTest, TheEnergiesAddUpAndFrictionTakesWhatItDoes)
{
    // Two steps by hand: friction F = -k·v at the entering velocity along each step's way.
    TOscillatorParameters p;
    p.m = 2;
    p.k = 0.5;
    p.D = 4;
    const double x[] = {1.0, 0.9, 0.7};
    const double v[] = {0.0, -1.0, -1.5};
    const EnergySeries e = ComputeEnergy(p, x, v, 2);
    ASSERT_EQ(e.total.size(), 3u);
    EXPECT_DOUBLE_EQ(e.start, 4 * 1.0 / 2);
    EXPECT_DOUBLE_EQ(e.kinetic[2], 0.5 * 2 * 2.25);
    EXPECT_DOUBLE_EQ(e.spring[1], 4 * 0.81 / 2);
    EXPECT_DOUBLE_EQ(e.friction[1], 0.0);                 // entering at rest
    EXPECT_DOUBLE_EQ(e.friction[2], -(0.5 * 1.0) * -0.2); // 0.5 N against a way of 0.2 m
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(e.total[i], e.kinetic[i] + e.spring[i] + e.friction[i]);
    EXPECT_DOUBLE_EQ(e.frictionTaken, e.friction[2]);
    EXPECT_EQ(e.steps, 2);
    EXPECT_DOUBLE_EQ(e.largest, std::max({e.kinetic[2], e.total[0], e.total[1], e.total[2]}));

    // A series asked beyond its samples ends with them; none at all gives nothing.
    EXPECT_EQ(ComputeEnergy(p, x, v, 9).steps, 2);
    EXPECT_TRUE(ComputeEnergy(p, {}, v, 2).total.empty());
}

TEST_F(MotionTest, DryFrictionTakesNothingWhileTheMassSticks)
{
    OscillatorParameters.FrictionPower = 0;
    OscillatorParameters.mue = 0.5;
    OscillatorParameters.x0 = 0.1; // the spring pulls 1 N, less than twice the friction's 4.9 N
    Run(1000);
    const EnergySeries& e = CurrentEnergy();
    EXPECT_EQ(e.frictionTaken, 0.0);
    EXPECT_DOUBLE_EQ(e.total.back(), e.start);
    EXPECT_EQ(e.drift, 0.0);
}

TEST_F(MotionTest, TheCurrentEnergiesAreThoseOfTheRunsSamples)
{
    // The energies of the current run, kept once computed, are those of a pass over its samples,
    // for every pair of laws, a mass that sticks and laws without a code included.
    for (const std::int32_t friction : {0, 1, 2, 7}) {
        for (const std::int32_t spring : {1, 2, 3, 0}) {
            SCOPED_TRACE(::testing::Message() << "friction " << friction << ", spring " << spring);
            testing::ResetSimulationState();
            OscillatorParameters.FrictionPower = friction;
            OscillatorParameters.ElongationPower = spring;
            OscillatorParameters.mue = 0.3;
            OscillatorParameters.v0 = 0.7;
            Run(3000);
            const EnergySeries kept = CurrentEnergy(); // a copy
            const EnergySeries computed = ComputeEnergy(OscillatorParameters, {Solution.x, 3001},
                                                        {SolutionVelocity, 3001}, 3000);
            ASSERT_EQ(kept.steps, 3000);
            ASSERT_EQ(computed.steps, 3000);
            EXPECT_EQ(kept.kinetic, computed.kinetic);
            EXPECT_EQ(kept.spring, computed.spring);
            EXPECT_EQ(kept.friction, computed.friction);
            EXPECT_EQ(kept.total, computed.total);
            EXPECT_EQ(kept.largest, computed.largest);
            EXPECT_EQ(kept.drift, computed.drift);
            EXPECT_EQ(kept.start, computed.start);
            EXPECT_EQ(kept.frictionTaken, computed.frictionTaken);
            if (friction <= 2)
                EXPECT_GT(kept.frictionTaken, 0);
            else
                EXPECT_EQ(kept.frictionTaken, 0);
        }
    }
}

TEST_F(MotionTest, TheCurrentEnergiesAreComputedOncePerRun)
{
    Run(1000);
    const EnergySeries* first = &CurrentEnergy();
    const double start = first->start;
    EXPECT_EQ(&CurrentEnergy(), first);
    EXPECT_EQ(CurrentEnergy().steps, 1000);
    OscillatorParameters.x0 = 2;
    Run(500);
    EXPECT_EQ(CurrentEnergy().steps, 500);
    EXPECT_DOUBLE_EQ(CurrentEnergy().start, 4 * start);
}

// The total drifts from the starting energy as far as the scheme strays from the motion: for a run the
// estimate calls good, within the share of the energy its stated deviation amounts to; for one it
// calls unstable, far beyond the starting energy.
TEST_F(MotionTest, TheTotalKeepsToTheStartingEnergyAsFarAsTheEstimateSays)
{
    const struct {
        const char* name;
        std::int32_t friction, spring;
        double k, D, dt, tMax;
        bool unstable;
    } cases[] = {
        {"the defaults", 1, 1, 1.0, 10, 0.01, 10, false},
        {"quadratic friction, cubic spring", 2, 3, 0.3, 10, 0.001, 10, false},
        {"dry friction", 0, 1, 1.0, 10, 0.001, 10, false},
        {"a stiff spring, a coarse step", 1, 1, 0.1, 1000, 0.07, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ResetSimulationState();
        TOscillatorParameters& p = OscillatorParameters;
        p.FrictionPower = c.friction;
        p.ElongationPower = c.spring;
        p.k = c.k;
        p.D = c.D;
        p.dt = c.dt;
        p.tMax = c.tMax;
        Run(static_cast<std::int32_t>(std::lround(c.tMax / c.dt)));
        const AccuracyEstimate estimate = EstimateAccuracy(p, Solution.StepCount);
        ASSERT_TRUE(estimate.Available);
        ASSERT_EQ(estimate.Unstable, c.unstable);
        const EnergySeries& e = CurrentEnergy();
        ASSERT_GT(e.start, 0);
        if (c.unstable) {
            EXPECT_GT(e.drift, 1.0);
            continue;
        }
        ASSERT_FALSE(estimate.NeedsWarning());
        // An elongation off by δ at an amplitude A moves the spring's energy by about (1+n)·δ/A of it
        // for a spring of power n; the velocity is off by as much, relative to its own largest value.
        const double allowed = 2 * (1 + c.spring) * estimate.RelativeDeviation;
        EXPECT_LE(e.drift, allowed) << "drift " << e.drift << ", relative deviation " << estimate.RelativeDeviation;
        // and not so loose that it could not fail: the scheme does drift.
        EXPECT_GT(e.drift, 0);
    }
}

TEST_F(MotionTest, AnOverflowingRunGivesNonFiniteEnergiesWithoutThrowing)
{
    const double huge = std::numeric_limits<double>::max();
    TOscillatorParameters p;
    const double x[] = {huge, -huge};
    const double v[] = {huge, huge};
    const EnergySeries e = ComputeEnergy(p, x, v, 1);
    EXPECT_FALSE(std::isfinite(e.total[1]));
    EXPECT_FALSE(std::isfinite(e.largest));
}

} // namespace
} // namespace pendrava
