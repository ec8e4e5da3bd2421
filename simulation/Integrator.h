#pragma once
// Fills Solution from OscillatorParameters and Solution.StepCount with a fixed-step scheme:
//   a     = (Ff + Fs) / m
//   x[i]  = x[i-1] + v·dt + ½·a·dt²   (the quadratic term dropped when it outweighs v·dt)
//   v     = v + a·dt
// x and v are clamped to ±1000 after each step. Under dry friction the mass sticks while it is
// (nearly) at rest and the spring pulls less than twice the friction. At least one step is computed.
//
// Every formula is evaluated in extended precision and rounded to double once, when stored. A formula
// whose stored value would be beyond the double range ends the run there with the error sound; what
// was stored before stays. No error reaches the caller.

#include <cstdint>

namespace pendrava {

// The bound the scheme holds x (m) and v (m/s) to, in either direction.
constexpr double ClampLimit = 1000.0;

void IntegrateSolution();

// The last sample the latest IntegrateSolution computed: max(StepCount, 1) after a whole run; where a
// value left the range of numbers, the last one before that (the samples behind it hold 0, and tell
// nothing of the motion). 0 before the first run.
std::int32_t LastComputedSample();

struct TOscillatorParameters;
struct TSolution;

// The same scheme for a parameter set and step count of the caller's, into a record of the caller's
// (the samples 1..max(stepCount, 1) are cleared first; the rest of its buffer is left alone). Silent:
// returns false where a value left the double range, the samples behind that point holding 0.
bool IntegrateInto(const TOscillatorParameters& parameters, std::int32_t stepCount, TSolution& into);

// Whether the integrator may let each step start from guesses of the previous step's results, made in
// double arithmetic and confirmed bit for bit against the extended results (on processors with a
// fused multiply-add). The results are the same either way; it is only quicker. On by default; tests
// switch it off to compare.
void AllowGuessing(bool allowed);

} // namespace pendrava
