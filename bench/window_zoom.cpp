// One zoom step in the design-size window, as a wheel notch over the graph makes it, until the screen
// shows the part: in and out by turns between two depths of zoom (the part always a part), for the
// default run (1000 steps) and for 200 000 steps; beside it today's redraw of the same run
// (DrawOnScreen, as bench_window_views's BM_RedrawElongationOnScreen).
#include "QtBenchmarkMain.h"
#include "WindowWaits.h"
#include "graph/PlotGeometry.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/WindowReports.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

void Notch(TFormMain& form, int column, int delta)
{
    const QPointF at(column, PlotGeometry.Vertical.Origin);
    QWheelEvent wheel(at, form.ImageGraph.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form.ImageGraph, &wheel);
}

// Arguments: 200 000 steps or 1000; the notches zoomed in before (the depth of the part).
void BM_ZoomStep(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form = WindowWithSteps(state.range(0) != 0);
    // A third along the time axis, where the curve still swings at every depth measured.
    const int column = PlotGeometry.Horizontal.Origin + PlotGeometry.Horizontal.Length / 3;
    for (std::int64_t i = 0; i < state.range(1); ++i)
        Notch(*form, column, 120);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool in = true;
    for (auto _ : state) {
        Notch(*form, column, in ? 120 : -120);
        in = !in;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
    const GraphShown shown = form->Reports().Shown();
    state.counters["steps"] = Solution.StepCount;
    state.counters["shown_s"] = shown.time ? shown.time->to - shown.time->from : OscillatorParameters.tMax;
}
BENCHMARK(BM_ZoomStep)->ArgNames({"finest", "depth"})->ArgsProduct({{0, 1}, {1, 10}})->Unit(benchmark::kMillisecond);

// Today's redraw of the same run as the window does it (DrawOnScreen) until the screen shows it.
void BM_RedrawOnScreen(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form = WindowWithSteps(state.range(0) != 0);
    for (auto _ : state) {
        form->DrawOnScreen();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
    state.counters["steps"] = Solution.StepCount;
}
BENCHMARK(BM_RedrawOnScreen)->ArgName("finest")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
