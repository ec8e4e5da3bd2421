// One step of the read-out cursor at the design size, as the window shows it: the cursor moved by one
// column (as the pointer or the Right key moves it) and the graph widget painted with it over its
// bitmap until the window system has the pixels, in each view, for the default run and for 200 000
// steps; and a jump to the next maximum (the run's features found once per run), from the start again
// past the last.
#include "QtBenchmarkMain.h"
#include "WindowWaits.h"
#include "graph/Readout.h"
#include "graph/Views.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/ReadoutCursor.h"
#include "mainwindow/WindowReports.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

struct CursorWindow {
    explicit CursorWindow(GraphView view = GraphView::Elongation, bool finest = false)
    {
        form = WindowWithSteps(finest);
        form->Reports().graphShown = [view] { return GraphShown{view, {}}; };
        form->DrawOnScreen();
        QCoreApplication::processEvents();
        cursor = form->ImageGraph.findChild<ReadoutCursor*>();
        axis = ReadoutAxisOf(view, {});
        column = axis.origin;
    }
    void NextColumn()
    {
        column = column >= axis.origin + axis.length ? axis.origin : column + 1;
        cursor->PointAt(column);
    }

    std::unique_ptr<TFormMain> form;
    ReadoutCursor* cursor = nullptr;
    ReadoutAxis axis;
    int column = 0;
};

void BM_ReadoutCursorStep(benchmark::State& state)
{
    CursorWindow window(static_cast<GraphView>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        window.NextColumn();
        // The update the move asked for: the cursor's old and new places painted and flushed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.counters["shown"] = window.cursor->Shown();
    state.counters["steps"] = Solution.StepCount;
}
// Arguments: the view (0 elongation, 1 velocity, 2 phase portrait, 3 energy), 200 000 steps or not.
BENCHMARK(BM_ReadoutCursorStep)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ReadoutCursorJump(benchmark::State& state)
{
    CursorWindow window(GraphView::Elongation, state.range(0) != 0);
    std::int64_t jumps = 0;
    for (auto _ : state) {
        const std::int32_t before = window.cursor->Sample();
        window.cursor->Jump(FeatureKind::Maximum, true);
        if (window.cursor->Sample() != before)
            ++jumps;
        else
            window.cursor->ToStart(); // past the last maximum: from the start again
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.counters["steps"] = Solution.StepCount;
    state.counters["moved"] = static_cast<double>(jumps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadoutCursorJump)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
