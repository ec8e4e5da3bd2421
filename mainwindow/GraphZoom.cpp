/*
 * Turns mouse and key events on the graph into a part of the run to show, held as two optionals: a
 * time span and a vertical span with the view it was made for. The event filter calls the zoom and
 * pan methods, these change the optionals and call changed_, and the redraw reads them back
 * through Apply, which Follow has laid over the window's report. An empty optional means the whole
 * axis. Before Follow there are no kept runs and the view counts as the elongation.
 */
#include "mainwindow/GraphZoom.h"

#include "graph/PlotGeometry.h"
#include "graph/Readout.h"
#include "mainwindow/Controls.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/qt/Application.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace pendrava {

namespace {

// The smallest time shown, as a share of the whole: deeper the columns of a sample leave 32 bits.
constexpr double SmallestShare = 1e-6;
constexpr double Step = 0.8; // one wheel notch or key: 80 % of the span

} // namespace

GraphZoom::GraphZoom(GraphImage& image, QMenu& menu, std::function<void()> changed)
    : QObject(&image), image_(image), wholeEntry_(new QAction(&menu)), changed_(std::move(changed))
{
    // After the tools' entries (the read-out's jumps last among them), before the views' section.
    const QList<QAction*> entries = menu.actions();
    // The first separator is taken as the start of the views' section. Without one the null
    // pointer makes insertAction append the entry, so a section added later still comes after it.
    const auto separator = std::find_if(entries.begin(), entries.end(),
                                        [](const QAction* entry) { return entry->isSeparator(); });
    menu.insertAction(separator != entries.end() ? *separator : nullptr, wholeEntry_);
    connect(wholeEntry_, &QAction::triggered, this, [this] { RunGuarded([this] { ShowWhole(); }); });
    image_.installEventFilter(this);
}

// Must run after GraphViewChoice::Follow, which assigns graphShown without regard to an earlier
// value, and only once: a second call would store the wrapper as its own inner_ and recurse
// without end.
void GraphZoom::Follow(WindowReports& reports)
{
    reports_ = &reports;
    inner_ = reports.graphShown;
    reports.graphShown = [this] { return Apply(inner_ ? inner_() : GraphShown{}); };
    const auto caption = [this] {
        // The key beside the caption, as the read-out's jumps show theirs.
        wholeEntry_->setText((Language == 1 ? QStringLiteral("Ganze Kurve") : QStringLiteral("Whole curve")) +
                             QStringLiteral("\t0"));
    };
    caption();
    connect(&reports, &WindowReports::LanguageApplied, this, caption);
    // A new run that the part shows none of was drawn whole (Apply): the zoom is gone for later runs too.
    connect(&reports, &WindowReports::RunCalculated, this, [this] {
        // With a part of 20 to 25 s, a new run of 10 s drops both spans, but one of 22 s keeps
        // them. A vertical span set alone survives, for time_ is then empty.
        if (time_ && !ShowsSomeOfTheRun()) {
            time_.reset();
            values_.reset();
        }
    });
}

GraphView GraphZoom::View() const { return inner_ ? inner_().view : GraphView::Elongation; }

std::span<const ComparedRun> GraphZoom::Kept() const
{
    return reports_ ? reports_->KeptRuns() : std::span<const ComparedRun>();
}

// The vertical span counts only in the view it was made in, as the views' quantities differ. It is
// kept while another view shows, so going back brings it up again.
GraphShown GraphZoom::Apply(GraphShown shown) const
{
    // A part beyond a new run's time shows none of it: the whole run then.
    if (ShowsSomeOfTheRun())
        shown.time = time_;
    if (values_ && valuesView_ == shown.view && shown.view != GraphView::Phase)
        shown.values = values_;
    return shown;
}

double GraphZoom::Longest() const { return LongestTimeShown(View(), Kept()); }

// Some overlap is enough: 8 to 12 s still counts in a run of 10 s, and is cut to the run only at
// the next SetTime.
bool GraphZoom::ShowsSomeOfTheRun() const { return time_ && time_->from < Longest(); }

