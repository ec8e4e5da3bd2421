// The views of a 200 000-step run on the screen-sized image (630 x 620) at scale 1, beside the elongation
// view that is DrawGraph, for the integrator's smooth run and for one that swings every step and meets
// the 16 001-point cap; and one frame of the playback: the static picture blitted, then its marks.
#include "graph/PlotGeometry.h"
#include "graph/Views.h"
#include "graph/qt/PainterCanvas.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace pendrava {
namespace {

enum Run { Smooth, Capped };

void SetRun(Run run)
{
    SetDefaultParameters();
    OscillatorParameters.tMax = 10.0;
    OscillatorParameters.dt = 10.0 / MaxSteps;
    OscillatorParameters.k = 0.3;
    Solution.StepCount = MaxSteps;
    IntegrateSolution();
    if (run == Capped) {
        // A full swing at every step, as the clamps give for a time step far too large for the spring.
        for (std::int32_t i = 0; i <= MaxSteps; ++i) {
            Solution.x[i] = i % 2 ? -1000.0 : 1000.0;
            SolutionVelocity[i] = i % 2 ? 2000.0 : -2000.0;
        }
        Solution.xMax = 1000.0;
        ForgetCurrentEnergy();
    }
    PlotGeometry = ComputePlotGeometry(DesignGraphImageWidth, DesignGraphImageHeight);
    (void)CurrentEnergy(); // computed once per run, before any view is shown
}

void DrawViewOnImage(benchmark::State& state)
{
    const auto view = static_cast<GraphView>(state.range(0));
    SetRun(static_cast<Run>(state.range(1)));
    QImage image(DesignGraphImageWidth, DesignGraphImageHeight, QImage::Format_RGB32);
    const GraphShown shown{view, {}};
    for (auto _ : state) {
        PainterCanvas canvas(image);
        DrawView(canvas, 1.0, shown);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DrawViewOnImage)
    ->ArgNames({"view", "capped"})
    ->ArgsProduct({{0, 1, 2, 3}, {Smooth, Capped}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void PlaybackFrame(benchmark::State& state)
{
    const auto view = static_cast<GraphView>(state.range(0));
    SetRun(static_cast<Run>(state.range(1)));
    const GraphShown shown{view, {}};
    QImage picture(DesignGraphImageWidth, DesignGraphImageHeight, QImage::Format_RGB32);
    {
        PainterCanvas canvas(picture);
        DrawView(canvas, 1.0, shown);
    }
    QImage frame(picture.size(), QImage::Format_RGB32);
    std::int32_t sample = 0;
    for (auto _ : state) {
        {
            QPainter painter(&frame);
            painter.drawImage(0, 0, picture);
        }
        PainterCanvas canvas(frame);
        DrawPlaybackMarks(canvas, 1.0, shown, sample);
        sample = (sample + 997) % (MaxSteps + 1);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(PlaybackFrame)
    ->ArgNames({"view", "capped"})
    ->ArgsProduct({{0, 1, 2, 3}, {Smooth, Capped}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void ViewPoint(benchmark::State& state)
{
    const auto view = static_cast<GraphView>(state.range(0));
    SetRun(Capped);
    const GraphShown shown{view, {}};
    std::int32_t sample = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ViewPointOf(shown, sample, 1.0));
        sample = (sample + 997) % (MaxSteps + 1);
    }
}
BENCHMARK(ViewPoint)->ArgNames({"view"})->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pendrava

int main(int argc, char** argv) { return pendrava::RunBenchmarksInQt<QGuiApplication>(argc, argv); }
