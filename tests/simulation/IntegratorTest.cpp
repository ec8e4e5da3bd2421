/*
 * Runs IntegrateSolution on chosen parameters and compares samples, final velocity and
 * acceleration with values worked out by hand. Input and output both pass through the globals
 * OscillatorParameters and Solution, so the fixture resets them first and a test sets its
 * parameters before calling Run. Beyond the plain motion, the tests pin down the limits: clamping
 * of elongation and velocity, sticking under dry friction, step counts outside the usual range,
 * clearing of old samples, and runs ended by an overflow. Rounding and the default parameters are
 * checked at the end.
 */
#include "platform/RecordingSound.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"
#include "support/SimulationState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pendrava {
namespace {

class IntegratorTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetSimulationState(); }

    // Runs with the given step count and the current parameters.
    static void Run(std::int32_t steps)
    {
        // Sets the count directly, without the intake's limit, so it must not exceed MaxSteps.
        // Each call starts again from x0 and v0 instead of continuing the last run.
        Solution.StepCount = steps;
        IntegrateSolution();
    }

    RecordingSoundSink sound;
};

TEST_F(IntegratorTest, DefaultRunDropsTheQuadraticTermAtRest)
{
    Run(3);
    EXPECT_EQ(Solution.x[0], 1.0);
    // At rest only the quadratic term would move the mass; it is dropped, so x[1] repeats x[0].
    EXPECT_EQ(Solution.x[1], 1.0);
    EXPECT_DOUBLE_EQ(Solution.x[2], 0.998505);
    // Step 3 enters with v = -0.199 and x = 0.998505, so a = 0.199 - 9.98505 = -9.78605 and x3 =
    // 0.998505 - 0.00199 - 0.0004893025.
    EXPECT_NEAR(Solution.x[3], 0.9960256975, 5e-11);
    EXPECT_TRUE(sound.messageBeeps.empty());
}

TEST_F(IntegratorTest, VelocityAfterEachOfTheFirstSteps)
{
    Run(1);
    EXPECT_DOUBLE_EQ(Solution.v, -0.1);
    EXPECT_DOUBLE_EQ(Solution.a, -10.0);
    // Step 2 has a = 0.1 - 10 = -9.9, so v = -0.1 - 0.099.
    Run(2);
    EXPECT_DOUBLE_EQ(Solution.v, -0.199);
}

TEST_F(IntegratorTest, DefaultRunOfAThousandStepsStaysBoundedAndFillsXMax)
{
    Run(1000);
    double largest = 0;
    for (int i = 0; i <= 1000; ++i)
        largest = std::max(largest, std::fabs(Solution.x[i]));
    EXPECT_EQ(Solution.xMax, largest);
    EXPECT_EQ(Solution.xMax, 1.0);
    // The count is the index of the last sample, not the number of samples: 1000 steps fill x[0]
    // to x[1000], and x[1001] stays clear.
    EXPECT_NE(Solution.x[1000], 0.0);
    EXPECT_EQ(Solution.x[1001], 0.0);
}

TEST_F(IntegratorTest, DryFrictionMovesWhenTheSpringOutpullsTwiceTheFriction)
{
    // Friction is 0.1·1·9.81 = 0.981 N, and the spring's 10 N exceed twice that, so the mass
    // starts. At v = 0 friction already acts against the coming motion: a = -10 + 0.981 = -9.019.
    OscillatorParameters.FrictionPower = 0;
    Run(2);
    EXPECT_EQ(Solution.x[1], 1.0);
    EXPECT_DOUBLE_EQ(Solution.x[2], 0.99864715);
    Run(1);
    EXPECT_DOUBLE_EQ(Solution.a, -9.019);
    EXPECT_DOUBLE_EQ(Solution.v, -0.09019);
}

TEST_F(IntegratorTest, DryFrictionHoldsTheMassForGood)
{
    OscillatorParameters.FrictionPower = 0;
    OscillatorParameters.x0 = 0.1; // spring 1 N against twice 0.981 N
    Run(1000);
    for (int i = 0; i <= 1000; ++i)
        ASSERT_EQ(Solution.x[i], 0.1) << i;
    EXPECT_EQ(Solution.v, 0.0);
    EXPECT_EQ(Solution.xMax, 0.1);
}

