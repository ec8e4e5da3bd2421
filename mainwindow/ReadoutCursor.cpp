/*
 * Reads the current run's values at one moment and lays them over the graph as a line, a circle
 * and a text box. Mouse, keys and menu entries all choose a time, which ShowAt clamps to the axis;
 * Refresh then derives the sample, texts, mark and box, and Paint draws only what Refresh stored.
 * A timer restarted by each Refresh holds back the announcement until the cursor rests. Follow
 * supplies the view and the kept runs, and drops the cached features when the run or the drawing
 * changes.
 */
#include "mainwindow/ReadoutCursor.h"

#include "graph/Comparison.h"
#include "graph/PlotGeometry.h"
#include "mainwindow/Controls.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/Locale.h"
#include "platform/qt/Application.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <string>

namespace pendrava {

namespace {

// The order of the entries carries meaning: half the index is the feature's kind, and an even
// index jumps forward.
struct CursorTexts {
    const char* menu;
    std::array<const char*, 6> entries; // next and previous maximum, minimum, zero crossing
    const char* shift;                  // the Shift key as the menu names it
    const char* maximum;
    const char* minimum;
    const char* zeroCrossing;
};

constexpr CursorTexts EnglishTexts = {"Read-out",
                                      {"Next maximum", "Previous maximum", "Next minimum", "Previous minimum",
                                       "Next zero crossing", "Previous zero crossing"},
                                      "Shift",
                                      "maximum",
                                      "minimum",
                                      "zero crossing"};
// The literals break after the escape because a hex escape takes in every hex digit that follows,
// and the "c" of "chstes" is one. The bytes are UTF-8, so the captions are read with fromUtf8.
constexpr CursorTexts GermanTexts = {"Ablesen",
                                     {"N\xc3\xa4"
                                      "chstes Maximum",
                                      "Voriges Maximum",
                                      "N\xc3\xa4"
                                      "chstes Minimum",
                                      "Voriges Minimum",
                                      "N\xc3\xa4"
                                      "chster Nulldurchgang",
                                      "Voriger Nulldurchgang"},
                                     "Umschalt",
                                     "Maximum",
                                     "Minimum",
                                     "Nulldurchgang"};

// Any language other than 1 gets the English texts.
const CursorTexts& TextsOf(std::uint8_t language) { return language == 1 ? GermanTexts : EnglishTexts; }

// The jump keys, in the order of the entries' kinds: M for maxima, N for minima, Z for zero crossings.
constexpr std::array<int, 3> JumpKeys = {Qt::Key_M, Qt::Key_N, Qt::Key_Z};
// Same order as JumpKeys; these letters only label the menu entries, so a changed key must be
// changed in both.
constexpr std::array<char, 3> JumpLetters = {'M', 'N', 'Z'};

constexpr QColor LineColor(40, 40, 40);
constexpr QColor BoxColor(255, 255, 225);
constexpr int MarkRadius = 4;

// For the formatted read-outs, taken as one byte a character, unlike the UTF-8 captions. The words
// handed to the formatter are plain ASCII, where both encodings agree.
QString Latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ReadoutCursor::ReadoutCursor(GraphImage& image, QMenu& menu) : QObject(&image), image_(image), menu_(new QMenu(&menu))
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto* entry = new QAction(menu_);
        menu_->addAction(entry);
        entries_[i] = entry;
        // Entry 3, for example, gives kind 1 and an odd index: the previous minimum.
        const auto kind = static_cast<FeatureKind>(i / 2);
        const bool forward = i % 2 == 0;
        connect(entry, &QAction::triggered, this, [this, kind, forward] { RunGuarded([&] { Jump(kind, forward); }); });
    }
    menu.addMenu(menu_);
    ApplyLanguage();

