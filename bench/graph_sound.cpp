// The curve heard: building the signal of the curve shown for a 200 000-step run, which the menu's
// "Play as sound" does before the sound starts (ten seconds of sound at 48 kHz, the run squeezed into
// them), in each view that sounds a series of its own, for the whole run and for two seconds of it.
#include "graph/Sonify.h"
#include "graph/Views.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace pendrava {
namespace {

void SetRun()
{
    SetDefaultParameters();
    OscillatorParameters.tMax = 2000.0;
    OscillatorParameters.dt = 0.01;
    OscillatorParameters.k = 0.01; // a slow decay: it swings all the way
    Solution.StepCount = MaxSteps;
    IntegrateSolution();
    (void)CurrentEnergy(); // computed once per run, before any view is shown
}

void SonifyShownCurveOf200000Steps(benchmark::State& state)
{
    SetRun();
    const auto view = static_cast<GraphView>(state.range(0));
    std::optional<AxisSpan> time;
    if (state.range(1))
        time = AxisSpan{1000.0, 1002.0};
    const GraphShown shown{view, {}, time};
    std::size_t samples = 0;
    for (auto _ : state) {
        const CurveSignal signal = SonifyShownCurve(shown);
        samples = signal.samples.size();
        benchmark::DoNotOptimize(signal.samples.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(SonifyShownCurveOf200000Steps)
    ->ArgNames({"view", "part"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pendrava

BENCHMARK_MAIN();
