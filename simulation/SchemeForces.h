#pragma once
// The forces as the integrator's scheme evaluates them, in extended precision and rounded to double
// once, shared by the integrator and by whatever must repeat its arithmetic bit for bit (the sticking of
// the mass in the energies of a run). Private to simulation/.
#include <cstdint>
#include <cmath>

namespace pendrava::scheme {

using Extended = long double; // 64-bit significand on x86-64

constexpr Extended g = 9.81L;
// Rounds an extended-precision result to double, as every stored formula is. The operands are finite
// doubles, so the extended result is finite; it overflows only when the double it rounds to would be
// infinite, and then nothing is stored.
[[gnu::always_inline]] inline bool Store(Extended value, double& target)
{
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) [[unlikely]]
        return false;
    target = rounded;
    return true;
}

// Law codes outside their ranges (only a settings file can bring them) give a force of 0.
constexpr int NoLaw = -1;

template <int FrictionPower>
[[gnu::always_inline]] inline bool FrictionForce(double mue, double m, double k, double v, double& Ff)
{
    if constexpr (FrictionPower == 0) {
        if (!Store((Extended(mue) * m) * g, Ff))
            return false;
        if (v > 0)
            Ff = -Ff; // every v <= 0, rest included, gets the positive value
        return true;
    } else if constexpr (FrictionPower == 1) {
        return Store(-Extended(k) * v, Ff);
    } else if constexpr (FrictionPower == 2) {
        return Store(Extended(std::fabs(v)) * (-Extended(k) * v), Ff);
    } else {
        Ff = 0;
        return true;
    }
}

template <int ElongationPower>
[[gnu::always_inline]] inline bool SpringForce(double D, double p, double& Fs)
{
    if constexpr (ElongationPower == 1) {
        return Store(-Extended(D) * p, Fs);
    } else if constexpr (ElongationPower == 2) {
        return Store(Extended(std::fabs(p)) * (-Extended(D) * p), Fs);
    } else if constexpr (ElongationPower == 3) {
        return Store(((-Extended(D) * p) * p) * p, Fs);
    } else {
        Fs = 0;
        return true;
    }
}

} // namespace pendrava::scheme