// First step of each pair of laws, worked out by hand with m 1, k 1, D 10, dt 0.01 and v0 1, so that
// the quadratic term stays: x1 = x0 + v0·dt + ½·a·dt², v1 = v0 + a·dt.
struct LawCase {
    const char* name;
    std::int32_t friction;
    std::int32_t spring;
    double x0;
    double a;
};

class LawTest : public IntegratorTest, public ::testing::WithParamInterface<LawCase> {};

// For Dry_Linear a is -20.981, so x1 = 2 + 0.01 - 0.00104905 = 2.00895095 and v1 = 1 - 0.20981 =
// 0.79019. With v0 = 1 the mass is not at rest, so the sticking rule stays out of the way.
TEST_P(LawTest, FirstStep)
{
    const LawCase& c = GetParam();
    OscillatorParameters.FrictionPower = c.friction;
    OscillatorParameters.ElongationPower = c.spring;
    OscillatorParameters.x0 = c.x0;
    OscillatorParameters.v0 = 1.0;
    Run(1);
    EXPECT_DOUBLE_EQ(Solution.a, c.a);
    EXPECT_DOUBLE_EQ(Solution.x[1], c.x0 + 0.01 + 0.5 * c.a * 0.0001);
    EXPECT_DOUBLE_EQ(Solution.v, 1.0 + c.a * 0.01);
}

INSTANTIATE_TEST_SUITE_P(AllLaws, LawTest,
                         ::testing::Values(
                             // dry friction opposes v > 0 with µ·m·g = 0.981
                             LawCase{"Dry_Linear", 0, 1, 2.0, -0.981 - 20},
                             LawCase{"Dry_Square", 0, 2, -2.0, -0.981 + 40},
                             LawCase{"Dry_Cube", 0, 3, 2.0, -0.981 - 80}, LawCase{"Linear_Linear", 1, 1, 2.0, -1 - 20},
                             LawCase{"Linear_Square", 1, 2, -2.0, -1 + 40}, LawCase{"Linear_Cube", 1, 3, -2.0, -1 + 80},
                             LawCase{"Square_Linear", 2, 1, 2.0, -1 - 20}, LawCase{"Square_Square", 2, 2, 2.0, -1 - 40},
                             LawCase{"Square_Cube", 2, 3, 2.0, -1 - 80},
                             // codes outside their ranges give no force at all
                             LawCase{"UnknownFriction", 7, 1, 2.0, -20}, LawCase{"UnknownSpring", 1, -4, 2.0, -1},
                             LawCase{"NeitherLaw", -1, 0, 2.0, 0}),
                         [](const ::testing::TestParamInfo<LawCase>& info) { return std::string(info.param.name); });

TEST_F(IntegratorTest, ElongationIsClampedButNotTheInitialValue)
{
    OscillatorParameters.x0 = 5000;
    Run(1);
    EXPECT_EQ(Solution.x[0], 5000.0);
    // xMax includes the unclamped x[0], so it can exceed the 1000 that limits the later samples.
    EXPECT_EQ(Solution.xMax, 5000.0);
    EXPECT_EQ(Solution.x[1], 1000.0);
}

TEST_F(IntegratorTest, VelocityIsClampedAfterTheStep)
{
    OscillatorParameters.v0 = 5000;
    Run(1);
    // The position still uses the unclamped v0: a = -5000 - 10 = -5010 and x1 = 1 + 50 - 0.2505.
    // The new velocity 4949.9 is clamped afterwards.
    EXPECT_DOUBLE_EQ(Solution.x[1], 50.7495);
    EXPECT_EQ(Solution.v, 1000.0);
    OscillatorParameters.v0 = -5000;
    Run(1);
    EXPECT_EQ(Solution.v, -1000.0);
}

