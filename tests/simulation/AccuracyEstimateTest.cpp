// The accuracy estimate against closed forms of the motion where they exist (the damped harmonic
// oscillator, the undamped cubic spring, dry friction's turning points) and against a second,
// independent accurate method elsewhere.
#include "simulation/AccuracyEstimate.h"
#include "simulation/ExactMeasures.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"

#include <iterator>
#include "support/SimulationState.h"

#include <boost/math/special_functions/jacobi_elliptic.hpp>
#include <boost/numeric/odeint/integrate/integrate_const.hpp>
#include <boost/numeric/odeint/stepper/generation.hpp>
#include <boost/numeric/odeint/stepper/runge_kutta_fehlberg78.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace pendrava {
namespace {

using Motion = std::function<double(double t)>;

TOscillatorParameters Parameters(int friction, int spring, double m, double k, double D, double dt, double x0 = 1,
                                 double v0 = 0, double tMax = 10)
{
    TOscillatorParameters p;
    p.FrictionPower = friction;
    p.ElongationPower = spring;
    p.m = m;
    p.k = k;
    p.mue = k;
    p.D = D;
    p.dt = dt;
    p.x0 = x0;
    p.v0 = v0;
    p.tMax = tMax;
    return p;
}

std::int32_t StepsFor(const TOscillatorParameters& p) { return RoundToInt(p.tMax / p.dt); }

// m·x'' = -k·x' - D·x in closed form, for every kind of damping.
Motion DampedHarmonic(const TOscillatorParameters& p)
{
    const double delta = p.k / (2 * p.m), w0sq = p.D / p.m, x0 = p.x0, v0 = p.v0;
    const double disc = w0sq - delta * delta;
    if (disc > 0) {
        const double w = std::sqrt(disc);
        return [=](double t) {
            return std::exp(-delta * t) * (x0 * std::cos(w * t) + (v0 + delta * x0) / w * std::sin(w * t));
        };
    }
    if (disc == 0)
        return [=](double t) { return std::exp(-delta * t) * (x0 + (v0 + delta * x0) * t); };
    const double r = std::sqrt(-disc), r1 = -delta + r, r2 = -delta - r;
    const double c2 = (v0 - r1 * x0) / (r2 - r1), c1 = x0 - c2;
    return [=](double t) { return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t); };
}

// m·x'' = -D·x³ from rest at x0: x0·cn(x0·√(D/m)·t) with the modulus 1/√2.
Motion UndampedCubic(const TOscillatorParameters& p)
{
    const double w = p.x0 * std::sqrt(p.D / p.m), x0 = p.x0;
    return [=](double t) { return x0 * boost::math::jacobi_cn(1 / std::numbers::sqrt2, w * t); };
}

// A second accurate method for the smooth laws, of another family (Fehlberg 7(8)), sampled at t = i·dt.
Motion IndependentReference(const TOscillatorParameters& p)
{
    namespace odeint = boost::numeric::odeint;
    using State = std::array<double, 2>;
    const auto system = [p](const State& s, State& d, double) {
        const double v = s[1], x = s[0];
        const double friction = p.FrictionPower == 1 ? -p.k * v : -p.k * v * std::fabs(v);
        const double spring = p.ElongationPower == 1   ? -p.D * x
                              : p.ElongationPower == 2 ? -p.D * x * std::fabs(x)
                                                       : -p.D * x * x * x;
        d[0] = v;
        d[1] = (friction + spring) / p.m;
    };
    auto samples = std::make_shared<std::vector<double>>();
    State s{p.x0, p.v0};
    const int n = std::max(StepsFor(p), 1);
    odeint::integrate_const(odeint::make_controlled(1e-13, 1e-13, odeint::runge_kutta_fehlberg78<State>()), system, s,
                            0.0, n * p.dt + p.dt / 2, p.dt,
                            [samples](const State& at, double) { samples->push_back(at[0]); });
    const double dt = p.dt;
    return [samples, dt](double t) { return samples->at(static_cast<std::size_t>(std::lround(t / dt))); };
}

struct RealDeviation {
    double deviation = 0, largest = 0;
    double Relative() const { return deviation / largest; }
};

// The scheme's samples at the parameters' step against the motion.
RealDeviation DeviationOfScheme(const TOscillatorParameters& p, const Motion& motion)
{
    auto run = std::make_unique<TSolution>();
    const std::int32_t steps = StepsFor(p);
    IntegrateInto(p, steps, *run);
    RealDeviation real;
    for (std::int32_t i = 0; i <= std::max(steps, 1); ++i) {
        const double exact = motion(i * p.dt);
        real.deviation = std::max(real.deviation, std::fabs(run->x[i] - exact));
        real.largest = std::max(real.largest, std::fabs(exact));
    }
    return real;
}

