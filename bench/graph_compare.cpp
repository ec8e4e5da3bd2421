// Kept curves: a redraw of the screen image and the SVG copy with five kept runs beside the current
// one, against the same with the current run alone, at the design size. Each run is a damped
// oscillation of 200 000 steps, as the integrator gives them at its step limit. Keeping a run (its
// outline is made then, once) is measured on its own.
#include "graph/Comparison.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <QGuiApplication>
#include <QImage>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace pendrava {
namespace {

// The current run damped by k, and the kept runs damped by the kept values before it.
void SetCurrentRun(double k)
{
    OscillatorParameters.tMax = 10.0;
    OscillatorParameters.k = k;
    Solution.StepCount = MaxSteps;
    Solution.xMax = 0;
    for (std::int32_t i = 0; i <= MaxSteps; ++i) {
        const double t = 10.0 * i / MaxSteps;
        Solution.x[i] = std::exp(-k * t / 2) * std::cos(3.1 * t);
        Solution.xMax = std::max(Solution.xMax, std::abs(Solution.x[i]));
        // Its velocity, which a kept run outlines as well.
        SolutionVelocity[i] = -std::exp(-k * t / 2) * (k / 2 * std::cos(3.1 * t) + 3.1 * std::sin(3.1 * t));
    }
    ForgetCurrentEnergy();
}

std::vector<ComparedRun> KeptRuns(std::int64_t count)
{
    std::vector<ComparedRun> kept;
    const double values[] = {0.05, 0.1, 0.2, 0.4, 0.8};
    for (std::int64_t i = 0; i < count; ++i) {
        SetCurrentRun(values[i]);
        kept.push_back(RecordCurrentRun(static_cast<std::int32_t>(i)));
    }
    SetCurrentRun(1.6);
    return kept;
}

// Keeping the damped run, and a run that zig-zags at every step (nothing of it can be left out).
void KeepCurrentRun(benchmark::State& state)
{
    SetCurrentRun(0.4);
    if (state.range(0) != 0)
        for (std::int32_t i = 0; i <= MaxSteps; ++i)
            Solution.x[i] = SolutionVelocity[i] = i % 2 ? -1.0 : 1.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordCurrentRun(0));
}
BENCHMARK(KeepCurrentRun)
    ->ArgName("zigzag")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void RedrawWithKept(benchmark::State& state)
{
    const std::vector<ComparedRun> kept = KeptRuns(state.range(0));
    PlotGeometry = ComputePlotGeometry(DesignGraphImageWidth, DesignGraphImageHeight);
    QImage image(DesignGraphImageWidth, DesignGraphImageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        PainterCanvas canvas(image);
        DrawGraph(canvas, 1.0, kept);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RedrawWithKept)
    ->ArgName("kept")
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SvgCopyWithKept(benchmark::State& state)
{
    const std::vector<ComparedRun> kept = KeptRuns(state.range(0));
    PlotGeometry = ComputePlotGeometry(DesignGraphImageWidth, DesignGraphImageHeight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderGraphSvg(10, 96, kept));
    }
}
BENCHMARK(SvgCopyWithKept)
    ->ArgName("kept")
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace pendrava

int main(int argc, char** argv) { return pendrava::RunBenchmarksInQt<QGuiApplication>(argc, argv); }
