#pragma once
// What can be measured on the samples of a run: where the curve crosses zero, the period from those
// crossings, and how fast the swings die away.
#include <cstdint>
#include <optional>
#include <span>

namespace pendrava {

struct OscillationMeasures {
    std::int32_t ZeroCrossings = 0;
    // The mean time between alternate crossings (one whole swing), with at least three crossings.
    std::optional<double> Period;
    // The mean of ln(A / A'), A and A' the largest elongations of two half-swings one period apart,
    // with at least three crossings.
    std::optional<double> LogarithmicDecrement;
};

// Measures the samples x[0..N] of a run with the time step dt (sample i at t = i·dt).
// A crossing lies between two nonzero samples of opposite sign (samples of exactly 0 between them
// belong to neither side), at the time where the straight line between them meets zero. The curve
// from t = 0 to the first crossing and between two crossings are the half-swings; the part after the
// last crossing may be cut short by tMax and is left out.
OscillationMeasures MeasureOscillation(std::span<const double> x, double dt);

} // namespace pendrava