// The targets: the estimate within a factor of 2 of the real deviation where that exceeds 0.1 % of the
// largest elongation, below 0.2 % elsewhere; the suggested step keeps the real deviation within 1.5 %,
// and four times that step exceeds 1 %.
void CheckTargets(const TOscillatorParameters& p, const std::function<Motion(const TOscillatorParameters&)>& motionAt)
{
    const AccuracyEstimate estimate = EstimateAccuracy(p, StepsFor(p));
    ASSERT_TRUE(estimate.Available);
    const RealDeviation real = DeviationOfScheme(p, motionAt(p));
    if (real.Relative() > 0.001) {
        EXPECT_GT(estimate.Deviation, real.deviation / 2);
        EXPECT_LT(estimate.Deviation, real.deviation * 2);
    } else {
        EXPECT_LT(estimate.RelativeDeviation, 0.002);
    }
    EXPECT_NEAR(estimate.LargestElongation, real.largest, 1e-6 * real.largest);
    EXPECT_FALSE(estimate.Unstable);

    ASSERT_TRUE(estimate.LargestGoodStep.has_value());
    TOscillatorParameters good = p;
    good.dt = *estimate.LargestGoodStep;
    EXPECT_LE(DeviationOfScheme(good, motionAt(good)).Relative(), 0.015) << "step " << good.dt;
    TOscillatorParameters coarse = p;
    coarse.dt = 4 * *estimate.LargestGoodStep;
    if (coarse.dt < p.tMax) {
        EXPECT_GT(DeviationOfScheme(coarse, motionAt(coarse)).Relative(), 0.01) << "step " << coarse.dt;
    }
}

TEST(AccuracyEstimate, DampedHarmonicOscillatorAgainstItsClosedForm)
{
    const TOscillatorParameters cases[] = {
        Parameters(1, 1, 1, 1, 10, 0.01),                   // the defaults
        Parameters(1, 1, 1, 0, 10, 0.001),                  // undamped, a fine step
        Parameters(1, 1, 2, 0.5, 50, 0.002, 0.2, 3),        // lightly damped, with a push
        Parameters(1, 1, 1, 2 * std::sqrt(10.0), 10, 0.05), // critically damped
        Parameters(1, 1, 0.5, 40, 0.2, 0.02, 1, 0, 20),     // strongly overdamped (no longer the issue's
                                                            // growing case: D and k swapped)
        Parameters(1, 1, 3, 0.3, 2, 0.1, -0.5, 0.4, 60),    // slow, coarse step
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(::testing::Message() << "m " << p.m << " k " << p.k << " D " << p.D << " dt " << p.dt);
        CheckTargets(p, DampedHarmonic);
    }
}

TEST(AccuracyEstimate, UndampedCubicSpringAgainstItsClosedForm)
{
    // Half a swing: without friction the scheme gains energy at every step, and a longer span needs
    // steps finer than 200 000 can make.
    for (double dt : {0.01, 0.001}) {
        SCOPED_TRACE(dt);
        CheckTargets(Parameters(1, 3, 1, 0, 10, dt, 1.5, 0, 2.5), UndampedCubic);
    }
}

TEST(AccuracyEstimate, EverySmoothLawPairAgainstAnIndependentMethod)
{
    for (int friction : {1, 2})
        for (int spring : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "friction " << friction << " spring " << spring);
            CheckTargets(Parameters(friction, spring, 1, 0.8, 10, 0.01, 1, 0.5), IndependentReference);
        }
}

TEST(AccuracyEstimate, TheDefaultRunIsTwoPercentOff)
{
    const TOscillatorParameters p = Parameters(1, 1, 1, 1, 10, 0.01);
    const AccuracyEstimate estimate = EstimateAccuracy(p, StepsFor(p));
    ASSERT_TRUE(estimate.Available);
    EXPECT_NEAR(estimate.RelativeDeviation, 0.021, 0.001);
    EXPECT_FALSE(estimate.Unstable);
    EXPECT_FALSE(estimate.NeedsWarning());
    // Half the step is still 1.05 % off; a short decimal the field takes exactly.
    ASSERT_TRUE(estimate.LargestGoodStep.has_value());
    EXPECT_EQ(*estimate.LargestGoodStep, 0.002);
}