    // Refresh restarts this timer on each move, so a cursor swept across the graph tells nothing
    // until it has rested for settleMilliseconds.
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] {
        const QString text = Text();
        if (!shown_ || text == told_)
            return;
        // The graph's text, the read-out, replaces the one told before. No value change is sent: a
        // screen reader would speak the graph's name and role on it before the announcement.
        if (QAccessible::isActive()) {
            QAccessibleTextUpdateEvent updated(&image_, 0, told_, text);
            QAccessible::updateAccessibility(&updated);
        }
        // Remembered even without a listener: the next update event names it as the text replaced,
        // and Hide as the text removed.
        told_ = text;
        if (tell)
            tell(text);
    });

    // Without tracking, Qt sends mouse moves only while a button is held.
    image_.setMouseTracking(true);
    image_.installEventFilter(this);
    // The image holds this callback by itself, so it checks through a guarded pointer that the
    // cursor still exists.
    image_.Overlays.push_back([self = QPointer<ReadoutCursor>(this)](QPainter& painter, const QRect& exposed) {
        if (self)
            self->Paint(painter, exposed);
    });
    image_.AccessibleValue = [self = QPointer<ReadoutCursor>(this)] { return self ? self->Text() : QString(); };
}

// The image is being destroyed with its children, this one among them: only the menu is left to go.
ReadoutCursor::~ReadoutCursor() { delete menu_.data(); }

// Both functions keep a reference to the reports, which must outlive every call of them.
void ReadoutCursor::Follow(WindowReports& reports)
{
    shown = [&reports] { return reports.Shown(); };
    kept = [&reports] { return reports.KeptRuns(); };
    connect(&reports, &WindowReports::LanguageApplied, this, [this] {
        ApplyLanguage();
        if (shown_)
            Refresh();
    });
    // A new run: the graph is the static picture until the user points or presses a key again.
    connect(&reports, &WindowReports::RunCalculated, this, [this] {
        featuresValid_ = false;
        Hide();
    });
    // Another view, the kept curves, a resize: the same time read anew.
    connect(&reports, &WindowReports::GraphDrawn, this, [this] {
        // ShowAt rather than Refresh, because the axis may have changed and the time must be
        // clamped and its column found again. A feature jumped to before is then read as an
        // ordinary sample.
        featuresValid_ = false;
        if (shown_)
            ShowAt(time_, std::nullopt);
    });
}

void ReadoutCursor::ApplyLanguage()
{
    if (!menu_)
        return;
    const CursorTexts& texts = TextsOf(Language);
    menu_->setTitle(QString::fromUtf8(texts.menu));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const QString key = QString(QLatin1Char(JumpLetters[i / 2]));
        // The tab puts the key in the menu's shortcut column. It is text only: no shortcut is set
        // on the action, and the keys are handled in eventFilter.
        entries_[i]->setText(QString::fromUtf8(texts.entries[i]) + QLatin1Char('\t') +
                             (i % 2 == 0 ? key : QString::fromLatin1(texts.shift) + QLatin1Char('+') + key));
    }
}

QString ReadoutCursor::Text() const { return shown_ ? lines_.join(QStringLiteral("; ")) : QString(); }

// Worked out anew on each call, so it follows every change of view. Before Follow it rests on a
// default view without kept runs.
ReadoutAxis ReadoutCursor::Axis() const
{
    const GraphShown view = shown ? shown() : GraphShown{};
    return ReadoutAxisOf(view.view, kept ? kept() : std::span<const ComparedRun>(), view.time);
}

void ReadoutCursor::PointAt(double column) { ShowAt(TimeAtColumn(Axis(), column), std::nullopt); }

// A hidden cursor counts from time 0, and ShowAt pulls the result into the part shown: on an axis
// from 10 s to 30 s, the first step right lands on 10 s.
void ReadoutCursor::StepColumns(int columns)
{
    ShowAt((shown_ ? time_ : 0.0) + columns * ColumnDuration(Axis()), std::nullopt);
}

