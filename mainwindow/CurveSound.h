#pragma once
// The curve shown, heard: the context menu's "Play as sound" plays the view's curve of the current run
// (graph/Sonify.h: pitch from the value, loudness from its swing, silent where the mass rests) through
// the installed sound sink, over the part of the run shown; while it plays the entry reads "Stop
// sound". The entry's tip says what the sound follows in the view shown.
//
// It never starts by itself. It stops at its end, at the entry again, at any key on the window but
// those that open the context menu (the menu key, Shift+F10: the entry that stops it is in there), at a
// press of the left or middle button on the graph, a calculation, another view, and when the window is
// hidden. A listener hears the start and the stop.
#include "graph/Sonify.h"
#include "graph/Views.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace pendrava {

class GraphImage;
class WindowReports;

// What the sound of a view follows, as the entry's tip says it, in the language (0 English, 1 German).
QString CurveSoundTip(GraphView view, std::uint8_t language);

class CurveSound final : public QObject {
    Q_OBJECT
public:
    // Puts the entry into the menu before `before` (at its end where there is none) and watches the graph
    // for presses. A child of the image: it goes with it, and its entry with it.
    CurveSound(GraphImage& image, QMenu& menu, QAction* before);
    ~CurveSound() override;

    // What the graph shows (by default the elongation of the whole run; Follow sets the reports').
    std::function<GraphShown()> shown;
    // Tells a listener, where set.
    std::function<void(const QString& text)> tell;

    // The language, and what stops the sound: a calculation, another view, the window hidden.
    void Follow(WindowReports& reports, QWidget& window);
    // The entry's caption and tip in the interface language, the tip for the view shown.
    void ApplyLanguage();

    void Play();
    void Stop();
    void Toggle();
    bool Playing() const { return playing_; }
    // The length of the sound playing (or last played), in s.
    double Seconds() const { return seconds_; }

    QAction& Entry() { return *entry_; }

signals:
    void PlayingChanged(bool playing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GraphImage& image_;
    QWidget* window_ = nullptr;
    QPointer<QAction> entry_;
    QTimer end_;
    bool playing_ = false;
    double seconds_ = 0;
};

} // namespace pendrava
