#pragma once
// The measures of the damped harmonic oscillator m·a = -k·v - D·x in closed form, to stand beside
// those measured on a run, and the damping ratio that belongs to a logarithmic decrement.
#include <optional>

namespace pendrava {

struct ExactOscillation {
    double Period = 0;               // 2π / ωd
    double LogarithmicDecrement = 0; // δ·T, δ = k / 2m
    double DampingRatio = 0;         // δ / ω0
};

// Only where the motion oscillates: m and D positive and δ < ω0 = √(D/m) (k may be negative: the
// swings then grow, and the decrement is negative).
std::optional<ExactOscillation> ExactLinearOscillation(double m, double k, double D);

// ζ = Λ / √(4π² + Λ²).
double DampingRatioOf(double logarithmicDecrement);

} // namespace pendrava