// A tenth of the part shown: on an axis from 10 s to 30 s a step is 2 s, and a hidden cursor's
// first step right lands on 12 s.
void ReadoutCursor::StepTenths(int tenths)
{
    const ReadoutAxis axis = Axis();
    ShowAt((shown_ ? time_ : axis.from) + tenths * (axis.span - axis.from) / 10, std::nullopt);
}

void ReadoutCursor::ToStart() { ShowAt(Axis().from, std::nullopt); }

void ReadoutCursor::ToEnd() { ShowAt(Axis().span, std::nullopt); }

void ReadoutCursor::Jump(FeatureKind kind, bool forward)
{
    // A hidden cursor starts from the edge of what is shown: the start, or the start of the part shown.
    const ReadoutAxis axis = Axis();
    std::int32_t from = sample_;
    if (!shown_) {
        // Starting one sample outside the edge leaves a feature on the edge itself still ahead:
        // with the edge at sample 200, a forward search starts from 199 and a backward one from
        // 201. The limit of one below the maximum keeps edge + 1 from overflowing.
        const std::int32_t edge = NearestSample(forward ? axis.from : axis.span, OscillatorParameters.dt,
                                                std::numeric_limits<std::int32_t>::max() - 1);
        from = edge < 0 ? (forward ? -1 : std::numeric_limits<std::int32_t>::max()) : (forward ? edge - 1 : edge + 1);
    }
    const std::optional<RunFeature> found = NextFeature(Features(), kind, from, forward);
    if (!found)
        return;
    // The part has to move before ShowAt, which reads the axis again and clamps to it. If it does
    // not move, the time ends at the edge and Refresh drops the feature, whose sample no longer
    // matches.
    const double t = found->sample * OscillatorParameters.dt;
    // Beyond the part shown: the part moves to show it first.
    if (reveal && (t < axis.from || t > axis.span))
        reveal(t);
    ShowAt(t, found);
}

void ReadoutCursor::Hide()
{
    // Stopped before the early return, so that no pending announcement outlives the cursor.
    settle_.stop();
    if (!shown_)
        return;
    shown_ = false;
    feature_.reset();
    sample_ = -1;
    lines_.clear();
    // Only a text already told is withdrawn; a cursor hidden before it settled has none.
    if (!told_.isEmpty() && QAccessible::isActive()) {
        QAccessibleTextRemoveEvent removed(&image_, 0, told_);
        QAccessible::updateAccessibility(&removed);
    }
    told_.clear();
    // The old area is needed for this repaint, so it is cleared only afterwards.
    image_.update(painted_);
    painted_ = QRect();
    emit ReadoutChanged(QString());
}

// Searches the series again only when the run, the view or the drawing has changed. The reference
// returned points at the cache, whose contents the next refill replaces.
const std::vector<RunFeature>& ReadoutCursor::Features()
{
    const GraphView view = shown ? shown().view : GraphView::Elongation;
    if (!featuresValid_ || featuresRun_ != CurrentRunNumber() || featuresView_ != view) {
        const ReadoutRun run = CurrentReadoutRun(GraphView::Elongation);
        features_ = FindFeatures(FeatureSeries(view, run), run.last);
        featuresRun_ = CurrentRunNumber();
        featuresView_ = view;
        featuresValid_ = true;
    }
    return features_;
}

void ReadoutCursor::ShowAt(double t, std::optional<RunFeature> feature)
{
    if (image_.Bitmap.isNull())
        return;
    const ReadoutAxis axis = Axis();
    // The bounds are built so that the lower never exceeds the upper, which std::clamp requires:
    // an axis from 5 to 3 gives 3 and 3.
    time_ = std::clamp(t, std::min(axis.from, axis.span), std::max(axis.span, 0.0));
    feature_ = feature;
    shown_ = true;
    // Taken from the clamped time, not from the pointer, so the line stops at the end of the part
    // shown.
    column_ = ColumnOfTime(axis, time_);
    Refresh();
}

