#include "simulation/Motion.h"

#include "simulation/ForceLaws.h"
#include "simulation/Integrator.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pendrava {

double SolutionVelocity[MaxSteps + 1];

std::span<const double> CurrentVelocities()
{
    return {SolutionVelocity, static_cast<std::size_t>(std::clamp(Solution.StepCount, 0, MaxSteps)) + 1};
}

double SpringEnergy(std::int32_t elongationPower, double D, double x)
{
    const double a = std::fabs(x);
    switch (elongationPower) {
    case 1: return D * a * a / 2;
    case 2: return D * a * a * a / 3;
    case 3: return D * (a * a) * (a * a) / 4;
    default: return 0;
    }
}

namespace {

// The friction the scheme applies over a step that starts at elongation x with velocity v: the
// law's force, nothing while the mass sticks (under dry friction: nearly at rest, and the spring
// pulling less than twice the friction).
double SchemeFriction(const TOscillatorParameters& p, double x, double v)
{
    if (p.FrictionPower == 0) {
        const double Ff = FrictionForce(0, p.mue, p.m, p.k, v, v > 0 ? 1 : -1);
        if (std::fabs(v) < 0.0001 && std::fabs(SpringForce(p.ElongationPower, p.D, x)) < 2 * std::fabs(Ff))
            return 0;
        return Ff;
    }
    return FrictionForce(p.FrictionPower, p.mue, p.m, p.k, v, v > 0 ? 1 : -1);
}

} // namespace

EnergySeries ComputeEnergy(const TOscillatorParameters& parameters, std::span<const double> x,
                           std::span<const double> v, std::int32_t steps)
{
    EnergySeries e;
    if (x.empty() || v.empty())
        return e;
    const std::size_t last = std::min({static_cast<std::size_t>(std::max(steps, 0)), x.size() - 1, v.size() - 1});
    e.steps = static_cast<std::int32_t>(last);
    e.kinetic.resize(last + 1);
    e.spring.resize(last + 1);
    e.friction.resize(last + 1);
    e.total.resize(last + 1);
    const double m = parameters.m;
    double work = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        if (i > 0)
            work -= SchemeFriction(parameters, x[i - 1], v[i - 1]) * (x[i] - x[i - 1]);
        e.kinetic[i] = 0.5 * m * v[i] * v[i];
        e.spring[i] = SpringEnergy(parameters.ElongationPower, parameters.D, x[i]);
        e.friction[i] = work;
        e.total[i] = e.kinetic[i] + e.spring[i] + work;
    }
    e.start = e.total[0];
    e.frictionTaken = e.friction[last];
    double largest = 0, drift = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        largest = std::max({largest, std::fabs(e.kinetic[i]), std::fabs(e.spring[i]), std::fabs(e.friction[i]),
                            std::fabs(e.total[i])});
        drift = std::max(drift, std::fabs(e.total[i] - e.start));
    }
    e.largest = largest;
    e.drift = e.start != 0 ? drift / e.start : 0;
    return e;
}

namespace {
std::optional<EnergySeries> currentEnergy;
std::uint64_t currentRunNumber = 0;
} // namespace

void ForgetCurrentEnergy()
{
    currentEnergy.reset();
    ++currentRunNumber;
}

std::uint64_t CurrentRunNumber() { return currentRunNumber; }

const EnergySeries& CurrentEnergy()
{
    if (!currentEnergy) {
        const std::int32_t computed = std::clamp(LastComputedSample(), 0, std::clamp(Solution.StepCount, 0, MaxSteps));
        currentEnergy = ComputeEnergy(OscillatorParameters, {Solution.x, static_cast<std::size_t>(computed) + 1},
                                      {SolutionVelocity, static_cast<std::size_t>(computed) + 1}, computed);
    }
    return *currentEnergy;
}

} // namespace pendrava
