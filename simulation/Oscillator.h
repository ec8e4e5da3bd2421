#pragma once
// The problem and its answer: a mass m on a spring, slowed by friction, obeying
//     m·a = Ff(v) + Fs(x)
// with one of three friction laws (FrictionPower 0: dry friction µ·m·g, 1: -k·v, 2: -k·v·|v|)
// and one of three spring laws (ElongationPower 1: -D·x, 2: -D·x·|x|, 3: -D·x³).
#include <cstdint>
#include <limits>

namespace pendrava {

struct TOscillatorParameters {
    double m = 1.0;                   // mass, kg
    double mue = 0.1;                 // coefficient of dry friction; friction law 0 only
    double k = 1.0;                   // friction constant, shared by friction laws 1 and 2
    double D = 10.0;                  // spring constant, shared by all spring laws
    double tMax = 10.0;               // simulated time span, s
    double dt = 0.01;                 // time step, s
    double x0 = 1.0;                  // elongation at t = 0, m
    double v0 = 0.0;                  // velocity at t = 0, m/s
    std::int32_t FrictionPower = 1;   // 0..2; a settings file may bring any value
    std::int32_t ElongationPower = 1; // 1..3; likewise
};

// The most integration steps of one run.
constexpr std::int32_t MaxSteps = 200000;

struct TSolution {
    double x[MaxSteps + 1]; // sample i belongs to t = i·dt
    std::int32_t StepCount; // set by the intake; may be 0 or negative for degenerate input
    double xMax;            // largest |x[i]| of the last run, from index 0
    double v;               // the integrator's running velocity
    double a;               // the integrator's acceleration of its last step
};

// Process-wide; the parameters hold their defaults from the start.
extern TOscillatorParameters OscillatorParameters;
// Process-wide, static storage: x[0] = 1 (the default x0), everything else 0 until the first run.
extern TSolution Solution;

// Restores the ten default values; leaves the Solution alone.
void SetDefaultParameters();

// Nearest integer, halves away from zero, limited to the 32-bit range. Inline: the renderer rounds
// every sample it plots.
inline std::int32_t RoundToInt(double value)
{
    // Within the 32-bit range the fraction of a double is exact (value minus its truncation needs no
    // rounding), so comparing it with one half rounds halves away from zero without wider arithmetic;
    // adding 0.5 in double would wrongly round 0.49999999999999994 up to 1.
    if (value > -2147483648.5 && value < 2147483647.5) {
        const auto whole = static_cast<std::int32_t>(value); // truncates toward zero
        const double fraction = value - whole;
        if (fraction >= 0.5)
            return whole + 1;
        if (fraction <= -0.5)
            return whole - 1;
        return whole;
    }
    if (value > 0)
        return std::numeric_limits<std::int32_t>::max();
    if (value < 0)
        return std::numeric_limits<std::int32_t>::min();
    return 0; // not a number; every overflow stops a computation before it could store one
}

} // namespace pendrava