TEST_F(IntegratorTest, AtLeastOneStepIsComputed)
{
    for (std::int32_t steps : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        Run(5); // leaves samples behind that the preparation must clear
        ASSERT_NE(Solution.x[2], 0.0);
        OscillatorParameters.v0 = 1.0;
        OscillatorParameters.x0 = 0.0;
        Run(steps);
        EXPECT_DOUBLE_EQ(Solution.x[1], 0.00995) << steps; // 0.01 - ½·1·0.01²
        // Zero here shows both that a second step was not computed and that the sample left by
        // Run(5) was cleared.
        EXPECT_EQ(Solution.x[2], 0.0) << steps;
        EXPECT_DOUBLE_EQ(Solution.xMax, 0.00995) << steps;
    }
}

TEST_F(IntegratorTest, TheLastSlotIsWrittenOnlyByAFullRun)
{
    // A marker in the last slot: preparing a shorter run does not clear x[MaxSteps], so code
    // reading that slot must first check that the run was a full one.
    Solution.x[MaxSteps] = 42;
    Run(MaxSteps - 1);
    EXPECT_EQ(Solution.x[MaxSteps], 42.0);
    EXPECT_NE(Solution.x[MaxSteps - 1], 0.0);
    Run(MaxSteps);
    EXPECT_NE(Solution.x[MaxSteps], 42.0);
    EXPECT_LE(std::fabs(Solution.x[MaxSteps]), 1.0);
}

TEST_F(IntegratorTest, ASmallerRunClearsTheSamplesOfALargerOne)
{
    Run(1000);
    Run(10);
    // The loop stops before x[MaxSteps], which a shorter run leaves as it was.
    for (int i = 11; i < MaxSteps; ++i)
        ASSERT_EQ(Solution.x[i], 0.0) << i;
}

TEST_F(IntegratorTest, RestStaysAtZero)
{
    OscillatorParameters.x0 = 0;
    Run(1000);
    for (int i = 0; i <= 1000; ++i)
        ASSERT_EQ(Solution.x[i], 0.0);
    EXPECT_EQ(Solution.xMax, 0.0);
}

TEST_F(IntegratorTest, OverflowOfTheAccelerationEndsTheRunWithTheErrorSound)
{
    // The spring's -10 N divided by this mass exceeds the largest double, so step 1 already fails.
    // StepCount keeps the requested 1000 although x[0] is the single computed sample.
    OscillatorParameters.m = 1E-310;
    Run(1000);
    EXPECT_EQ(sound.messageBeeps, std::vector<unsigned>{MB_ICONERROR});
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_EQ(Solution.x[0], 1.0);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_EQ(Solution.x[i], 0.0) << i;
    EXPECT_EQ(Solution.xMax, 1.0);
    EXPECT_EQ(Solution.StepCount, 1000);
    EXPECT_EQ(Solution.v, 0.0); // v and a keep their last stored values
    EXPECT_EQ(Solution.a, 0.0);
}

TEST_F(IntegratorTest, OverflowInTheFirstStepKeepsTheUnclampedInitialVelocity)
{
    // -k·v·|v| of v0 = 1E300 overflows before anything of step 1 is stored.
    OscillatorParameters.FrictionPower = 2;
    // Velocities are clamped after a step, not on entry, so v0 reaches the friction law at full
    // size and v² would be 1E600.
    OscillatorParameters.v0 = 1E300;
    Run(1000);
    EXPECT_EQ(sound.messageBeeps, std::vector<unsigned>{MB_ICONERROR});
    EXPECT_EQ(Solution.x[1], 0.0);
    EXPECT_EQ(Solution.v, 1E300);
}

