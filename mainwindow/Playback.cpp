#include "mainwindow/Playback.h"

#include "graph/Comparison.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/Controls.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/qt/Application.h"
#include "settings/Settings.h"
#include "simulation/Integrator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

namespace pendrava {

namespace {

struct PlaybackTexts {
    const char* play;
    const char* stop;
    const char* key;  // Space, as the menu names it
    int captionWidth; // where the key's name ends, as in the menu's other captions
    const char* speed;
    const char* playingAt; // %1: the speed
    const char* stoppedAt; // %1: the time in seconds
};

constexpr PlaybackTexts EnglishTexts = {
    "Play", "Stop", "Space", 25, "Playback speed", "Playing at %1", "Stopped at t = %1 s"};
constexpr PlaybackTexts GermanTexts = {
    "Abspielen", "Anhalten", "Leertaste", 31, "Abspielgeschwindigkeit", "Wiedergabe mit %1", "Angehalten bei t = %1 s"};

const PlaybackTexts& TextsOf(std::uint8_t language) { return language == 1 ? GermanTexts : EnglishTexts; }

// The word and its key's name, blanks between, ending where the menu's other captions end theirs.
QString Caption(std::string_view word, std::string_view key, int width)
{
    const int blanks = std::max(1, width - static_cast<int>(word.size() + key.size()));
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())) + QString(blanks, QLatin1Char(' ')) +
           QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A canvas that passes everything on and notes the rectangle it drew into, in whole pixels, so that a
// frame clears and repaints that much and no more.
class BoundedCanvas final : public Canvas {
public:
    explicit BoundedCanvas(Canvas& inner) : inner_(inner) {}

    QRect Bounds() const { return bounds_; }

    void FillRect(const CanvasRect& rect) override
    {
        Note(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom)));
        inner_.FillRect(rect);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override
    {
        position_ = QPoint(x, y);
        inner_.MoveTo(x, y);
    }
    void LineTo(std::int32_t x, std::int32_t y) override
    {
        NoteStroke(QRect(position_, QPoint(x, y)).normalized());
        position_ = QPoint(x, y);
        inner_.LineTo(x, y);
    }
    void Polygon(std::span<const CanvasPoint> points) override
    {
        NoteStroke(Around(points));
        inner_.Polygon(points);
    }
    void Polyline(std::span<const CanvasPoint> points) override
    {
        NoteStroke(Around(points));
        inner_.Polyline(points);
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        Note(QRect(x, y, inner_.TextWidth(text) + 1, inner_.TextHeight(text) + 1));
        inner_.TextOut(x, y, text);
    }
    std::int32_t TextWidth(std::string_view text) override { return inner_.TextWidth(text); }
    std::int32_t TextHeight(std::string_view text) override { return inner_.TextHeight(text); }
    void SetBrushColor(CanvasColor color) override { inner_.SetBrushColor(color); }
    void SetPenWidth(std::int32_t width) override
    {
        penWidth_ = width;
        inner_.SetPenWidth(width);
    }
    void SetPenColor(CanvasColor color) override { inner_.SetPenColor(color); }
    void SetPenDash(std::span<const std::int32_t> pattern) override { inner_.SetPenDash(pattern); }
    void SetFontName(std::string_view name) override { inner_.SetFontName(name); }
    void SetFontHeight(std::int32_t height) override { inner_.SetFontHeight(height); }

private:
    static QRect Around(std::span<const CanvasPoint> points)
    {
        QRect around;
        for (const CanvasPoint& point : points)
            around |= QRect(point.X, point.Y, 1, 1);
        return around;
    }
    // A line's pixels reach half the pen beyond its points, and its caps and joins as far again.
    void NoteStroke(const QRect& points)
    {
        const int reach = std::max(penWidth_, 1) + 1;
        Note(points.adjusted(-reach, -reach, reach + 1, reach + 1));
    }
    void Note(const QRect& area) { bounds_ |= area; }

    Canvas& inner_;
    QRect bounds_;
    QPoint position_;
    std::int32_t penWidth_ = 1;
};

} // namespace