// clang-format off
TEST(AccuracyEstimate, RunsThatAreNumericsNotPhysicsAreRecognised)
{
    const struct {
        TOscillatorParameters p;
        bool unstable;
    } cases[] = {
        // Each step multiplies the velocity by 1 - k·Δt/m = -2: a zig-zag up to the clamp.
        {Parameters(1, 1, 1, 300, 1, 0.01), true},
        // The swings grow to 11 m where they should die away.
        {Parameters(1, 1, 0.5, 0.2, 40, 0.02), true},
        // Too coarse but not growing: the curve is far off all the same.
        {Parameters(1, 1, 1, 1, 10, 0.05), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "k " << c.p.k << " D " << c.p.D << " dt " << c.p.dt);
        const AccuracyEstimate estimate = EstimateAccuracy(c.p, StepsFor(c.p));
        ASSERT_TRUE(estimate.Available);
        EXPECT_EQ(estimate.Unstable, c.unstable);
        EXPECT_TRUE(estimate.NeedsWarning());
        EXPECT_GT(estimate.RelativeDeviation, 0.1);
        ASSERT_TRUE(estimate.LargestGoodStep.has_value());
        EXPECT_LT(*estimate.LargestGoodStep, c.p.dt);
        const TOscillatorParameters suggested = [&] { auto q = c.p; q.dt = *estimate.LargestGoodStep; return q; }();
        EXPECT_LE(DeviationOfScheme(suggested, DampedHarmonic(suggested)).Relative(), 0.015);
    }
}
// clang-format on

TEST(AccuracyEstimate, NoSuggestionWhereTheGoodStepNeedsTooManySteps)
{
    // A stiff spring over a long span: five hundred swings need far finer steps than 200 000 allow.
    const TOscillatorParameters p = Parameters(1, 1, 1, 0.1, 1000, 0.005, 1, 0, 100);
    const AccuracyEstimate estimate = EstimateAccuracy(p, StepsFor(p));
    ASSERT_TRUE(estimate.Available);
    EXPECT_TRUE(estimate.NeedsWarning());
    EXPECT_FALSE(estimate.LargestGoodStep.has_value());
}

TEST(AccuracyEstimate, AMotionBeyondTheClampIsToldAsSuchAndNoStepIsSuggested)
{
    const struct {
        TOscillatorParameters p;
        bool available, clamped;
    } cases[] = {
        // Started at 2000 m/s: the scheme holds the velocity at 1000 m/s after the first step.
        {Parameters(1, 1, 1, 0, 10, 0.01, 0, 2000, 1), true, true},
        // Within ±10 m, but swinging through the middle at 2236 m/s: the deviation is the clamp's at
        // the coarsest step and at the finest alike.
        {Parameters(1, 3, 1, 1, 1000, 0.01, 10, 0, 1), true, true},
        {Parameters(1, 3, 1, 1, 1000, 5e-6, 10, 0, 1), true, true},
        // Far beyond the clamp from the start.
        {Parameters(1, 1, 1, 1, 10, 0.01, 1, 1e300), true, true},
        {Parameters(1, 1, 1, 1, 10, 0.01, -1000.5, 0), true, true},
        // Growing without bound: the accurate solution leaves the range of numbers, but it has passed
        // the clamp long before.
        {Parameters(1, 1, -1, 1, 1e6, 0.01), false, true},
        // The scheme's zig-zag reaches the clamp, the motion stays within 1 m: a finer step helps.
        {Parameters(1, 1, 1, 300, 1, 0.01), true, false},
        // At 1000 m and at rest, then back towards the middle at less than 1000 m/s.
        {Parameters(1, 1, 1, 0, 0.5, 0.01, 1000, 0, 1), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "spring " << c.p.ElongationPower << " m " << c.p.m << " k " << c.p.k << " D " << c.p.D << " dt "
                     << c.p.dt << " x0 " << c.p.x0 << " v0 " << c.p.v0);
        const AccuracyEstimate estimate = EstimateAccuracy(c.p, StepsFor(c.p));
        EXPECT_EQ(estimate.Available, c.available);
        EXPECT_EQ(estimate.Clamped, c.clamped);
        if (c.clamped) {
            EXPECT_TRUE(estimate.NeedsWarning());
            EXPECT_FALSE(estimate.Unstable);
            EXPECT_FALSE(estimate.LargestGoodStep.has_value());
        } else {
            EXPECT_TRUE(estimate.LargestGoodStep.has_value());
        }
    }
}

TEST(AccuracyEstimate, DegenerateRunsHaveNoEstimateOrNoDeviation)
{
    // At rest: nothing moves, nothing deviates.
    const TOscillatorParameters rest = Parameters(1, 1, 1, 1, 10, 0.01, 0, 0);
    const AccuracyEstimate still = EstimateAccuracy(rest, StepsFor(rest));
    ASSERT_TRUE(still.Available);
    EXPECT_EQ(still.Deviation, 0);
    EXPECT_EQ(still.RelativeDeviation, 0);
    EXPECT_FALSE(still.NeedsWarning());
    // No positive step or span, a motion beyond the range of numbers, one too stiff to follow.
    for (const TOscillatorParameters& p :
         {Parameters(1, 1, 1, 1, 10, -0.01), Parameters(1, 1, 1, 1, 10, 0.01, 1, 0, -5),
          Parameters(1, 1, -1, 1, 1e6, 0.01), Parameters(1, 1, 1e-310, 1, 10, 0.01)}) {
        SCOPED_TRACE(::testing::Message() << "m " << p.m << " D " << p.D << " dt " << p.dt << " tMax " << p.tMax);
        EXPECT_FALSE(EstimateAccuracy(p, StepsFor(p)).Available);
    }
}

