#pragma once
// The motion played back on the graph: a marker travelling along the curve of the view shown and the
// mass moving on its spring beside the vertical axis (DrawPlaybackMarks), in real time times the
// chosen speed, one frame per refresh of the display, while typing goes on.
//
// The marks are drawn into an image of their own over the graph's bitmap and shown by the image's
// overlay, never into the bitmap: the copy and the static picture stay as they are, and once the
// playback stops the graph shows exactly the static picture again. Each frame redraws only where the
// marks were and are.
//
// It stops by itself at the run's last computed sample, and on any calculation or drawing of the
// graph, a change of view, any key or mouse press on the graph, its menu entry or Space, and when the
// window is hidden. A listener hears the start with its speed and the stop with its time.
#include "graph/Canvas.h"
#include "graph/Views.h"
#include "simulation/Oscillator.h"

#include <QAction>
#include <QActionGroup>
#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

namespace pendrava {

class GraphImage;
class WindowReports;

// The speeds the menu offers, simulated seconds per second.
inline constexpr std::array<double, 7> PlaybackSpeeds = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};

// The sample shown after `elapsed` seconds at `speed`: elapsed·speed / dt whole steps (a time that is
// a whole number of steps but for rounding shows that step), from 0 up to `last`.
std::int32_t PlaybackSample(double elapsed, double speed, double dt, std::int32_t last);

// The speed as the menu and a listener name it: "0.1x", "2x"; with the decimal separator given.
QString SpeedText(double speed, char decimalSeparator);

class MotionPlayback final : public QObject {
    Q_OBJECT
public:
    // Adds "Play" and the speed submenu to the end of the menu and watches the image for keys and
    // clicks; the marks are painted through the image's overlay. A child of the image: it goes with it,
    // and its entries with it.
    MotionPlayback(GraphImage& image, QMenu& menu);
    ~MotionPlayback() override;

    // Seconds on a steady clock, which the frames follow; tests set a clock of their own.
    std::function<double()> clock;
    // Draws the marks of a sample of the current run onto the canvas; by default DrawPlaybackMarks of
    // the view the reports say is shown, with their kept runs (set by Follow).
    std::function<void(Canvas& canvas, std::int32_t sample)> drawMarks;
    // Tells a listener, where set.
    std::function<void(const QString& text)> tell;

    // The speed stored at start, the language, and what stops the playback: every calculation and
    // drawing, a change of view, and the window hidden.
    void Follow(WindowReports& reports, QWidget& window);
    // The entries' captions in the interface language, the speeds with the decimal separator.
    void ApplyLanguage();

    void Play();
    void Stop();
    void Toggle();
    bool Playing() const { return playing_; }
    // The sample the marks show; -1 while nothing plays.
    std::int32_t ShownSample() const { return shown_; }

    double Speed() const { return speed_; }
    // Plays at this speed from now on, from where the playback stands, and remembers it in the settings.
    void ChooseSpeed(double speed);

    // Moves the marks to the clock's time: the frame timer calls it once per refresh of the display.
    void Frame();

    QAction& PlayEntry() { return *playEntry_; }
    QMenu& SpeedMenu() { return *speedMenu_; }
    QAction& SpeedEntry(std::size_t index) { return *speedEntries_[index]; }

signals:
    // The playback started or stopped.
    void PlayingChanged(bool playing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSample(std::int32_t sample);
    void PaintOverlay(QPainter& painter, const QRect& exposed) const;
    void CheckSpeedEntry();

    GraphImage& image_;
    QWidget* window_ = nullptr;
    // The menu's, as long as the menu or the playback lasts, whichever goes first.
    QPointer<QAction> playEntry_;
    QPointer<QMenu> speedMenu_;
    QActionGroup speedGroup_;
    std::array<QAction*, PlaybackSpeeds.size()> speedEntries_{};
    QTimer frameTimer_;

    double speed_ = 1.0;
    bool playing_ = false;
    bool atEnd_ = false; // the last sample is shown: the next frame stops
    double start_ = 0.0; // the clock's time at sample 0 at the present speed
    std::int32_t shown_ = -1;
    // The run played, so that one calculated meanwhile (before its drawing reports) ends it.
    TOscillatorParameters parameters_;
    std::int32_t stepCount_ = 0;
    std::int32_t last_ = 0;
    QImage marks_;    // the marks alone, on transparent pixels, at the bitmap's size and ratio
    QRect marksArea_; // where they are drawn, in the widget's coordinates
};

} // namespace pendrava
