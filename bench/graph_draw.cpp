// DrawGraph on the screen image and the SVG picture, for a smooth 200 000-step curve and for an
// oscillation that alternates every step and hits the 16 001-point cap.
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"
#include "simulation/Oscillator.h"

#include <QGuiApplication>
#include <QImage>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace pendrava {
namespace {

enum Curve { Smooth, Capped };

void SetCurve(Curve curve)
{
    OscillatorParameters.tMax = 10.0;
    Solution.StepCount = MaxSteps;
    for (std::int32_t i = 0; i <= MaxSteps; ++i) {
        const double t = 10.0 * i / MaxSteps;
        // Smooth: a damped oscillation of five periods. Capped: a full swing at every step, as the
        // clamps at ±1000 give for a time step far too large for the spring.
        Solution.x[i] = curve == Smooth ? std::exp(-0.3 * t) * std::cos(3.1 * t) : (i % 2 ? -1000.0 : 1000.0);
    }
    Solution.xMax = curve == Smooth ? 1.0 : 1000.0;
}

void DrawOnImage(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    SetCurve(static_cast<Curve>(state.range(2)));
    PlotGeometry = ComputePlotGeometry(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        PainterCanvas canvas(image);
        DrawGraph(canvas, 1.0);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DrawOnImage)
    ->ArgNames({"w", "h", "capped"})
    ->Args({636, 626, Smooth})
    ->Args({636, 626, Capped})
    ->Args({1920, 1080, Smooth})
    ->Args({1920, 1080, Capped})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void DrawSvg(benchmark::State& state)
{
    SetCurve(static_cast<Curve>(state.range(0)));
    PlotGeometry = ComputePlotGeometry(636, 626);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderGraphSvg());
}
BENCHMARK(DrawSvg)
    ->ArgNames({"capped"})
    ->Arg(Capped)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace pendrava

int main(int argc, char** argv) { return pendrava::RunBenchmarksInQt<QGuiApplication>(argc, argv); }
