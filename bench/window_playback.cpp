// One frame of the motion played back at the design size, as the window shows it: the marks moved to
// the next sample and the graph widget painted with them over its bitmap until the window system has
// the pixels, in each view, for the default run and for 200 000 steps; and the frame with the whole
// graph widget painted, as an expose of the window asks.
#include "QtBenchmarkMain.h"
#include "WindowWaits.h"
#include "graph/Views.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/WindowReports.h"
#include "mainwindow/Playback.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

struct PlayingWindow {
    explicit PlayingWindow(GraphView view = GraphView::Elongation, bool finest = false)
    {
        form = WindowWithSteps(finest);
        form->Reports().graphShown = [view] { return GraphShown{view, {}}; };
        form->DrawOnScreen();
        QCoreApplication::processEvents();
        playback = form->ImageGraph.findChild<MotionPlayback*>();
        // The clock moves one sample per frame, so that every frame draws the marks anew; the timer's
        // own frames see the same time and draw nothing.
        playback->clock = [this] { return now; };
        playback->Play();
    }
    void NextSample()
    {
        now += OscillatorParameters.dt;
        if (playback->ShownSample() >= LastComputedSample() - 1) {
            playback->Stop();
            playback->Play();
        }
        playback->Frame();
    }

    std::unique_ptr<TFormMain> form;
    MotionPlayback* playback = nullptr;
    double now = 0.0;
};

void BM_PlaybackFrame(benchmark::State& state)
{
    PlayingWindow window(static_cast<GraphView>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        window.NextSample();
        // The update the frame asked for: the marks' old and new places painted and flushed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.counters["playing"] = window.playback->Playing();
    state.counters["steps"] = Solution.StepCount;
    state.counters["bitmap_width"] = window.form->ImageGraph.Bitmap.width();
}
// Arguments: the view (0 elongation, 1 velocity, 2 phase portrait, 3 energy), 200 000 steps or not.
BENCHMARK(BM_PlaybackFrame)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_PlaybackFrameWholeGraph(benchmark::State& state)
{
    PlayingWindow window;
    for (auto _ : state) {
        window.NextSample();
        window.form->ImageGraph.repaint();
    }
    state.counters["playing"] = window.playback->Playing();
}
BENCHMARK(BM_PlaybackFrameWholeGraph)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings; // the window reads and writes no settings of the user's
    qputenv("APPDATA", settings.path().toUtf8());
    return pendrava::RunBenchmarksInQt<QApplication>(argc, argv);
}