TEST(AccurateMotion, DryFrictionTurnsAndSticksAsTheModelSays)
{
    // µ·g = 0.981 against a spring of 10 N/m: each half-swing takes π/√10 s and loses 2·0.0981 m of
    // amplitude: 1, -0.8038, 0.6076, -0.4114, 0.2152, then -0.019, where the spring (0.19 N) pulls less
    // than twice the friction and the mass stays.
    const TOscillatorParameters p = Parameters(0, 1, 1, 0.1, 10, 0.01);
    const double halfSwing = std::numbers::pi / std::sqrt(10.0);
    const double step = halfSwing / 100;
    std::vector<double> x(1001);
    ASSERT_TRUE(SampleAccurateMotion(p, step, 1000, x.data()));
    const double turningPoints[] = {1, -0.8038, 0.6076, -0.4114, 0.2152, -0.019, -0.019, -0.019};
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(x[100 * j], turningPoints[j], 1e-8) << "turning point " << j;
    EXPECT_EQ(x[1000], x[600]);

    // Held from the start: every sample is x0, and so are the scheme's.
    const TOscillatorParameters held = Parameters(0, 1, 1, 0.1, 10, 0.01, 0.1);
    const AccuracyEstimate estimate = EstimateAccuracy(held, StepsFor(held));
    ASSERT_TRUE(estimate.Available);
    EXPECT_EQ(estimate.Deviation, 0);
    // Moving: the scheme's turning points against the model's.
    const AccuracyEstimate moving = EstimateAccuracy(p, StepsFor(p));
    ASSERT_TRUE(moving.Available);
    EXPECT_LT(moving.RelativeDeviation, 0.1);
    EXPECT_FALSE(moving.Unstable);
}

TEST(AccuracyEstimate, ComparesTheVerySamplesOfTheRun)
{
    // The estimate reruns the scheme into a buffer of its own: bit for bit the window's run.
    testing::ResetSimulationState();
    OscillatorParameters = Parameters(2, 3, 0.7, 0.3, 25, 0.003, 1.2, -0.4);
    Solution.StepCount = StepsFor(OscillatorParameters);
    IntegrateSolution();
    auto own = std::make_unique<TSolution>();
    EXPECT_TRUE(IntegrateInto(OscillatorParameters, Solution.StepCount, *own));
    EXPECT_TRUE(std::equal(own->x, own->x + Solution.StepCount + 1, Solution.x));
    EXPECT_EQ(own->xMax, Solution.xMax);
    testing::ResetSimulationState();
}

TEST(NiceSteps, OneTwoFiveTimesAPowerOfTen)
{
    const struct {
        double step, above, below;
    } cases[] = {
        {0.01, 0.02, 0.005}, {0.003, 0.005, 0.002}, {1, 2, 0.5}, {7, 10, 5}, {2e-5, 5e-5, 1e-5}, {150, 200, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextNiceStepAbove(c.step), c.above) << c.step;
        EXPECT_EQ(NextNiceStepBelow(c.step), c.below) << c.step;
    }
}

TEST(ExactMeasures, DampedHarmonicOscillator)
{
    // The defaults: ω0 = √10, δ = 0.5, ωd = √9.75.
    const auto exact = ExactLinearOscillation(1, 1, 10);
    ASSERT_TRUE(exact.has_value());
    EXPECT_DOUBLE_EQ(exact->Period, 2 * std::numbers::pi / std::sqrt(9.75));
    EXPECT_NEAR(exact->LogarithmicDecrement, 1.006, 0.0005);
    EXPECT_DOUBLE_EQ(exact->DampingRatio, 0.5 / std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(DampingRatioOf(exact->LogarithmicDecrement), exact->DampingRatio);
    // Critically damped, overdamped, no spring, no mass: nothing oscillates.
    EXPECT_FALSE(ExactLinearOscillation(1, 2 * std::sqrt(10.0), 10).has_value());
    EXPECT_FALSE(ExactLinearOscillation(1, 300, 1).has_value());
    EXPECT_FALSE(ExactLinearOscillation(1, 1, 0).has_value());
    EXPECT_FALSE(ExactLinearOscillation(-1, 1, 10).has_value());
}

} // namespace
} // namespace pendrava
