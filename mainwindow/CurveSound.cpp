#include "mainwindow/CurveSound.h"

#include "mainwindow/Controls.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/Sound.h"
#include "platform/qt/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace pendrava {

namespace {

struct CurveSoundTexts {
    const char* play;
    const char* stop;
    const char* tip;        // %1: what the pitch follows
    const char* elongation; // x(t) and the phase portrait
    const char* velocity;   // v(t)
    const char* energy;     // E(t): the kinetic energy
    const char* playing;    // told at the start
    const char* stopped;    // told at the stop
};

constexpr CurveSoundTexts EnglishTexts = {
    "Play as sound",
    "Stop sound",
    "Pitch follows %1 (220 Hz to 2 kHz), loudness its amplitude; silent where the mass rests",
    "the elongation",
    "the velocity",
    "the kinetic energy",
    "Playing the curve as sound",
    "Stopped",
};
constexpr CurveSoundTexts GermanTexts = {
    "Als Ton abspielen",
    "Ton anhalten",
    "Die Tonhöhe folgt %1 (220 Hz bis 2 kHz), die Lautstärke ihrer Amplitude; still, wo die Masse ruht",
    "der Auslenkung",
    "der Geschwindigkeit",
    "der kinetischen Energie",
    "Kurve wird als Ton abgespielt",
    "Angehalten",
};

const CurveSoundTexts& TextsOf(std::uint8_t language) { return language == 1 ? GermanTexts : EnglishTexts; }

// The keys that open the context menu, where the entry that stops the sound is.
bool OpensTheMenu(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

// The device holds a little of the stream beyond the time its samples take.
constexpr int DeviceTailMs = 200;

} // namespace

QString CurveSoundTip(GraphView view, std::uint8_t language)
{
    const CurveSoundTexts& texts = TextsOf(language);
    const char* follows = view == GraphView::Velocity ? texts.velocity
                          : view == GraphView::Energy ? texts.energy
                                                      : texts.elongation;
    return QString::fromUtf8(texts.tip).arg(QString::fromUtf8(follows));
}

CurveSound::CurveSound(GraphImage& image, QMenu& menu, QAction* before)
    : QObject(&image), image_(image), entry_(new QAction(&menu))
{
    shown = [] { return GraphShown{}; };
    menu.insertAction(before, entry_);
    // Only entries with a tip of their own show one.
    menu.setToolTipsVisible(true);
    ApplyLanguage();
    connect(entry_, &QAction::triggered, this, [this] { RunGuarded([this] { Toggle(); }); });
    connect(&menu, &QMenu::aboutToShow, this, [this] { ApplyLanguage(); });
    end_.setSingleShot(true);
    connect(&end_, &QTimer::timeout, this, [this] { RunGuarded([this] { Stop(); }); });
    image_.installEventFilter(this);
}

CurveSound::~CurveSound()
{
    if (playing_)
        StopStream();
    delete entry_.data();
}

void CurveSound::Follow(WindowReports& reports, QWidget& window)
{
    shown = [&reports] { return reports.Shown(); };
    connect(&reports, &WindowReports::LanguageApplied, this, [this] { ApplyLanguage(); });
    connect(&reports, &WindowReports::RunCalculated, this, [this] { Stop(); });
    connect(&reports, &WindowReports::ViewChanged, this, [this] {
        Stop();
        ApplyLanguage();
    });
    window_ = &window;
    window.installEventFilter(this);
}

void CurveSound::ApplyLanguage()
{
    if (!entry_)
        return;
    const CurveSoundTexts& texts = TextsOf(Language);
    entry_->setText(QString::fromUtf8(playing_ ? texts.stop : texts.play));
    const QString tip = CurveSoundTip(shown ? shown().view : GraphView::Elongation, Language);
    entry_->setStatusTip(tip);
    entry_->setToolTip(tip);
}

void CurveSound::Play()
{
    if (playing_)
        return;
    const CurveSignal signal = SonifyShownCurve(shown ? shown() : GraphShown{});
    if (signal.samples.empty())
        return; // no run, or no time shown: nothing to hear
    seconds_ = signal.Seconds();
    PlayStream(signal.samples, signal.rate);
    playing_ = true;
    end_.start(static_cast<int>(std::ceil(seconds_ * 1000.0)) + DeviceTailMs);
    // Any key on the window stops it, whichever control has the focus.
    QCoreApplication::instance()->installEventFilter(this);
    ApplyLanguage();
    // A listener hears what the sound maps to, which the entry's tip shows the eye.
    if (tell)
        tell(QString::fromUtf8(TextsOf(Language).playing) + QStringLiteral(". ") +
             CurveSoundTip(shown ? shown().view : GraphView::Elongation, Language));
    emit PlayingChanged(true);
}

void CurveSound::Stop()
{
    if (!playing_)
        return;
    StopStream();
    end_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    playing_ = false;
    ApplyLanguage();
    if (tell)
        tell(QString::fromUtf8(TextsOf(Language).stopped));
    emit PlayingChanged(false);
}

void CurveSound::Toggle()
{
    if (playing_)
        Stop();
    else
        Play();
}

bool CurveSound::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        // Seen by the application's filter while playing: keys of any control in the window.
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (playing_ && widget && window_ && widget->window() == window_ && !IsModifierKey(key->key()) &&
            !OpensTheMenu(*key))
            Stop();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == &image_ && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            Stop();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        if (watched == window_)
            Stop();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pendrava