AxisSpan GraphZoom::TimeNow() const
{
    if (ShowsSomeOfTheRun())
        return *time_;
    return {0, Longest()};
}

double GraphZoom::MagnitudeNow() const
{
    if (values_ && valuesView_ == View())
        return std::max(std::fabs(values_->from), std::fabs(values_->to));
    return LargestValueShown(View(), Kept());
}

double GraphZoom::TimeAtColumn(double column) const
{
    // As the read-out cursor reads the column.
    return pendrava::TimeAtColumn(ReadoutAxisOf(View(), Kept(), TimeNow()), column);
}

// Clamps the length first and then the start, so a span pushed over an end is moved back at full
// length: in a run of 10 s, 9 to 11 becomes 8 to 10.
void GraphZoom::SetTime(AxisSpan time)
{
    const double longest = Longest();
    const double length = std::clamp(time.to - time.from, longest * SmallestShare, longest);
    time.from = std::clamp(time.from, 0.0, longest - length);
    time.to = time.from + length;
    // The whole is stored as no part at all, so a longer run calculated later is shown whole too.
    if (time.from <= 0 && time.to >= longest)
        time_.reset();
    else
        time_ = time;
}

// Both distances from `at` shrink alike: 0 to 10 s about 4 with 0.8 gives 0.8 to 8.8, with 4 at 40
// % of the span before and after. At the run's ends SetTime may shift the span, and `at` moves
// then.
void GraphZoom::ZoomTime(double factor, double at)
{
    const AxisSpan now = TimeNow();
    SetTime({at - (at - now.from) * factor, at + (now.to - at) * factor});
    changed_();
}

void GraphZoom::ZoomValues(double factor)
{
    if (View() == GraphView::Phase)
        return;
    const double magnitude = MagnitudeNow() * factor;
    // Written as a negation so that NaN is refused too; a refused magnitude leaves the old span in
    // force.
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return;
    values_ = AxisSpan{-magnitude, magnitude};
    valuesView_ = View();
    changed_();
}

void GraphZoom::Pan(double share)
{
    const AxisSpan now = TimeNow();
    const double shift = share * (now.to - now.from);
    SetTime({now.from + shift, now.to + shift});
    changed_();
}

void GraphZoom::ZoomInto(QPoint from, QPoint to)
{
    // Mouse positions are in logical pixels, the plot's columns and rows in the bitmap's: at a
    // ratio of 1.5, x = 100 is column 150.
    const double ratio = image_.Bitmap.devicePixelRatio();
    const double left = std::min(from.x(), to.x()) * ratio, right = std::max(from.x(), to.x()) * ratio;
    const double top = std::min(from.y(), to.y()) * ratio, bottom = std::max(from.y(), to.y()) * ratio;
    if (right - left < 3 || View() == GraphView::Phase) {
        if (right - left >= 3)
            SetTime({TimeAtColumn(left), TimeAtColumn(right)});
        changed_();
        return;
    }
    // Both columns are read against the old time span before SetTime replaces it.
    SetTime({TimeAtColumn(left), TimeAtColumn(right)});
    // The vertical magnitude: the farther of the rectangle's edges from the axis of zero.
    const PlotAxisGeometry& v = PlotGeometry.Vertical;
    const double magnitude = MagnitudeNow();
    const bool energy = View() == GraphView::Energy;
    // Energy has its zero at the bottom of the axis and uses the full height; the other views have
    // it in the middle. With Origin 200 and HalfLength 150, a top edge at row 125 reaches 75 / 150
    // = 0.5 of the magnitude there, but (350 - 125) / 300 = 0.75 for the energy.
    const double zeroRow = energy ? v.Origin + v.HalfLength : v.Origin;
    const double height = energy ? 2.0 * v.HalfLength : v.HalfLength;
    const double reach = std::max(std::fabs(zeroRow - top), std::fabs(zeroRow - bottom)) / height;
    // A flat rectangle, or one reaching the axis's end or beyond, zooms the time only.
    if (bottom - top >= 3 && height > 0 && reach > 0 && reach < 1) {
        values_ = AxisSpan{-magnitude * reach, magnitude * reach};
        valuesView_ = View();
    }
    changed_();
}

