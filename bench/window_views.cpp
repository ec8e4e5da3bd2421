// The views of a run of 200 000 steps in the design-size window: a switch of view, until the graph is
// on the screen, beside today's redraw of x(t) (the window's DrawOnScreen, and the renderer alone as
// bench_window_recalculate's BM_RedrawOnly times it); and a recalculation with each view shown.
#include "QtBenchmarkMain.h"
#include "WindowWaits.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/GraphViews.h"
#include "mainwindow/MeasurementsPanel.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

// The window at the design size (a 630 x 620 graph bitmap), the default oscillation calculated at the
// finest step the limit allows: 10 s in steps of 50 µs.
std::unique_ptr<TFormMain> WindowAt200000Steps()
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626);
    QCoreApplication::processEvents();
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.00005");
    form->ButtonCalculateOnClick(&form->ButtonCalculate);
    WaitForEstimate(*form);
    return form;
}

GraphViewChoice& ChoiceOf(TFormMain& form) { return *form.PopupMenu.findChild<GraphViewChoice*>(); }

// A switch from x(t) to the view, as its menu entry or shortcut makes it, until the screen shows it.
// The way back to x(t) is not timed.
void BM_SwitchView(benchmark::State& state)
{
    const auto view = static_cast<GraphView>(state.range(0));
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    GraphViewChoice& choice = ChoiceOf(*form);
    for (auto _ : state) {
        choice.Entry(view).trigger();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
        state.PauseTiming();
        choice.Choose(GraphView::Elongation);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        state.ResumeTiming();
    }
    state.counters["steps"] = Solution.StepCount;
    state.counters["bitmap_width"] = form->ImageGraph.Bitmap.width();
}
BENCHMARK(BM_SwitchView)
    ->ArgName("view")
    ->Arg(static_cast<int>(GraphView::Velocity))
    ->Arg(static_cast<int>(GraphView::Phase))
    ->Arg(static_cast<int>(GraphView::Energy))
    ->Unit(benchmark::kMillisecond);

// A switch from x(t) to the view as the user makes it after a calculation: the run calculated anew
// (untimed, its estimate waited for, as a user takes longer to reach the menu), then the switch until
// the screen shows the view. The run's energies are computed beside the window after each run; a
// switch that had to compute them would take their pass too.
void BM_SwitchViewAfterCalculation(benchmark::State& state)
{
    const auto view = static_cast<GraphView>(state.range(0));
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    GraphViewChoice& choice = ChoiceOf(*form);
    for (auto _ : state) {
        state.PauseTiming();
        choice.Choose(GraphView::Elongation);
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        WaitForEstimate(*form);
        state.ResumeTiming();
        choice.Entry(view).trigger();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
    state.counters["steps"] = Solution.StepCount;
}
BENCHMARK(BM_SwitchViewAfterCalculation)
    ->ArgName("view")
    ->Arg(static_cast<int>(GraphView::Velocity))
    ->Arg(static_cast<int>(GraphView::Phase))
    ->Arg(static_cast<int>(GraphView::Energy))
    ->Unit(benchmark::kMillisecond);

// Today's redraw of x(t) in the same place: after a calculation and its estimate, as a resize makes it.
void BM_RedrawElongationAfterCalculation(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    for (auto _ : state) {
        state.PauseTiming();
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        WaitForEstimate(*form);
        state.ResumeTiming();
        form->DrawOnScreen();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
}
BENCHMARK(BM_RedrawElongationAfterCalculation)->Unit(benchmark::kMillisecond);

// Today's redraw of x(t) as the window does it (DrawOnScreen) until the screen shows it.
void BM_RedrawElongationOnScreen(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    for (auto _ : state) {
        form->DrawOnScreen();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
}
BENCHMARK(BM_RedrawElongationOnScreen)->Unit(benchmark::kMillisecond);

// Today's redraw by the renderer alone, as bench_window_recalculate's BM_RedrawOnly.
void BM_RedrawOnly(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    PainterCanvas canvas(form->ImageGraph.Bitmap);
    for (auto _ : state)
        DrawGraph(canvas, 1.0);
}
BENCHMARK(BM_RedrawOnly)->Unit(benchmark::kMillisecond);

// The drawing of each view alone, as BM_RedrawOnly draws x(t): what of a switch is the drawing's.
void BM_DrawViewOnly(benchmark::State& state)
{
    const GraphShown shown{static_cast<GraphView>(state.range(0)), {}};
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    PainterCanvas canvas(form->ImageGraph.Bitmap);
    for (auto _ : state)
        DrawView(canvas, 1.0, shown);
}
BENCHMARK(BM_DrawViewOnly)
    ->ArgName("view")
    ->Arg(static_cast<int>(GraphView::Elongation))
    ->Arg(static_cast<int>(GraphView::Velocity))
    ->Arg(static_cast<int>(GraphView::Phase))
    ->Arg(static_cast<int>(GraphView::Energy))
    ->Unit(benchmark::kMillisecond);

// A recalculation of 200 000 steps with the view shown, as bench_window_recalculate's
// BM_Recalculate200000Steps: the calculation, the drawing of the view, the graph told in words, until
// the screen shows it; the panel's estimate waited for untimed.
void BM_Recalculate200000StepsInView(benchmark::State& state)
{
    const auto view = static_cast<GraphView>(state.range(0));
    std::unique_ptr<TFormMain> form = WindowAt200000Steps();
    ChoiceOf(*form).Choose(view);
    for (auto _ : state) {
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
        state.PauseTiming();
        WaitForEstimate(*form);
        state.ResumeTiming();
    }
    state.counters["steps"] = Solution.StepCount;
}
BENCHMARK(BM_Recalculate200000StepsInView)
    ->ArgName("view")
    ->Arg(static_cast<int>(GraphView::Elongation))
    ->Arg(static_cast<int>(GraphView::Velocity))
    ->Arg(static_cast<int>(GraphView::Phase))
    ->Arg(static_cast<int>(GraphView::Energy))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
