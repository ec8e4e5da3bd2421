#include "simulation/AccuracyEstimate.h"

#include "simulation/ForceLaws.h"
#include "simulation/Integrator.h"

#include <boost/numeric/odeint/stepper/generation.hpp>
#include <boost/numeric/odeint/stepper/runge_kutta_dopri5.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace pendrava {

namespace {

namespace odeint = boost::numeric::odeint;

using State = std::array<double, 2>; // x, v

// The reference's tolerances: the scheme's deviations worth telling start near 1e-3 of the largest
// elongation, so one ten-millionth of that leaves the reference's own error out of every figure.
constexpr double RelativeTolerance = 1e-10;
// The most steps the reference takes for one span; a motion that needs more (far stiffer or longer
// than any step count the scheme may take could follow) has no estimate.
constexpr long ReferenceStepBudget = 400000;

double SpringForce(const TOscillatorParameters& p, double x)
{
    return pendrava::SpringForce(p.ElongationPower, p.D, x);
}

// Under dry friction the force opposes the direction of motion, +1 or -1, which stays the same from
// one turning point to the next.
double FrictionForce(const TOscillatorParameters& p, double v, int direction)
{
    return pendrava::FrictionForce(p.FrictionPower, p.mue, p.m, p.k, v, direction);
}

bool Finite(const State& s) { return std::isfinite(s[0]) && std::isfinite(s[1]); }

int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

} // namespace

bool SampleAccurateMotion(const TOscillatorParameters& p, double step, std::int32_t count, double* samples,
                          MotionExtent* extent)
{
    const auto passed = [extent](double x, double v) {
        if (extent) {
            extent->LargestElongation = std::max(extent->LargestElongation, std::fabs(x));
            extent->LargestSpeed = std::max(extent->LargestSpeed, std::fabs(v));
        }
    };
    if (extent)
        *extent = {};
    passed(p.x0, p.v0);
    if (!(step > 0) || count < 0 || !std::isfinite(p.m) || p.m == 0)
        return false;
    samples[0] = p.x0;
    if (count == 0)
        return true;

    const bool dry = p.FrictionPower == 0;
    const double dryFriction = std::fabs(p.mue * p.m * StandardGravity);
    // The mass sticks while it is at rest and the spring pulls less than twice the friction.
    const auto sticks = [&](double x) { return std::fabs(SpringForce(p, x)) < 2 * dryFriction; };

    State state{p.x0, p.v0};
    int direction = 0;
    bool stuck = false;
    if (dry) {
        if (std::fabs(p.v0) < 0.0001 && sticks(p.x0))
            stuck = true;
        else
            direction = p.v0 != 0 ? Sign(p.v0) : Sign(SpringForce(p, p.x0));
        if (direction == 0)
            stuck = true;
    }
    const auto system = [&p, &direction](const State& s, State& dsdt, double) {
        dsdt[0] = s[1];
        dsdt[1] = (FrictionForce(p, s[1], direction) + SpringForce(p, s[0])) / p.m;
    };

    const double scale = std::max({std::fabs(p.x0), std::fabs(p.v0) * step, 1e-290});
    auto stepper = odeint::make_dense_output(RelativeTolerance * scale, RelativeTolerance,
                                             odeint::runge_kutta_dopri5<State>());
    const double end = static_cast<double>(count) * step;
    stepper.initialize(state, 0.0, std::min(step, end / 16));

    std::int32_t next = 1;
    long steps = 0;
    State at{};
    while (next <= count) {
        if (stuck) {
            std::fill(samples + next, samples + count + 1, state[0]);
            return true;
        }
        if (++steps > ReferenceStepBudget)
            return false;
        const auto [from, to] = stepper.do_step(system);
        if (!Finite(stepper.current_state()) || !(to > from))
            return false;
        double segmentEnd = to;
        const bool turned = dry && stepper.current_state()[1] * direction <= 0;
        if (!turned && to <= end)
            passed(stepper.current_state()[0], stepper.current_state()[1]);
        if (turned) {
            // Where the velocity comes to zero, found on the step's dense output.
            double lo = from, hi = to;
            for (int i = 0; i < 200 && hi - lo > 1e-15 * std::fabs(hi); ++i) {
                const double mid = lo + (hi - lo) / 2;
                stepper.calc_state(mid, at);
                (at[1] * direction > 0 ? lo : hi) = mid;
            }
            segmentEnd = hi;
        }
        for (; next <= count && static_cast<double>(next) * step <= segmentEnd; ++next) {
            stepper.calc_state(static_cast<double>(next) * step, at);
            samples[next] = at[0];
            passed(at[0], at[1]);
        }
        if (turned) {
            stepper.calc_state(segmentEnd, at);
            passed(at[0], 0.0);
            state = {at[0], 0.0};
            if (sticks(state[0])) {
                stuck = true;
            } else {
                direction = Sign(SpringForce(p, state[0]));
                stepper.initialize(state, segmentEnd, stepper.current_time_step());
            }
        }
    }
    return true;
}

