// What the measurements panel adds to a recalculation on the window's thread: the recalculation of
// 200 000 steps with its redraw, with the panel hidden (as the window always was) and shown (the
// measures of the run, and the estimate handed to its thread, which the window does not wait for);
// and the panel's own share.
#include "QtBenchmarkMain.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

std::unique_ptr<TFormMain> WindowAt200000Steps(bool panelShown)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    // As the menu entry does it: the settings read at creation would show the panel again.
    MeasurementsOf(*form).SetShown(panelShown);
    form->resize(812, 626);
    QCoreApplication::processEvents();
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.00005");
    return form;
}

void BM_Recalculate200000Steps(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    std::unique_ptr<TFormMain> form = WindowAt200000Steps(shown);
    for (auto _ : state) {
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        benchmark::DoNotOptimize(form->ImageGraph.Bitmap.constBits());
    }
    state.counters["panel_shown"] = shown;
    state.counters["steps"] = Solution.StepCount;
}
BENCHMARK(BM_Recalculate200000Steps)->Arg(0)->Arg(1)->ArgName("panel")->Unit(benchmark::kMillisecond);

// The panel's part alone: recording the run (measuring its 200 000 samples) and handing the estimate on.
void BM_PanelCalculated(benchmark::State& state)
{
    std::unique_ptr<TFormMain> form = WindowAt200000Steps(true);
    form->ButtonCalculateOnClick(&form->ButtonCalculate);
    for (auto _ : state)
        MeasurementsOf(*form).Calculated(RecordRun());
}
BENCHMARK(BM_PanelCalculated)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
