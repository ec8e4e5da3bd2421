// One frame of the motion played back at the design size, as the window shows it: the marks moved to
// the next sample and the graph widget painted with them over its bitmap until the window system has
// the pixels; the same with stand-in marks of the same kind; and the frame with the whole graph widget
// painted, as an expose of the window asks.
#include "QtBenchmarkMain.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/Playback.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"

#include <array>
#include <cmath>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pendrava;

struct PlayingWindow {
    PlayingWindow()
    {
        form.reset(CreateFormMain());
        form->resize(812, 626); // the design size: a 630 x 620 graph bitmap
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
    PlayingWindow window;
    for (auto _ : state) {
        window.NextSample();
        // The update the frame asked for: the marks' old and new places painted and flushed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.counters["playing"] = window.playback->Playing();
    state.counters["bitmap_width"] = window.form->ImageGraph.Bitmap.width();
}
BENCHMARK(BM_PlaybackFrame)->Unit(benchmark::kMillisecond);

// Marks of the real ones' kind and size for comparison: a disc of 16 corners travelling along the
// plot, and a spring of 24 points from the top with a 20-pixel mass at its end beside the axis.
void StandInMarks(Canvas& canvas, std::int32_t sample)
{
    const double phase = sample * 0.01;
    const auto x = static_cast<std::int32_t>(60 + sample % 540);
    const auto y = static_cast<std::int32_t>(310 - 250 * std::cos(phase));
    std::array<CanvasPoint, 16> disc;
    for (std::size_t i = 0; i < disc.size(); ++i) {
        const double angle = 2 * 3.14159265358979 * static_cast<double>(i) / disc.size();
        disc[i] = {x + static_cast<std::int32_t>(std::lround(5 * std::cos(angle))),
                   y + static_cast<std::int32_t>(std::lround(5 * std::sin(angle)))};
    }
    canvas.SetBrushColor({200, 0, 0});
    canvas.Polygon(disc);
    const std::int32_t massTop = y - 10;
    std::array<CanvasPoint, 24> spring;
    for (std::size_t i = 0; i < spring.size(); ++i)
        spring[i] = {i % 2 ? 36 : 24, static_cast<std::int32_t>(20 + (massTop - 20) * static_cast<double>(i) / 23)};
    canvas.SetPenWidth(1);
    canvas.Polyline(spring);
    canvas.SetBrushColor({90, 90, 90});
    canvas.FillRect({20, massTop, 40, massTop + 20});
    canvas.SetBrushColor(clWhite);
}

void BM_PlaybackFrameStandInMarks(benchmark::State& state)
{
    PlayingWindow window;
    window.playback->drawMarks = StandInMarks;
    for (auto _ : state) {
        window.NextSample();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.counters["playing"] = window.playback->Playing();
}
BENCHMARK(BM_PlaybackFrameStandInMarks)->Unit(benchmark::kMillisecond);

void BM_PlaybackFrameWholeGraph(benchmark::State& state)
{
    PlayingWindow window;
    window.playback->drawMarks = StandInMarks;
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