std::int32_t PlaybackSample(double elapsed, double speed, double dt, std::int32_t last)
{
    if (last <= 0 || !(elapsed > 0.0) || !(speed > 0.0) || !(dt > 0.0))
        return 0;
    const double steps = elapsed * speed / dt;
    if (!(steps < static_cast<double>(last)))
        return last;
    // A time on a step but for the rounding of the division shows that step.
    return std::min(static_cast<std::int32_t>(std::floor(steps * (1.0 + 1e-12))), last);
}

QString SpeedText(double speed, char decimalSeparator)
{
    return QString::fromStdString(FloatToStr(speed, decimalSeparator)) + QLatin1Char('x');
}

MotionPlayback::MotionPlayback(GraphImage& image, QMenu& menu)
    : QObject(&image), image_(image), playEntry_(new QAction(&menu)), speedMenu_(new QMenu(&menu)), speedGroup_(this)
{
    clock = SteadySeconds;
    speedGroup_.setExclusive(true);
    for (std::size_t i = 0; i < PlaybackSpeeds.size(); ++i) {
        auto* entry = new QAction(speedMenu_);
        entry->setCheckable(true);
        speedGroup_.addAction(entry);
        speedMenu_->addAction(entry);
        speedEntries_[i] = entry;
        const double speed = PlaybackSpeeds[i];
        connect(entry, &QAction::triggered, this, [this, speed] { RunGuarded([&] { ChooseSpeed(speed); }); });
    }
    ApplyLanguage();
    CheckSpeedEntry();
    menu.addAction(playEntry_);
    menu.addMenu(speedMenu_);
    connect(playEntry_, &QAction::triggered, this, [this] { RunGuarded([this] { Toggle(); }); });

    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { Frame(); }); });
    image_.installEventFilter(this);
    image_.Overlays.push_back([self = QPointer<MotionPlayback>(this)](QPainter& painter, const QRect& exposed) {
        if (self)
            self->PaintOverlay(painter, exposed);
    });
}

// The image is being destroyed with its children, this one among them: it is left alone.
MotionPlayback::~MotionPlayback()
{
    delete playEntry_.data();
    delete speedMenu_.data();
}

void MotionPlayback::Follow(WindowReports& reports, QWidget& window)
{
    drawMarks = [&reports](Canvas& canvas, std::int32_t sample) {
        DrawPlaybackMarks(canvas, 1.0, reports.Shown(), sample, reports.KeptRuns());
    };
    connect(&reports, &WindowReports::SettingsRead, this, [this] {
        speed_ = PlaybackSpeedSetting;
        CheckSpeedEntry();
    });
    connect(&reports, &WindowReports::LanguageApplied, this, [this] { ApplyLanguage(); });
    // A new picture or another view: the graph is the static picture again. (A change of view draws
    // first, so it stops here already.)
    connect(&reports, &WindowReports::RunCalculated, this, [this] { Stop(); });
    connect(&reports, &WindowReports::GraphDrawn, this, [this] { Stop(); });
    connect(&reports, &WindowReports::ViewChanged, this, [this] { Stop(); });
    window_ = &window;
    window.installEventFilter(this);
}

void MotionPlayback::ApplyLanguage()
{
    if (!playEntry_ || !speedMenu_)
        return;
    const PlaybackTexts& texts = TextsOf(Language);
    playEntry_->setText(Caption(playing_ ? texts.stop : texts.play, texts.key, texts.captionWidth));
    speedMenu_->setTitle(QString::fromLatin1(texts.speed));
    for (std::size_t i = 0; i < PlaybackSpeeds.size(); ++i)
        speedEntries_[i]->setText(SpeedText(PlaybackSpeeds[i], DecimalSeparator));
}

void MotionPlayback::CheckSpeedEntry()
{
    if (!speedMenu_)
        return;
    // A stored speed between the offered ones plays as stored, with no entry checked.
    for (std::size_t i = 0; i < PlaybackSpeeds.size(); ++i)
        speedEntries_[i]->setChecked(std::abs(PlaybackSpeeds[i] - speed_) <= 1e-9 * PlaybackSpeeds[i]);
}

void MotionPlayback::ChooseSpeed(double speed)
{
    const double now = clock();
    speed_ = std::clamp(speed, MinPlaybackSpeed, MaxPlaybackSpeed);
    PlaybackSpeedSetting = speed_;
    CheckSpeedEntry();
    // Where the playback stands, it goes on from there at the new pace.
    if (playing_)
        start_ = now - shown_ * parameters_.dt / speed_;
}

