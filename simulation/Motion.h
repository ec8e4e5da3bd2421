#pragma once
// The run's motion beside its elongation: the velocity the integrator carried from sample to sample,
// and the energies of the motion (kinetic, in the spring, and what friction has taken) that the
// graph's energy view draws. Kept beside Solution; Solution itself is not changed for them.
#include "simulation/Oscillator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pendrava {

// The integrator's running velocity at each sample of the last IntegrateSolution, in m/s: v[0] = v0,
// v[i] the velocity after step i, clamped as the scheme clamps it. 0 behind the last computed sample.
// Process-wide, static storage, written by IntegrateSolution alone.
extern double SolutionVelocity[MaxSteps + 1];

// The velocities of the last IntegrateSolution, v[0..max(StepCount, 0)], as its record holds them.
std::span<const double> CurrentVelocities();

// The energy a spring of the given law (ElongationPower 1, 2, 3) holds at elongation x, in J:
// D·x²/2, D·|x|³/3, D·x⁴/4. 0 for any other law.
double SpringEnergy(std::int32_t elongationPower, double D, double x);

// The energies of a run at each sample i = 0..steps, in J.
struct EnergySeries {
    std::vector<double> kinetic;  // ½·m·v[i]²
    std::vector<double> spring;   // SpringEnergy(x[i])
    std::vector<double> friction; // the work friction has done against the motion up to sample i
    std::vector<double> total;    // kinetic + spring + friction
    double start = 0;             // total[0], the energy the motion starts with
    double largest = 0;           // the largest value of all four series (the scale of their plot)
    double frictionTaken = 0;     // friction[steps]
    // The largest |total[i] - start| over the series, as a share of start (0 where start is 0): for
    // the exact motion the total stays at the start, so this is the scheme's drift from it.
    double drift = 0;
    std::int32_t steps = 0; // the last sample of the series
};

// The energies of the samples x[0..steps] and v[0..steps] under the parameters. The work of friction
// is summed step by step as the scheme applies the force: over step i the friction of the velocity
// entering it (v[i - 1]) along the step x[i] - x[i - 1], nothing while the mass sticks. Non-finite
// values stay non-finite in the sums; nothing throws.
EnergySeries ComputeEnergy(const TOscillatorParameters& parameters, std::span<const double> x,
                           std::span<const double> v, std::int32_t steps);

// The same into a series of the caller's, reusing its storage.
void ComputeEnergyInto(EnergySeries& into, const TOscillatorParameters& parameters, std::span<const double> x,
                       std::span<const double> v, std::int32_t steps);

// The energies of the current run (Solution, SolutionVelocity, OscillatorParameters, its computed
// samples), computed the first time they are asked for after each IntegrateSolution and kept until
// the next one.
const EnergySeries& CurrentEnergy();

// Drops the kept energies of the current run, so that CurrentEnergy computes them anew: each
// IntegrateSolution does, as must whoever writes Solution or SolutionVelocity otherwise.
void ForgetCurrentEnergy();

// Counts the calls of ForgetCurrentEnergy: a new number for each run, so that what is derived from the
// current run's samples can be kept until the next one.
std::uint64_t CurrentRunNumber();

} // namespace pendrava
