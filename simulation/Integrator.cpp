#include "simulation/Integrator.h"

#include "platform/Sound.h"
#include "simulation/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace pendrava {

namespace {

using Extended = long double; // 64-bit significand on x86-64

constexpr Extended g = 9.81L;
constexpr double Limit = 1000.0;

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

// Runs the steps 1 .. max(StepCount, 1) for one pair of laws. The running velocity and acceleration
// are kept in locals and handed back to the record on every way out. Returns false after an overflow.
template <int FrictionPower, int ElongationPower>
bool RunSteps()
{
    const TOscillatorParameters& P = OscillatorParameters;
    TSolution& S = Solution;
    const double m = P.m, mue = P.mue, k = P.k, D = P.D, dt = P.dt;
    const std::int32_t stepCount = S.StepCount;
    double* const x = S.x;
    double v = S.v;
    double a = S.a;
    double xMax = S.xMax;
    bool ok = true;
    // Dividing by a power of two, the default mass of 1 among them, is an exact scaling in extended
    // precision, so the reciprocal gives the very same quotient at a fraction of a division's cost.
    int exponent = 0;
    const bool massIsPowerOfTwo = std::fabs(std::frexp(m, &exponent)) == 0.5;
    const Extended inverseMass = 1.0L / m;

    std::int32_t i = 0;
    do {
        ++i;
        const double p = x[i - 1];
        double Ff, Fs, dx1, dx2, xi;
        if (!FrictionForce<FrictionPower>(mue, m, k, v, Ff) || !SpringForce<ElongationPower>(D, p, Fs)) {
            ok = false;
            break;
        }
        if constexpr (FrictionPower == 0) {
            // The mass sticks while it is at rest and the spring pulls less than twice the friction.
            if (std::fabs(v) < 0.0001L && std::fabs(Fs) < 2 * std::fabs(Ff)) {
                Ff = 0;
                Fs = 0;
                v = 0;
            }
        }
        const Extended force = Extended(Ff) + Fs;
        if (!Store(massIsPowerOfTwo ? force * inverseMass : force / m, a) || !Store(Extended(v) * dt, dx1)
            || !Store(((0.5L * a) * dt) * dt, dx2)) {
            ok = false;
            break;
        }
        // At rest the quadratic term alone would move the mass; it is dropped whenever it outweighs
        // the linear one, so the motion shows from the next sample on.
        if (std::fabs(dx2) > std::fabs(dx1))
            dx2 = 0;
        if (!Store((Extended(p) + dx1) + dx2, xi)) {
            ok = false;
            break;
        }
        x[i] = std::clamp(xi, -Limit, Limit);
        if (!Store(Extended(a) * dt + v, v)) {
            ok = false;
            break;
        }
        v = std::clamp(v, -Limit, Limit);
        if (std::fabs(x[i]) > xMax)
            xMax = std::fabs(x[i]);
    } while (i < stepCount);

    S.v = v;
    S.a = a;
    S.xMax = xMax;
    return ok;
}

using StepRunner = bool (*)();

template <int FrictionPower>
StepRunner RunnerForSpring(std::int32_t elongationPower)
{
    switch (elongationPower) {
    case 1: return &RunSteps<FrictionPower, 1>;
    case 2: return &RunSteps<FrictionPower, 2>;
    case 3: return &RunSteps<FrictionPower, 3>;
    default: return &RunSteps<FrictionPower, NoLaw>;
    }
}

StepRunner RunnerFor(std::int32_t frictionPower, std::int32_t elongationPower)
{
    switch (frictionPower) {
    case 0: return RunnerForSpring<0>(elongationPower);
    case 1: return RunnerForSpring<1>(elongationPower);
    case 2: return RunnerForSpring<2>(elongationPower);
    default: return RunnerForSpring<NoLaw>(elongationPower);
    }
}

} // namespace

void IntegrateSolution()
{
    const TOscillatorParameters& P = OscillatorParameters;
    TSolution& S = Solution;

    // The last slot is left alone: only a run of exactly MaxSteps steps writes it.
    std::fill(S.x + 1, S.x + MaxSteps, 0.0);
    S.x[0] = P.x0;
    S.v = P.v0;
    S.xMax = std::fabs(P.x0);

    if (!RunnerFor(P.FrictionPower, P.ElongationPower)())
        MessageBeep(MB_ICONERROR);
}

} // namespace pendrava