void MotionPlayback::Play()
{
    if (playing_)
        return;
    const std::int32_t last = LastComputedSample();
    if (image_.Bitmap.isNull() || last <= 0)
        return; // nothing to play on, or nothing computed
    parameters_ = OscillatorParameters;
    stepCount_ = Solution.StepCount;
    last_ = last;
    marks_ = QImage(image_.Bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    marks_.setDevicePixelRatio(image_.Bitmap.devicePixelRatio());
    marks_.fill(Qt::transparent);
    marksArea_ = QRect();
    shown_ = -1;
    atEnd_ = false;
    playing_ = true;
    start_ = clock();

    const QScreen* screen = image_.screen();
    const double rate = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
    frameTimer_.start(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
    ApplyLanguage();
    if (tell)
        tell(QString::fromLatin1(TextsOf(Language).playingAt).arg(SpeedText(speed_, DecimalSeparator)));
    emit PlayingChanged(true);
    Frame();
}

void MotionPlayback::Stop()
{
    if (!playing_)
        return;
    frameTimer_.stop();
    playing_ = false;
    const double stoppedAt = std::max(shown_, 0) * parameters_.dt;
    // The static picture again wherever the marks were.
    image_.update(marksArea_);
    marks_ = QImage();
    marksArea_ = QRect();
    shown_ = -1;
    ApplyLanguage();
    if (tell)
        tell(QString::fromLatin1(TextsOf(Language).stoppedAt)
                 .arg(QString::fromStdString(FormatFloat("0.00", stoppedAt, DecimalSeparator))));
    emit PlayingChanged(false);
}

void MotionPlayback::Toggle()
{
    if (playing_)
        Stop();
    else
        Play();
}

void MotionPlayback::Frame()
{
    if (!playing_)
        return;
    // A calculation in progress (its drawing not yet reported) has replaced the run played.
    const bool sameRun = SameRun(OscillatorParameters, parameters_) && Solution.StepCount == stepCount_ &&
                         LastComputedSample() == last_;
    // The bitmap made anew (a resize), before its drawing is reported.
    const bool sameBitmap = image_.Bitmap.size() == marks_.size() &&
                            image_.Bitmap.devicePixelRatio() == marks_.devicePixelRatio();
    if (atEnd_ || !sameRun || !sameBitmap) {
        Stop();
        return;
    }
    const std::int32_t sample = PlaybackSample(clock() - start_, speed_, parameters_.dt, last_);
    atEnd_ = sample == last_; // shown for one frame, then the static picture
    if (sample != shown_)
        ShowSample(sample);
}

void MotionPlayback::ShowSample(std::int32_t sample)
{
    const QRect before = marksArea_;
    if (!before.isEmpty()) {
        QPainter painter(&marks_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(before, Qt::transparent);
    }
    QRect drawn;
    if (drawMarks) {
        PainterCanvas onMarks(marks_);
        BoundedCanvas canvas(onMarks);
        drawMarks(canvas, sample);
        drawn = canvas.Bounds();
    }
    marksArea_ = drawn & image_.BitmapArea();
    shown_ = sample;
    image_.update(QRegion(before) + marksArea_);
}

void MotionPlayback::PaintOverlay(QPainter& painter, const QRect& exposed) const
{
    if (!playing_ || marks_.isNull())
        return;
    const QRect part = exposed & marksArea_;
    if (part.isEmpty())
        return;
    const qreal ratio = marks_.devicePixelRatio();
    if (ratio == 1.0) {
        painter.drawImage(part.topLeft(), marks_, part);
    } else {
        const QRectF source(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio);
        painter.drawImage(QRectF(part), marks_, source);
    }
}

bool MotionPlayback::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &image_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
                if (!key->isAutoRepeat())
                    RunGuarded([this] { Toggle(); });
                return true;
            }
            // A modifier alone begins a combination: Shift+F10 opens the menu with "Stop" in it, and the
            // combination's own key stops the playback.
            if (!IsModifierKey(key->key()))
                Stop();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: Stop(); break;
        default: break;
        }
    } else if (watched == window_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        Stop();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pendrava
