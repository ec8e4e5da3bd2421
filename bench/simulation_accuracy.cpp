// The accuracy estimate's own time, on the thread it runs on: the run compared with the accurate
// solution, and the search for the largest good step. At the defaults, at 200 000 steps, and in the
// unstable case of k·Δt/m = 3.
#include "simulation/AccuracyEstimate.h"
#include "simulation/Oscillator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace pendrava;

TOscillatorParameters Case(int which)
{
    TOscillatorParameters p; // the defaults
    if (which == 1)
        p.dt = 0.00005; // 200 000 steps
    if (which == 2) {
        p.k = 300;
        p.D = 1;
    }
    return p;
}

void BM_EstimateAccuracy(benchmark::State& state)
{
    const TOscillatorParameters p = Case(static_cast<int>(state.range(0)));
    const std::int32_t steps = RoundToInt(p.tMax / p.dt);
    AccuracyEstimate estimate;
    for (auto _ : state) {
        estimate = EstimateAccuracy(p, steps);
        benchmark::DoNotOptimize(estimate);
    }
    state.counters["steps"] = steps;
    state.counters["deviation_percent"] = estimate.RelativeDeviation * 100;
    state.counters["good_step"] = estimate.LargestGoodStep.value_or(0);
}
BENCHMARK(BM_EstimateAccuracy)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("defaults_200000_unstable")
    ->Unit(benchmark::kMillisecond);

// The accurate solution alone, sampled at every one of 200 000 steps.
void BM_SampleAccurateMotion200000(benchmark::State& state)
{
    const TOscillatorParameters p = Case(1);
    std::vector<double> samples(MaxSteps + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SampleAccurateMotion(p, p.dt, MaxSteps, samples.data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SampleAccurateMotion200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