TEST_F(IntegratorTest, OverflowInALaterStepKeepsTheSamplesBefore)
{
    // x grows without friction under a cubic spring with a huge negative constant: x1 = x0, then
    // the force -D·x³ of the clamped elongation overflows.
    OscillatorParameters.FrictionPower = 1;
    OscillatorParameters.k = 0;
    OscillatorParameters.ElongationPower = 3;
    OscillatorParameters.D = -1E300;
    OscillatorParameters.x0 = 1E-100;
    // The first force is 1E300·1E-300 = 1 N, so v1 = 0.01 and x2 is about 0.00015. The next force
    // is so large that x3 is clamped to 1000, and 1E300·1000³ = 1E309 then overflows in step 4.
    Run(100);
    ASSERT_EQ(sound.messageBeeps.size(), 1u);
    // Finds the end of the computed samples by their value, which works because x0 is not zero and
    // the motion leads away from zero.
    int firstZero = 1;
    while (firstZero <= 100 && Solution.x[firstZero] != 0)
        ++firstZero;
    ASSERT_GT(firstZero, 1);
    ASSERT_LE(firstZero, 100);
    double largest = 0;
    for (int i = 0; i < firstZero; ++i)
        largest = std::max(largest, std::fabs(Solution.x[i]));
    EXPECT_EQ(Solution.xMax, largest);
    for (int i = firstZero; i <= 100; ++i)
        ASSERT_EQ(Solution.x[i], 0.0) << i;
    EXPECT_TRUE(std::isfinite(Solution.v));
    EXPECT_TRUE(std::isfinite(Solution.a));
}

TEST_F(IntegratorTest, ExtremeParametersNeverLeaveAnInfinity)
{
    const double big = std::numeric_limits<double>::max();
    const double values[] = {0.0, -0.0, 1E-310, -1E-310, 1E-300, 1.0, -1.0, 1E300, -1E300, big, -big};
    for (std::int32_t friction : {0, 1, 2})
        for (std::int32_t spring : {1, 2, 3})
            for (double value : values) {
                testing::ResetSimulationState();
                OscillatorParameters.FrictionPower = friction;
                OscillatorParameters.ElongationPower = spring;
                // Both zeros are replaced, since -0.0 == 0 holds; the intake repairs a zero mass
                // before the integrator sees it.
                OscillatorParameters.m = value == 0 ? 1.0 : value;
                OscillatorParameters.k = value;
                OscillatorParameters.mue = value;
                OscillatorParameters.D = value;
                OscillatorParameters.dt = value;
                OscillatorParameters.x0 = value;
                OscillatorParameters.v0 = -value;
                Run(50);
                for (int i = 0; i <= 50; ++i)
                    ASSERT_TRUE(std::isfinite(Solution.x[i])) << friction << spring << value;
                ASSERT_TRUE(std::isfinite(Solution.xMax));
            }
}

TEST(RoundToIntTest, HalvesAwayFromZeroWithinThe32BitRange)
{
    // Adding 0.5 and truncating would turn 0.49999999999999994 into 1, because the sum rounds up
    // to 1.0. Values outside the 32-bit range, infinity included, end at the nearer limit. The
    // lowest one is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.5, -1},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {-0.0, 0},
        {1000.5, 1001},
        {1e10, 2147483647},
        {-1e10, -2147483647 - 1},
        {2147483646.5, 2147483647},
        {-2147483648.4, -2147483647 - 1},
        {std::numeric_limits<double>::max(), 2147483647},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(DefaultParametersTest, RestoreTheTenValuesAndLeaveTheSamples)
{
    testing::ResetSimulationState();
    OscillatorParameters = {2, 3, 4, 5, 6, 7, 8, 9, 0, 3};
    // A marker sample: restoring the defaults must leave the last run's samples in place.
    Solution.x[5] = 0.25;
    SetDefaultParameters();
    const TOscillatorParameters& P = OscillatorParameters;
    EXPECT_EQ(P.m, 1.0);
    EXPECT_EQ(P.mue, 0.1);
    EXPECT_EQ(P.k, 1.0);
    EXPECT_EQ(P.D, 10.0);
    EXPECT_EQ(P.tMax, 10.0);
    EXPECT_EQ(P.dt, 0.01);
    EXPECT_EQ(P.x0, 1.0);
    EXPECT_EQ(P.v0, 0.0);
    EXPECT_EQ(P.FrictionPower, 1);
    EXPECT_EQ(P.ElongationPower, 1);
    EXPECT_EQ(Solution.x[5], 0.25);
}

} // namespace
} // namespace pendrava