// Rebuilds everything shown from time_, column_ and feature_, so those must be set first; ShowAt
// does that, and a change of language reuses them as they are.
void ReadoutCursor::Refresh()
{
    const GraphShown view = shown ? shown() : GraphShown{};
    const std::span<const ComparedRun> runs = kept ? kept() : std::span<const ComparedRun>();
    const ReadoutRun run = CurrentReadoutRun(view.view);
    sample_ = NearestSample(time_, run.dt, run.last);
    // A feature's text holds only for its own sample; after clamping, the nearest sample may be
    // another.
    if (feature_ && feature_->sample != sample_)
        feature_.reset();

    const CursorTexts& texts = TextsOf(Language);
    ReadoutWords words;
    words.maximum = texts.maximum;
    words.minimum = texts.minimum;
    words.zeroCrossing = texts.zeroCrossing;
    words.energies = view.texts;
    lines_.clear();
    lines_ << Latin1(feature_ ? FeatureText(view.view, words, run, *feature_, DecimalSeparator)
                              : ReadoutText(view.view, words, run, sample_, DecimalSeparator));
    if (ShowsKeptRuns(view.view) && !runs.empty()) {
        std::vector<const TOscillatorParameters*> parameters;
        for (const ComparedRun& keptRun : runs)
            parameters.push_back(&keptRun.parameters);
        // The current run goes last, so that labels[i] still belongs to runs[i].
        parameters.push_back(&OscillatorParameters);
        const std::vector<std::string> labels = LegendLabels(parameters, DecimalSeparator);
        // Kept runs are read at the sample's time, so that all lines speak of one moment: with a
        // dt of 0.01, a time of 1.234 reads sample 123 and thus 1.23. Without a sample the time
        // itself serves.
        const double at = sample_ >= 0 ? sample_ * run.dt : time_;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string values = KeptReadoutText(view.view, runs[i], at, DecimalSeparator);
            if (!values.empty())
                lines_ << Latin1(labels[i] + ": " + values);
        }
    }

    const std::optional<CanvasPoint> point = ViewPointOf(view, sample_, 1.0, runs);
    mark_ = point ? std::optional<QPoint>(QPoint(point->X, point->Y)) : std::nullopt;

    // The box beside the line, inside the picture: right of it where it fits, else left. A read-out too
    // wide for either side (the energies) shows a value a line, so that the box leaves the line free.
    const QFontMetrics metrics(image_.font());
    const QRect area = image_.BitmapArea();
    // The phase view has no vertical line, so the box stands beside the mark there.
    const int anchor = view.view == GraphView::Phase && mark_ ? mark_->x() : column_;
    const auto sizeOf = [&metrics](const QStringList& lines) {
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        return QSize(width + 8, static_cast<int>(lines.size()) * metrics.height() + 6);
    };
    const auto fits = [&](const QSize& size) {
        return anchor + 8 + size.width() <= area.right() - 2 || anchor - 8 - size.width() >= area.left() + 2;
    };
    boxLines_ = lines_;
    QSize size = sizeOf(boxLines_);
    if (!fits(size)) {
        QStringList split;
        for (const QString& line : lines_)
            split << line.split(QStringLiteral(", "));
        const QSize splitSize = sizeOf(split);
        if (splitSize.width() < size.width()) {
            boxLines_ = split;
            size = splitSize;
        }
    }
    // With the area's right edge at 599, an anchor at 500 and a width of 108, the right side would
    // reach 616, so the box starts at 384. If neither side fits, the last step keeps its left edge
    // inside the picture, even over the line.
    int left = anchor + 8;
    if (left + size.width() > area.right() - 2)
        left = anchor - 8 - size.width();
    left = std::max(left, area.left() + 2);
    const int top = std::max(PlotGeometry.Vertical.InnerMin + 4, area.top() + 2);
    box_ = QRect(QPoint(left, top), size);

    const QRect before = painted_;
    painted_ = Area() & area;
    // The former area is repainted too, or the old line and box would remain.
    image_.update(QRegion(before) + painted_);
    emit ReadoutChanged(Text());
    settle_.start(settleMilliseconds);
}