void GraphZoom::ShowWhole()
{
    const bool zoomed = time_ || values_;
    time_.reset();
    values_.reset();
    if (zoomed)
        changed_();
}

// Near the run's ends t is shown but not centred: with 2 to 4 s shown of 10 s, t = 9.5 gives 8 to
// 10.
void GraphZoom::Reveal(double t)
{
    if (!time_ || !std::isfinite(t))
        return;
    const AxisSpan now = TimeNow();
    if (t >= now.from && t <= now.to)
        return;
    const double half = (now.to - now.from) / 2;
    SetTime({t - half, t + half});
    changed_();
}

bool GraphZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &image_)
        return false;
    // Set by the wheel alone; every other event goes on to the image. The returns below leave only
    // the lambda.
    bool handled = false;
    RunGuarded([&] {
        switch (event->type()) {
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int delta = wheel->angleDelta().y();
            // A purely horizontal scroll has no vertical delta and is passed on.
            if (delta == 0)
                return;
            const double factor = delta > 0 ? Step : 1 / Step;
            if (wheel->modifiers() & Qt::ControlModifier)
                ZoomValues(factor);
            else
                ZoomTime(factor, TimeAtColumn(wheel->position().x() * image_.Bitmap.devicePixelRatio()));
            handled = true;
            return;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Forgets the press, so that the release ending the double click cannot zoom into
                // a rectangle.
                pressed_.reset();
                if (band_)
                    band_->hide();
                ShowWhole(); // passed on: the playback stops at any press on the graph
            }
            return;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                pressed_ = mouse->position().toPoint();
            return;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !(mouse->buttons() & Qt::LeftButton))
                return;
            if (!band_)
                band_ = new QRubberBand(QRubberBand::Rectangle, &image_);
            band_->setGeometry(QRect(*pressed_, mouse->position().toPoint()).normalized());
            band_->show();
            return;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressed_ || mouse->button() != Qt::LeftButton)
                return;
            const QPoint from = *pressed_, to = mouse->position().toPoint();
            pressed_.reset();
            // Read before the band is hidden, for it tells a drag from a click.
            const bool dragged = band_ && band_->isVisible();
            if (band_)
                band_->hide();
            if (dragged && std::abs(to.x() - from.x()) >= 3)
                ZoomInto(from, to);
            return;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            const AxisSpan now = TimeNow();
            std::optional<double> anchor = keyAnchor ? keyAnchor() : std::nullopt;
            // A cursor outside the part shown is no anchor, as zooming about it would drift away
            // from what is seen: with 2 to 4 s shown and the cursor at 7, the keys zoom about 3.
            const double middle = anchor && *anchor >= now.from && *anchor <= now.to ? *anchor
                                                                                     : (now.from + now.to) / 2;
            switch (key->key()) {
            case Qt::Key_Plus: ZoomTime(Step, middle); break;
            case Qt::Key_Minus: ZoomTime(1 / Step, middle); break;
            case Qt::Key_0: ShowWhole(); break;
            case Qt::Key_Left:
                if (!ctrl)
                    return;
                Pan(-0.1);
                break;
            case Qt::Key_Right:
                if (!ctrl)
                    return;
                Pan(0.1);
                break;
            case Qt::Key_Up:
                if (!ctrl)
                    return;
                ZoomValues(Step);
                break;
            case Qt::Key_Down:
                if (!ctrl)
                    return;
                ZoomValues(1 / Step);
                break;
            default: return;
            }
            // Passed on all the same: the playback stops at any key on the graph.
            return;
        }
        default: return;
        }
    });
    return handled;
}

} // namespace pendrava