double NiceStep(int mantissa, int exponent)
{
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

double NextNiceStepAbove(double step)
{
    int exponent = static_cast<int>(std::floor(std::log10(step))) - 1;
    for (;; ++exponent)
        for (int mantissa : {1, 2, 5})
            if (const double nice = NiceStep(mantissa, exponent); nice > step)
                return nice;
}

double NextNiceStepBelow(double step)
{
    int exponent = static_cast<int>(std::floor(std::log10(step))) + 1;
    for (;; --exponent)
        for (int mantissa : {5, 2, 1})
            if (const double nice = NiceStep(mantissa, exponent); nice < step)
                return nice;
}

namespace {

// One comparison of the scheme with the accurate solution at a time step.
struct Comparison {
    bool available = false;
    double deviation = 0, largest = 0, relative = 0;
    bool unstable = false;
    // Known also where the reference gave up after it had passed the clamp.
    bool clamped = false;
    bool Good() const { return available && !unstable && relative <= GoodRelativeDeviation; }
};

class Comparer {
public:
    explicit Comparer(const TOscillatorParameters& parameters)
        : parameters_(parameters), run_(std::make_unique<TSolution>()), reference_(MaxSteps + 1)
    {
    }

    Comparison Compare(double dt, std::int32_t stepCount)
    {
        Comparison c;
        TOscillatorParameters p = parameters_;
        p.dt = dt;
        const std::int32_t last = std::clamp(stepCount, 1, MaxSteps);
        const bool inRange = IntegrateInto(p, stepCount, *run_);
        MotionExtent extent;
        const bool sampled = SampleAccurateMotion(p, dt, last, reference_.data(), &extent);
        c.clamped = extent.LargestElongation > ClampLimit || extent.LargestSpeed > ClampLimit;
        if (!sampled)
            return c;
        double runLargest = 0;
        for (std::int32_t i = 0; i <= last; ++i) {
            c.deviation = std::max(c.deviation, std::fabs(run_->x[i] - reference_[i]));
            c.largest = std::max(c.largest, std::fabs(reference_[i]));
            runLargest = std::max(runLargest, std::fabs(run_->x[i]));
        }
        c.available = true;
        c.relative = c.largest > 0 ? c.deviation / c.largest : c.deviation > 0 ? HUGE_VAL : 0;
        c.unstable = !inRange || runLargest > 2 * c.largest;
        return c;
    }

    // The step count the intake would take for tMax at this step.
    std::int32_t StepsFor(double dt) const { return RoundToInt(parameters_.tMax / dt); }

private:
    TOscillatorParameters parameters_;
    std::unique_ptr<TSolution> run_;
    std::vector<double> reference_;
};

struct Abandoned {};

template <typename Good, typename Allowed>
void SearchLargestGoodStep(AccuracyEstimate& estimate, bool ownGood, Good good, Allowed allowed, double dt, double tMax)
{
    if (ownGood) {
        // Coarser steps as long as they stay good; the run's own step rounded down to a nice one
        // is good if the run's is.
        double best = NextNiceStepBelow(dt * (1 + 1e-12));
        for (double step = NextNiceStepAbove(best); step <= tMax && good(step); step = NextNiceStepAbove(step))
            best = step;
        // Only a run step just above the finest one can have no nice step at or below it that the
        // intake lets through; the run's own step is good then.
        estimate.LargestGoodStep = allowed(best) ? best : dt;
        return;
    }
    for (double step = NextNiceStepBelow(dt * (1 - 1e-12)); allowed(step); step = NextNiceStepBelow(step))
        if (good(step)) {
            estimate.LargestGoodStep = step;
            break;
        }
}

} // namespace

AccuracyEstimate EstimateAccuracy(const TOscillatorParameters& parameters, std::int32_t stepCount,
                                  const std::function<bool()>& abandoned)
{
    AccuracyEstimate estimate;
    const double dt = parameters.dt;
    const double tMax = parameters.tMax;
    if (!(dt > 0) || !std::isfinite(dt) || !(tMax > 0) || !std::isfinite(tMax))
        return estimate;

    Comparer comparer(parameters);
    const Comparison own = comparer.Compare(dt, stepCount);
    estimate.Clamped = own.clamped;
    if (!own.available)
        return estimate;
    estimate.Available = true;
    estimate.Deviation = own.deviation;
    estimate.LargestElongation = own.largest;
    estimate.RelativeDeviation = own.relative;
    // Where the motion goes beyond the clamp, the scheme's curve is cut off at every time step: its
    // deviation is the clamp's, whether or not the scheme's swings also grow, and no step is better.
    estimate.Unstable = own.unstable && !own.clamped;
    if (own.clamped)
        return estimate;

    // The finest step the intake lets through for tMax, and the coarsest that still makes one step.
    const double finest = tMax / MaxSteps;
    const auto allowed = [&](double step) { return step >= finest && comparer.StepsFor(step) <= MaxSteps; };
    const auto good = [&](double step) {
        if (abandoned && abandoned())
            throw Abandoned{};
        return comparer.Compare(step, comparer.StepsFor(step)).Good();
    };

    try {
        SearchLargestGoodStep(estimate, own.Good(), good, allowed, dt, tMax);
    } catch (const Abandoned&) {
        estimate.Available = false;
    }
    return estimate;
}

} // namespace pendrava