// Must cover all that Paint draws, since Paint clips to it; anything drawn further out would be
// cut off.
QRect ReadoutCursor::Area() const
{
    QRect area = box_.adjusted(-1, -1, 2, 2);
    const GraphView view = shown ? shown().view : GraphView::Elongation;
    if (view != GraphView::Phase)
        area |= QRect(QPoint(column_ - 1, PlotGeometry.Vertical.InnerMin - 1),
                      QPoint(column_ + 1, PlotGeometry.Vertical.InnerMax + 1));
    // With a radius of 4 this is a 13 pixel square, from 6 left of the mark to 6 right of it,
    // which leaves room for the pen.
    if (mark_)
        area |= QRect(*mark_ - QPoint(MarkRadius + 2, MarkRadius + 2), QSize(2 * MarkRadius + 5, 2 * MarkRadius + 5));
    return area;
}

void ReadoutCursor::Paint(QPainter& painter, const QRect& exposed) const
{
    if (!shown_ || !exposed.intersects(painted_))
        return;
    painter.save();
    painter.setClipRect(exposed & painted_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const GraphView view = shown ? shown().view : GraphView::Elongation;
    painter.setPen(QPen(LineColor, 1));
    if (view != GraphView::Phase)
        painter.drawLine(column_, PlotGeometry.Vertical.InnerMin, column_, PlotGeometry.Vertical.InnerMax);
    if (mark_) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*mark_, MarkRadius, MarkRadius);
    }
    painter.setBrush(BoxColor);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the smaller
    // rectangle fills box_ exactly.
    painter.drawRect(box_.adjusted(0, 0, -1, -1));
    painter.setFont(image_.font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(image_.font());
    // drawText takes the baseline, hence the ascent below the top margin.
    int y = box_.top() + 3 + metrics.ascent();
    for (const QString& line : boxLines_) {
        painter.drawText(box_.left() + 4, y, line);
        y += metrics.height();
    }
    painter.restore();
}

// Mouse, leave and focus events are acted on and still passed on; only a key the cursor used is
// consumed.
bool ReadoutCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &image_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: RunGuarded([&] { PointAt(static_cast<QMouseEvent*>(event)->position().x()); }); break;
    case QEvent::Leave: Hide(); break;
    case QEvent::FocusOut:
        // While the pointer is over the graph it still drives the cursor, so losing the focus does
        // not hide it.
        if (!image_.underMouse())
            Hide();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows, Home and End on the keypad carry this modifier and would otherwise not count as
        // plain keys.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool plain = modifiers == Qt::NoModifier, shift = modifiers == Qt::ShiftModifier;
        if (!plain && !shift)
            break; // Ctrl and Alt combinations belong to others (the views, the menu)
        bool handled = true;
        RunGuarded([&] {
            switch (key->key()) {
            case Qt::Key_Left: shift ? StepTenths(-1) : StepColumns(-1); break;
            case Qt::Key_Right: shift ? StepTenths(1) : StepColumns(1); break;
            case Qt::Key_Home: ToStart(); break;
            case Qt::Key_End: ToEnd(); break;
            case Qt::Key_Escape:
                // With nothing to hide, Escape goes on to whoever else uses it.
                if (shown_)
                    Hide();
                else
                    handled = false;
                break;
            default: {
                const auto found = std::find(JumpKeys.begin(), JumpKeys.end(), key->key());
                if (found == JumpKeys.end()) {
                    handled = false;
                    break;
                }
                // The key's place in JumpKeys is the kind, and Shift turns the direction: Shift+N
                // goes to the previous minimum.
                Jump(static_cast<FeatureKind>(found - JumpKeys.begin()), plain);
            }
            }
        });
        if (handled)
            return true;
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pendrava
