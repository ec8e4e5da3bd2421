/*
 * Derives all three measures from the decay rate delta and the undamped omega0; the ratio can also
 * be had from a decrement alone.
 */
#include "simulation/ExactMeasures.h"

#include <cmath>
#include <numbers>

namespace pendrava {

std::optional<ExactOscillation> ExactLinearOscillation(double m, double k, double D)
{
    // Negated comparisons, so that NaN in m or D is turned away too.
    if (!(m > 0) || !(D > 0) || !std::isfinite(k))
        return std::nullopt;
    const double omega0Squared = D / m;
    const double delta = k / (2 * m);
    const double omegaDSquared = omega0Squared - delta * delta;
    // With m = 1, D = 1, k = 2 this is 1 - 1 = 0: no swing, no period.
    if (!(omegaDSquared > 0) || !std::isfinite(omegaDSquared))
        return std::nullopt;
    ExactOscillation exact;
    exact.Period = 2 * std::numbers::pi / std::sqrt(omegaDSquared);
    exact.LogarithmicDecrement = delta * exact.Period;
    exact.DampingRatio = delta / std::sqrt(omega0Squared);
    return exact;
}

double DampingRatioOf(double logarithmicDecrement)
{
    const double twoPi = 2 * std::numbers::pi;
    return logarithmicDecrement / std::hypot(twoPi, logarithmicDecrement);
}

} // namespace pendrava
