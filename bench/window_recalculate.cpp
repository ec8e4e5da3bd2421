// The window's costs as a user feels them: one recalculation of 200 000 steps with its redraw of the
// design-size bitmap, and the time from start to the first paint of the window beside that of a bare
// Qt window, measured in the same run.
#include "app/Settings.h"
#include "mainwindow/FormMain.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace pendrava;

// Ends the wait when the watched widget has painted once.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void WaitForPaint(QWidget& widget, FirstPaint& watcher)
{
    while (!watcher.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)widget;
}

void BM_Recalculate200000Steps(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626); // the design size: a 630 x 620 graph bitmap
    QCoreApplication::processEvents();
    // The default oscillation at the finest step the limit allows: 10 s in steps of 50 µs.
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.00005");
    for (auto _ : state) {
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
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

void BM_FirstPaintPendrava(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FirstPaint watcher;
        std::unique_ptr<TFormMain> form(new TFormMain);
        form->ImageGraph.installEventFilter(&watcher);
        form->FormMainOnCreate(form.get());
        WaitForPaint(*form, watcher);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        form.reset();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FirstPaintPendrava)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstPaintBareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FirstPaint watcher;
        std::unique_ptr<QWidget> window(new QWidget);
        window->installEventFilter(&watcher);
        window->resize(800, 600);
        window->show();
        WaitForPaint(*window, watcher);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        window.reset();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FirstPaintBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
