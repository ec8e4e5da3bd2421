// IntegrateSolution at the full 200 000 steps for every pair of laws, beside a bare loop of the same
// arithmetic (extended precision, same formulas and clamps) with plain locals and no overflow checks:
// the price of the record, the law dispatch and the overflow rule. Beside them, the energies of such a
// run, which the graph's energy view computes once per run.
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace pendrava;

// Writes the shared parameters for the run, the defaults first so that the later values stand.
// StepCount is set directly, not worked out from tMax and dt.
void Prepare(std::int32_t friction, std::int32_t spring)
{
    SetDefaultParameters();
    OscillatorParameters.FrictionPower = friction;
    OscillatorParameters.ElongationPower = spring;
    OscillatorParameters.x0 = 0.5;
    OscillatorParameters.dt = 0.0001;
    Solution.StepCount = MaxSteps;
}

void BM_IntegrateSolution(benchmark::State& state)
{
    Prepare(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        IntegrateSolution();
        benchmark::DoNotOptimize(Solution.x[MaxSteps]);
        benchmark::ClobberMemory();
    }
}

// The formulas here must stay those of IntegrateSolution: if only one side changes, the difference
// between the two times no longer shows the overhead.
void BM_BareLoop(benchmark::State& state)
{
    const int friction = static_cast<int>(state.range(0));
    const int spring = static_cast<int>(state.range(1));
    Prepare(friction, spring);
    // Writes to x cannot alter a local copy, so the compiler need not reload the parameters at
    // every step.
    const TOscillatorParameters P = OscillatorParameters;
    std::vector<double> x(MaxSteps + 1);
    for (auto _ : state) {
        std::fill(x.begin() + 1, x.end() - 1, 0.0);
        x[0] = P.x0;
        double v = P.v0, a = 0, xMax = std::fabs(P.x0);
        for (int i = 1; i <= MaxSteps; ++i) {
            const double p = x[i - 1];
            double Ff, Fs;
            if (friction == 0) {
                Ff = static_cast<double>((static_cast<long double>(P.mue) * P.m) * 9.81L);
                if (v > 0)
                    Ff = -Ff;
            } else if (friction == 1) {
                Ff = static_cast<double>(-static_cast<long double>(P.k) * v);
            } else {
                // The fabs keeps the force directed against the motion, where v * v would lose the
                // sign: k = 2 and v = -3 give 3 * 6 = +18.
                Ff = static_cast<double>(static_cast<long double>(std::fabs(v)) * (-static_cast<long double>(P.k) * v));
            }
            if (spring == 1)
                Fs = static_cast<double>(-static_cast<long double>(P.D) * p);
            else if (spring == 2)
                Fs = static_cast<double>(static_cast<long double>(std::fabs(p)) * (-static_cast<long double>(P.D) * p));
            else
                Fs = static_cast<double>(((-static_cast<long double>(P.D) * p) * p) * p);
            // Rest under constant friction: with both forces and v at zero the position stays, so
            // the next step finds the same spring force and the rest lasts to the end of the run.
            if (friction == 0 && std::fabs(v) < 0.0001L && std::fabs(Fs) < 2 * std::fabs(Ff)) {
                Ff = 0;
                Fs = 0;
                v = 0;
            }
            a = static_cast<double>((static_cast<long double>(Ff) + Fs) / P.m);
            const double dx1 = static_cast<double>(static_cast<long double>(v) * P.dt);
            double dx2 = static_cast<double>(((0.5L * a) * P.dt) * P.dt);
            // The acceleration term may not exceed the velocity term. From rest with a = -4 and dt
            // = 0.0001, dx1 is 0 and dx2 is -2e-8, so x stays for one step while v becomes
            // -0.0004; in the next step dx1 is -4e-8 and dx2 counts.
            if (std::fabs(dx2) > std::fabs(dx1))
                dx2 = 0;
            x[i] = std::clamp(static_cast<double>((static_cast<long double>(p) + dx1) + dx2), -1000.0, 1000.0);
            // Updated after the position, because dx1 needs the velocity from the start of the
            // step.
            v = std::clamp(static_cast<double>(static_cast<long double>(a) * P.dt + v), -1000.0, 1000.0);
            if (std::fabs(x[i]) > xMax)
                xMax = std::fabs(x[i]);
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(xMax);
        benchmark::ClobberMemory();
    }
}

// Nine pairs, friction first, in the order in which the benchmarks read range(0) and range(1).
void LawPairs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"friction", "spring"});
    for (int friction : {0, 1, 2})
        for (int spring : {1, 2, 3})
            b->Args({friction, spring});
    b->Unit(benchmark::kMillisecond);
}

void BM_CurrentEnergy(benchmark::State& state)
{
    Prepare(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    IntegrateSolution();
    for (auto _ : state) {
        // The energies are computed once per run and kept, so without this only the first
        // iteration would measure the computation.
        ForgetCurrentEnergy();
        benchmark::DoNotOptimize(CurrentEnergy().drift);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_IntegrateSolution)->Apply(LawPairs);
BENCHMARK(BM_CurrentEnergy)->Apply(LawPairs);
BENCHMARK(BM_BareLoop)->Apply(LawPairs);

} // namespace

BENCHMARK_MAIN();
