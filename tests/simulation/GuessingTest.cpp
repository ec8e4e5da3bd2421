// The integrator's quick way (each step starting from guesses confirmed against the extended results)
// must give the very results of the plain way, bit for bit, for every pair of laws and any parameters,
// overflows included.
#include "platform/RecordingSound.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"
#include "support/SimulationState.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace pendrava {
namespace {

// Holds copies of the results rather than references, because the next run overwrites the shared
// Solution.
struct Outcome {
    std::vector<double> x;
    double v, a, xMax;
    std::size_t errorSounds;
};

Outcome Integrate(const TOscillatorParameters& parameters, std::int32_t steps, bool guessing)
{
    // The reset comes before the parameters are set, so the second run of a pair starts from the
    // same state as the first.
    testing::ResetSimulationState();
    OscillatorParameters = parameters;
    Solution.StepCount = steps;
    RecordingSoundSink sound;
    AllowGuessing(guessing);
    IntegrateSolution();
    // The switch outlives this call, so guessing is turned back on for whatever runs next.
    AllowGuessing(true);
    // Even a step count of zero or less computes one step, so at least x[0] and x[1] are copied.
    // With 3000 steps the copy holds 3001 samples.
    const std::int32_t last = std::max(steps, 1);
    return {std::vector<double>(Solution.x, Solution.x + last + 1), Solution.v, Solution.a, Solution.xMax,
            sound.messageBeeps.size()};
}

// Comparing the bits tells 0.0 from -0.0, which == would take as equal.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void ExpectSameOutcome(const TOscillatorParameters& parameters, std::int32_t steps)
{
    const Outcome plain = Integrate(parameters, steps, false);
    const Outcome quick = Integrate(parameters, steps, true);
    // The sound count shows whether a run was stopped by an overflow. It is compared first, since
    // differing stops would make the sample comparison meaningless.
    ASSERT_EQ(plain.errorSounds, quick.errorSounds);
    for (std::size_t i = 0; i < plain.x.size(); ++i)
        ASSERT_TRUE(SameBits(plain.x[i], quick.x[i])) << "sample " << i << ": " << plain.x[i] << " vs " << quick.x[i];
    EXPECT_TRUE(SameBits(plain.v, quick.v));
    EXPECT_TRUE(SameBits(plain.a, quick.a));
    EXPECT_TRUE(SameBits(plain.xMax, quick.xMax));
}

TEST(GuessingTest, TheDefaultsAndEveryPairOfLawsAtTheFullStepCount)
{
    // Friction 5 and spring 0 lie outside the table of laws, so the runs without one or both
    // forces are compared too.
    for (std::int32_t friction : {0, 1, 2, 5})
        for (std::int32_t spring : {1, 2, 3, 0}) {
            TOscillatorParameters parameters;
            parameters.FrictionPower = friction;
            parameters.ElongationPower = spring;
            parameters.dt = 0.00005;
            SCOPED_TRACE(::testing::Message() << "friction " << friction << " spring " << spring);
            ExpectSameOutcome(parameters, MaxSteps);
        }
}

TEST(GuessingTest, RandomParametersOverManyMagnitudes)
{
    // The seed is fixed so that a failing round can be repeated. All rounds draw from one
    // sequence, so a draw added anywhere changes the parameters of every later one.
    std::mt19937_64 random(20261216);
    // Magnitudes from tiny to huge, both signs, and awkward mantissas.
    const auto value = [&random](double lowExponent, double highExponent) {
        std::uniform_real_distribution<double> exponent(lowExponent, highExponent);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        const double sign = random() % 4 == 0 ? -1.0 : 1.0;
        // The exponent is floored to a whole power of ten: value(-3, 3) gives magnitudes from
        // 0.001 to just under 1000.
        return sign * mantissa(random) * std::pow(10.0, std::floor(exponent(random)));
    };
    for (int round = 0; round < 400; ++round) {
        TOscillatorParameters parameters;
        parameters.FrictionPower = static_cast<std::int32_t>(random() % 3);
        parameters.ElongationPower = static_cast<std::int32_t>(1 + random() % 3);
        // About a third of the masses are exact powers of two, from 1/16 to 16.
        parameters.m = random() % 3 == 0 ? std::ldexp(1.0, static_cast<int>(random() % 9) - 4) : value(-3, 3);
        parameters.mue = std::fabs(value(-3, 1));
        parameters.k = value(-3, 3);
        parameters.D = value(-2, 4);
        parameters.dt = std::fabs(value(-6, -1));
        // Exact zeros are mixed in on purpose, because the random magnitudes never reach them and
        // a start at rest takes its own path in the integrator.
        parameters.x0 = random() % 5 == 0 ? 0.0 : value(-4, 3);
        parameters.v0 = random() % 3 == 0 ? 0.0 : value(-4, 3);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ExpectSameOutcome(parameters, 3000);
    }
}

TEST(GuessingTest, OverflowsStopBothWaysAlike)
{
    TOscillatorParameters parameters;
    // The spring force of 10 N divided by this mass is 1E311, beyond the largest double of about
    // 1.8E308, so the first step already overflows.
    parameters.m = 1E-310;
    ExpectSameOutcome(parameters, 100);
    parameters = {};
    parameters.FrictionPower = 1;
    parameters.k = 0;
    parameters.ElongationPower = 3;
    parameters.D = -1E300;
    parameters.x0 = 1E-100;
    ExpectSameOutcome(parameters, 100);
    parameters = {};
    parameters.FrictionPower = 0;
    // The product µ·m·g would be near 1E601.
    parameters.mue = 1E300;
    parameters.m = 1E300;
    ExpectSameOutcome(parameters, 100);
    parameters = {};
    parameters.FrictionPower = 2;
    parameters.k = 1E300;
    parameters.v0 = 1E300;
    ExpectSameOutcome(parameters, 100);
}

} // namespace
} // namespace pendrava
