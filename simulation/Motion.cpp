#include "simulation/Motion.h"

#include "simulation/Integrator.h"
#include "simulation/SchemeForces.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <system_error>

namespace pendrava {

namespace scheme {

// The energy a spring of the law holds at elongation x, in double arithmetic.
template <int ElongationPower>
[[gnu::always_inline]] inline double SpringEnergyOf(double D, double x)
{
    const double a = std::fabs(x);
    if constexpr (ElongationPower == 1)
        return D * a * a / 2;
    else if constexpr (ElongationPower == 2)
        return D * a * a * a / 3;
    else if constexpr (ElongationPower == 3)
        return D * (a * a) * (a * a) / 4;
    else
        return 0;
}

// One step's energies: the kinetic energy of the velocity after the step, the spring's of the
// elongation after it, and the work of the friction the step applied along its way.
template <int ElongationPower>
[[gnu::always_inline]] inline void StepEnergies(double halfMass, double D, double Ff, double previousX, double x,
                                                double v, double start, double& work, double& kinetic, double& spring,
                                                double& total, double& largest, double& drift)
{
    work -= Ff * (x - previousX);
    kinetic = halfMass * v * v;
    spring = SpringEnergyOf<ElongationPower>(D, x);
    total = kinetic + spring + work;
    largest = std::max(largest, std::max(std::max(std::fabs(kinetic), std::fabs(spring)),
                                         std::max(std::fabs(work), std::fabs(total))));
    drift = std::max(drift, std::fabs(total - start));
}

} // namespace scheme

double SolutionVelocity[MaxSteps + 1];

std::span<const double> CurrentVelocities()
{
    return {SolutionVelocity, static_cast<std::size_t>(std::clamp(Solution.StepCount, 0, MaxSteps)) + 1};
}

double SpringEnergy(std::int32_t elongationPower, double D, double x)
{
    switch (elongationPower) {
    case 1: return scheme::SpringEnergyOf<1>(D, x);
    case 2: return scheme::SpringEnergyOf<2>(D, x);
    case 3: return scheme::SpringEnergyOf<3>(D, x);
    default: return 0;
    }
}

namespace {

using namespace scheme;

// The friction the scheme applied over the step that starts at elongation x with velocity v: the
// law's force, nothing while the mass sticks (under dry friction: nearly at rest, and the spring
// pulling less than twice the friction, decided as the integrator decides it). dry: the dry
// friction's magnitude as the integrator rounds it.
// The integrator's test |v| < 0.0001 in extended precision, for a double: against the double nearest
// to the extended 0.0001, with <= where that double lies below it.
const double restLimit = static_cast<double>(0.0001L);
const bool restLimitBelow = static_cast<long double>(restLimit) < 0.0001L;

[[gnu::always_inline]] inline bool NearlyAtRest(double v)
{
    const double speed = std::fabs(v);
    return restLimitBelow ? speed <= restLimit : speed < restLimit;
}

template <int FrictionPower, int ElongationPower>
[[gnu::always_inline]] inline double SchemeFriction(const TOscillatorParameters& p, double dry, double x, double v)
{
    if constexpr (FrictionPower == 0) {
        const double Ff = v > 0 ? -dry : dry;
        double Fs = 0;
        if (NearlyAtRest(v) && SpringForce<ElongationPower>(p.D, x, Fs) && std::fabs(Fs) < 2 * std::fabs(Ff))
            return 0;
        return Ff;
    } else if constexpr (FrictionPower == 1) {
        return -p.k * v; // one rounding, as in extended precision
    } else if constexpr (FrictionPower == 2) {
        return std::fabs(v) * (-p.k * v);
    } else {
        return 0;
    }
}

// One pass over the samples for a pair of laws, with the very arithmetic of the integrator's.
template <int FrictionPower, int ElongationPower>
void FillEnergy(const TOscillatorParameters& p, const double* x, const double* v, std::size_t last, EnergySeries& e)
{
    const double halfMass = 0.5 * p.m;
    double dry = 0;
    if (!FrictionForce<0>(p.mue, p.m, p.k, 0, dry))
        dry = std::numeric_limits<double>::infinity();
    double* const kinetic = e.kinetic.data();
    double* const spring = e.spring.data();
    double* const friction = e.friction.data();
    double* const total = e.total.data();
    kinetic[0] = halfMass * v[0] * v[0];
    spring[0] = SpringEnergyOf<ElongationPower>(p.D, x[0]);
    friction[0] = 0;
    total[0] = kinetic[0] + spring[0] + 0.0;
    const double start = total[0];
    double work = 0, drift = 0;
    double largest = std::max(std::max(std::fabs(kinetic[0]), std::fabs(spring[0])), std::fabs(total[0]));
    for (std::size_t i = 1; i <= last; ++i) {
        const double Ff = SchemeFriction<FrictionPower, ElongationPower>(p, dry, x[i - 1], v[i - 1]);
        StepEnergies<ElongationPower>(halfMass, p.D, Ff, x[i - 1], x[i], v[i], start, work, kinetic[i], spring[i],
                                      total[i], largest, drift);
        friction[i] = work;
    }
    e.largest = largest;
    e.drift = drift;
}

using EnergyFiller = void (*)(const TOscillatorParameters&, const double*, const double*, std::size_t, EnergySeries&);

template <int FrictionPower>
EnergyFiller FillerForSpring(std::int32_t elongationPower)
{
    switch (elongationPower) {
    case 1: return &FillEnergy<FrictionPower, 1>;
    case 2: return &FillEnergy<FrictionPower, 2>;
    case 3: return &FillEnergy<FrictionPower, 3>;
    default: return &FillEnergy<FrictionPower, NoLaw>;
    }
}

EnergyFiller FillerFor(std::int32_t frictionPower, std::int32_t elongationPower)
{
    switch (frictionPower) {
    case 0: return FillerForSpring<0>(elongationPower);
    case 1: return FillerForSpring<1>(elongationPower);
    case 2: return FillerForSpring<2>(elongationPower);
    default: return FillerForSpring<NoLaw>(elongationPower);
    }
}

// The drift as a share of the starting energy; a non-finite energy anywhere makes the largest value
// and the drift infinite (a maximum passes a NaN by).
void Conclude(EnergySeries& e)
{
    e.start = e.total[0];
    e.frictionTaken = e.friction[static_cast<std::size_t>(e.steps)];
    if (!std::isfinite(e.frictionTaken) || !std::isfinite(e.total[static_cast<std::size_t>(e.steps)]) ||
        !std::isfinite(e.start))
        e.largest = e.drift = std::numeric_limits<double>::infinity();
    e.drift = e.start != 0 ? e.drift / e.start : 0;
}

} // namespace

void ComputeEnergyInto(EnergySeries& e, const TOscillatorParameters& parameters, std::span<const double> x,
                       std::span<const double> v, std::int32_t steps)
{
    e.steps = 0;
    e.start = e.largest = e.frictionTaken = e.drift = 0;
    if (x.empty() || v.empty()) {
        e.kinetic.clear();
        e.spring.clear();
        e.friction.clear();
        e.total.clear();
        return;
    }
    const std::size_t last = std::min({static_cast<std::size_t>(std::max(steps, 0)), x.size() - 1, v.size() - 1});
    e.steps = static_cast<std::int32_t>(last);
    // Every element is written below: growing the vectors is all their sizes ask.
    for (std::vector<double>* series : {&e.kinetic, &e.spring, &e.friction, &e.total})
        series->resize(last + 1);
    FillerFor(parameters.FrictionPower, parameters.ElongationPower)(parameters, x.data(), v.data(), last, e);
    Conclude(e);
}

EnergySeries ComputeEnergy(const TOscillatorParameters& parameters, std::span<const double> x,
                           std::span<const double> v, std::int32_t steps)
{
    EnergySeries e;
    ComputeEnergyInto(e, parameters, x, v, steps);
    return e;
}

namespace {
// Kept from run to run, so that the next run's series reuse the storage.
EnergySeries currentEnergy;
bool currentEnergyValid = false;
std::uint64_t currentRunNumber = 0;
// The computation under way on a thread of its own, if any; only the thread that started it waits
// for it.
std::future<void> pendingEnergy;

// The samples of the current run its energies are computed from, and under which parameters: taken
// on the thread that calls, since the intake may change the parameters and the step count before the
// next integration (the samples themselves change only after ForgetCurrentEnergy).
std::int32_t CurrentComputedSteps()
{
    return std::clamp(LastComputedSample(), 0, std::clamp(Solution.StepCount, 0, MaxSteps));
}

void ComputeCurrentEnergy(const TOscillatorParameters& parameters, std::int32_t computed)
{
    ComputeEnergyInto(currentEnergy, parameters, {Solution.x, static_cast<std::size_t>(computed) + 1},
                      {SolutionVelocity, static_cast<std::size_t>(computed) + 1}, computed);
}

void AwaitPendingEnergy()
{
    if (pendingEnergy.valid()) {
        pendingEnergy.get();
        currentEnergyValid = true;
    }
}
} // namespace

void ForgetCurrentEnergy()
{
    AwaitPendingEnergy();
    currentEnergyValid = false;
    ++currentRunNumber;
}

std::uint64_t CurrentRunNumber() { return currentRunNumber; }

void PrepareCurrentEnergy()
{
    if (currentEnergyValid || pendingEnergy.valid())
        return;
    try {
        pendingEnergy = std::async(std::launch::async, ComputeCurrentEnergy, OscillatorParameters,
                                   CurrentComputedSteps());
    } catch (const std::system_error&) {
        // No thread to be had: CurrentEnergy computes them when asked.
    }
}

const EnergySeries& CurrentEnergy()
{
    AwaitPendingEnergy();
    if (!currentEnergyValid) {
        ComputeCurrentEnergy(OscillatorParameters, CurrentComputedSteps());
        currentEnergyValid = true;
    }
    return currentEnergy;
}

} // namespace pendrava
