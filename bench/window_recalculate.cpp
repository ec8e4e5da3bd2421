// One recalculation of 200 000 steps with its redraw of the design-size bitmap, as the window does it,
// until the graph is on the screen; and one step of a live resize.
#include "QtBenchmarkMain.h"
#include "WindowWaits.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

void BM_Recalculate200000Steps(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626); // the design size: a 630 x 620 graph bitmap
    QCoreApplication::processEvents();
    // The default oscillation at the finest step the limit allows: 10 s in steps of 50 µs.
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.00005");
    WaitForEstimate(*form);
    for (auto _ : state) {
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        // The graph reaches the screen: the window paints what the recalculation drew.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
        // No one recalculates again before the panel's estimate of the run is in (that takes some
        // milliseconds, and the next calculation waits for a key or a click): the estimate is not
        // left running beside the next recalculation, where on a busy machine it took the CPU from it.
        state.PauseTiming();
        WaitForEstimate(*form);
        state.ResumeTiming();
    }
    state.counters["steps"] = Solution.StepCount;
    state.counters["bitmap_width"] = form->ImageGraph.Bitmap.width();
}
BENCHMARK(BM_Recalculate200000Steps)->Unit(benchmark::kMillisecond);

// Its two halves apart: the calculation from the seven fields, and the redraw of the bitmap.
void BM_CalculateOnly(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626);
    QCoreApplication::processEvents();
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.00005");
    for (auto _ : state)
        CalculateSolution(*form);
}
BENCHMARK(BM_CalculateOnly)->Unit(benchmark::kMillisecond);

void BM_RedrawOnly(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626);
    QCoreApplication::processEvents();
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.00005");
    CalculateSolution(*form);
    PainterCanvas canvas(form->ImageGraph.Bitmap);
    for (auto _ : state)
        DrawGraph(canvas, 1.0);
}
BENCHMARK(BM_RedrawOnly)->Unit(benchmark::kMillisecond);

// One step of a live resize: a new bitmap of the image's size, cleared and drawn (the default run).
void BM_ResizeStep(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626);
    QCoreApplication::processEvents();
    int width = 812;
    for (auto _ : state) {
        width = width == 812 ? 813 : 812;
        form->resize(width, 626);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
    state.counters["bitmap_width"] = form->ImageGraph.Bitmap.width();
}
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
