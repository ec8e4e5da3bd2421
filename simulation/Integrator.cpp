#include "simulation/Integrator.h"

#include "platform/Sound.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"
#include "simulation/SchemeForces.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

namespace pendrava {

namespace {

using namespace scheme;

constexpr double Limit = ClampLimit;

// A step under velocity-dependent friction in plain double arithmetic, with fused multiply-adds where
// a formula rounds more than once: it lands on the doubles of extended evaluation nearly always, and
// a few instructions after its inputs. Its results are only ever used once they have been found
// equal, bit for bit, to those of extended evaluation (see StepLoop).
struct Guess {
    double a, x, v;
};

[[gnu::always_inline]] inline double SumError(double a, double b, double s)
{
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb);
}

// |c| · (a · b) and ((a · b) · b) · b, nearly always rounded as the extended formula rounds them.
[[gnu::always_inline]] inline double GuessAbsProduct(double c, double a, double b)
{
    const double h = a * b;
    const double m = std::fabs(c);
    return std::fma(m, h, m * std::fma(a, b, -h));
}

[[gnu::always_inline]] inline double GuessCube(double a, double b)
{
    const double h1 = a * b;
    const double h2 = h1 * b;
    const double r = std::fma(std::fma(a, b, -h1), b, std::fma(h1, b, -h2));
    return std::fma(h2, b, r * b);
}

template <int FrictionPower, int ElongationPower>
[[gnu::always_inline]] inline Guess GuessStep(double k, double D, double m, double inverseMass, bool massIsPowerOfTwo,
                                              double dt, double p, double v)
{
    static_assert(FrictionPower == 1 || FrictionPower == 2);
    const double Ff = FrictionPower == 1 ? -k * v : GuessAbsProduct(v, -k, v);
    double Fs = 0;
    if constexpr (ElongationPower == 1)
        Fs = -D * p;
    else if constexpr (ElongationPower == 2)
        Fs = GuessAbsProduct(p, -D, p);
    else if constexpr (ElongationPower == 3)
        Fs = GuessCube(-D, p);
    const double sum = Ff + Fs;
    double a;
    if (massIsPowerOfTwo) {
        a = sum * inverseMass;
    } else {
        const double q = sum / m;
        a = q + (std::fma(-q, m, sum) + SumError(Ff, Fs, sum)) * inverseMass;
    }
    const double dx1 = v * dt;
    const double h = (0.5 * a) * dt;
    double dx2 = std::fma(h, dt, std::fma(0.5 * a, dt, -h) * dt);
    if (std::fabs(dx2) > std::fabs(dx1))
        dx2 = 0;
    const double s1 = p + dx1;
    const double xi = s1 + (dx2 + SumError(p, dx1, s1));
    return {a, std::clamp(xi, -Limit, Limit), std::clamp(std::fma(a, dt, v), -Limit, Limit)};
}

[[gnu::always_inline]] inline bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// How a run of steps ended: whether it went through all of them, and the last sample it computed
// (the one before the step that overflowed, or that step's own where only its velocity did).
struct StepsRun {
    bool completed;
    std::int32_t lastSample;
};

// Runs the steps 1 .. max(StepCount, 1) for one pair of laws.
//
// Every step is computed in extended precision exactly as described above, and only those results
// are stored. The steps form one long chain, though, and extended precision makes each link slow:
// every stored formula goes through memory to be rounded. With Guessing set, each step also guesses
// its results in double arithmetic (GuessStep), quickly, and the next step starts from the guesses
// as soon as they are found equal to the extended results; so the extended work of several steps
// overlaps instead of queuing. Where a guess is off (a few steps in ten thousand), the next step
// starts from the extended results. Either way its inputs are exactly the extended ones.
template <bool Guessing, int FrictionPower, int ElongationPower>
[[gnu::always_inline]] inline StepsRun StepLoop(const TOscillatorParameters& P, TSolution& S, double* velocities)
{
    // Locals: the record may be any caller's, and a store into its samples must not make the compiler
    // read the parameters again at every step.
    const double m = P.m, mue = P.mue, k = P.k, D = P.D, dt = P.dt;
    const std::int32_t stepCount = std::min(S.StepCount, MaxSteps); // the intake never sets more
    double* const x = S.x;
    double v = S.v; // the velocity entering the step, then the record's running velocity
    double a = S.a;
    double xMax = S.xMax;
    double p = x[0];
    bool ok = true;
    std::int32_t lastSample = 0;

    // Dividing by a power of two, the default mass of 1 among them, is an exact scaling in extended
    // precision, so the reciprocal gives the very same quotient at a fraction of a division's cost.
    int exponent = 0;
    const bool massIsPowerOfTwo = std::fabs(std::frexp(m, &exponent)) == 0.5;
    const Extended inverseMass = 1.0L / m;
    const double inverseMassDouble = static_cast<double>(inverseMass);

    std::int32_t i = 0;
    do {
        ++i;
        Guess guess{};
        if constexpr (Guessing)
            guess = GuessStep<FrictionPower, ElongationPower>(k, D, m, inverseMassDouble, massIsPowerOfTwo, dt, p, v);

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
        if (!Store(massIsPowerOfTwo ? force * inverseMass : force / m, a) || !Store(Extended(v) * dt, dx1) ||
            !Store(((0.5L * a) * dt) * dt, dx2)) {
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
        lastSample = i;
        if (!Store(Extended(a) * dt + v, v)) {
            if (velocities != nullptr)
                velocities[i] = 0; // the sample stays; its velocity left the range of numbers
            ok = false;
            break;
        }
        v = std::clamp(v, -Limit, Limit);
        if (velocities != nullptr)
            velocities[i] = v;
        if (std::fabs(x[i]) > xMax)
            xMax = std::fabs(x[i]);

        if constexpr (Guessing) {
            if (SameBits(guess.x, x[i]) && SameBits(guess.v, v) && SameBits(guess.a, a)) [[likely]] {
                p = guess.x;
                v = guess.v;
            } else {
                asm volatile(""); // a branch, not a selection: the guesses must not wait for the check
                p = x[i];
            }
        } else {
            p = x[i];
        }
    } while (i < stepCount);

    S.v = v;
    S.a = a;
    S.xMax = xMax;
    return {ok, lastSample};
}

// The loop twice: with guessing, for velocity-dependent friction on processors with a fused
// multiply-add (the guesses need it as a single instruction), and without, for all others.
template <int FrictionPower, int ElongationPower>
[[gnu::target("fma")]] StepsRun RunStepsGuessing(const TOscillatorParameters& P, TSolution& S, double* out)
{
    return StepLoop<true, FrictionPower, ElongationPower>(P, S, out);
}

template <int FrictionPower, int ElongationPower>
StepsRun RunSteps(const TOscillatorParameters& P, TSolution& S, double* out)
{
    return StepLoop<false, FrictionPower, ElongationPower>(P, S, out);
}

// out: where each step's velocity goes (indexed as the samples), or nowhere.
using StepRunner = StepsRun (*)(const TOscillatorParameters&, TSolution&, double* out);

// Guessing pays where the velocity feeds the friction, which makes the chain of steps long; under dry
// friction (or none) the plain loop is quicker.
template <bool Guessing, int FrictionPower, int ElongationPower>
constexpr StepRunner RunnerOf()
{
    if constexpr (Guessing && (FrictionPower == 1 || FrictionPower == 2))
        return &RunStepsGuessing<FrictionPower, ElongationPower>;
    else
        return &RunSteps<FrictionPower, ElongationPower>;
}

template <bool Guessing, int FrictionPower, int ElongationPower>
constexpr StepRunner Runner = RunnerOf<Guessing, FrictionPower, ElongationPower>();

template <bool Guessing, int FrictionPower>
StepRunner RunnerForSpring(std::int32_t elongationPower)
{
    switch (elongationPower) {
    case 1: return Runner<Guessing, FrictionPower, 1>;
    case 2: return Runner<Guessing, FrictionPower, 2>;
    case 3: return Runner<Guessing, FrictionPower, 3>;
    default: return Runner<Guessing, FrictionPower, NoLaw>;
    }
}

template <bool Guessing>
StepRunner RunnerFor(std::int32_t frictionPower, std::int32_t elongationPower)
{
    switch (frictionPower) {
    case 0: return RunnerForSpring<Guessing, 0>(elongationPower);
    case 1: return RunnerForSpring<Guessing, 1>(elongationPower);
    case 2: return RunnerForSpring<Guessing, 2>(elongationPower);
    default: return RunnerForSpring<Guessing, NoLaw>(elongationPower);
    }
}

bool guessingAllowed = true;

// The highest sample index a run has written (or could have) since the program started.
std::int32_t highestWritten = 0;

// The last sample the latest IntegrateSolution computed.
std::int32_t lastComputedSample = 0;

} // namespace

void AllowGuessing(bool allowed) { guessingAllowed = allowed; }

void IntegrateSolution()
{
    const TOscillatorParameters& P = OscillatorParameters;
    TSolution& S = Solution;

    // Samples 1 to MaxSteps - 1 become 0; the last slot is left alone, only a run of exactly MaxSteps
    // steps writes it. Samples above the highest one any run has written still hold the zeros of
    // static storage and are not touched: at start that spares bringing the whole buffer into memory
    // for the first short run.
    std::fill(S.x + 1, S.x + 1 + std::min(highestWritten, MaxSteps - 1), 0.0);
    SolutionVelocity[0] = P.v0;
    S.x[0] = P.x0;
    S.v = P.v0;
    S.xMax = std::fabs(P.x0);

    static const bool hasFma = __builtin_cpu_supports("fma");
    const StepRunner run = hasFma && guessingAllowed ? RunnerFor<true>(P.FrictionPower, P.ElongationPower)
                                                     : RunnerFor<false>(P.FrictionPower, P.ElongationPower);
    const std::int32_t previouslyWritten = highestWritten;
    highestWritten = std::max(highestWritten, std::clamp(S.StepCount, 1, MaxSteps));
    ForgetCurrentEnergy();
    const StepsRun result = run(P, S, SolutionVelocity);
    // The steps wrote the velocities up to their last sample; behind it, up to the highest any run
    // has written, they become 0 as the samples have.
    if (previouslyWritten > result.lastSample)
        std::fill(SolutionVelocity + result.lastSample + 1, SolutionVelocity + previouslyWritten + 1, 0.0);
    lastComputedSample = result.lastSample;
    if (!result.completed)
        MessageBeep(MB_ICONERROR);
}

std::int32_t LastComputedSample() { return lastComputedSample; }

bool IntegrateInto(const TOscillatorParameters& parameters, std::int32_t stepCount, TSolution& into)
{
    const std::int32_t last = std::clamp(stepCount, 1, MaxSteps);
    std::fill(into.x + 1, into.x + 1 + last, 0.0);
    into.StepCount = stepCount;
    into.x[0] = parameters.x0;
    into.v = parameters.v0;
    into.a = 0;
    into.xMax = std::fabs(parameters.x0);
    static const bool hasFma = __builtin_cpu_supports("fma");
    const StepRunner run = hasFma && guessingAllowed
                               ? RunnerFor<true>(parameters.FrictionPower, parameters.ElongationPower)
                               : RunnerFor<false>(parameters.FrictionPower, parameters.ElongationPower);
    return run(parameters, into, nullptr).completed;
}

} // namespace pendrava
