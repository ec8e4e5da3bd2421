#include "graph/qt/PainterCanvas.h"

#include "graph/Renderer.h"
#include "graph/qt/DefaultCursorHandler.h"

#include <QLine>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace pendrava {

namespace {

// Every Qt drawing goes through this file, so SetCursors processes events from the first draw on,
// before the window installs its own handler.
[[maybe_unused]] const bool defaultCursorHandlerRegistered = (InstallDefaultCursorHandler(), true);

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QPoint ToQPoint(const CanvasPoint& point) { return {point.X, point.Y}; }

int Extent(std::int32_t from, std::int32_t to)
{
    return static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(to) - from,
                                                   std::numeric_limits<int>::max()));
}

} // namespace

PainterCanvas::PainterCanvas(QPaintDevice& device)
    : device_(device), paintPerOperation_(device.devType() == QInternal::Image)
{
    font_.setPixelSize(std::max(BaseFontHeight, 1));
    if (!paintPerOperation_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&device_))
            painter_.reset(); // every drawing operation then fails, and DrawGraph ends with its error sound
    }
}

PainterCanvas::~PainterCanvas() { Finish(); }

void PainterCanvas::Finish()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

template <class Draw>
void PainterCanvas::Paint(Draw&& draw)
{
    if (!paintPerOperation_) {
        if (!painter_)
            throw std::runtime_error("the picture cannot be painted");
        draw(*painter_);
        return;
    }
    if (device_.width() <= 0 || device_.height() <= 0)
        return; // an empty image takes no pixels, as an empty bitmap does
    if (device_.paintingActive())
        throw std::runtime_error("the image is being painted elsewhere");
    QPainter painter;
    if (!painter.begin(&device_))
        throw std::runtime_error("the image cannot be painted");
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
}

const QFontMetrics& PainterCanvas::Metrics()
{
    if (!metrics_)
        metrics_.emplace(font_, &device_);
    return *metrics_;
}

void PainterCanvas::FillRect(const CanvasRect& rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    // QRect's size leaves out the right and bottom edges already.
    const QRect area(rect.Left, rect.Top, Extent(rect.Left, rect.Right), Extent(rect.Top, rect.Bottom));
    Paint([&](QPainter& painter) { painter.fillRect(area, brush_); });
}

void PainterCanvas::MoveTo(std::int32_t x, std::int32_t y) { position_ = QPoint(x, y); }

void PainterCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    const QPoint from = position_;
    const QPoint to(x, y);
    position_ = to;
    if (from == to)
        return;
    if (paintPerOperation_ && penWidth_ <= 1 && (from.x() == to.x() || from.y() == to.y())) {
        // Qt's 1-pixel flat line leaves out its right or bottom end, whichever way it runs; ours
        // leaves out the end it runs to: the pixels from `from` up to the one before `to`.
        const QPoint last(to.x() - (to.x() > from.x()) + (to.x() < from.x()),
                          to.y() - (to.y() > from.y()) + (to.y() < from.y()));
        const QRect pixels(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                           QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y())));
        Paint([&](QPainter& painter) { painter.fillRect(pixels, penColor_); });
        return;
    }
    Paint([&](QPainter& painter) {
        painter.setPen(Pen(Qt::FlatCap, Qt::MiterJoin));
        painter.drawLine(from, to);
    });
}

void PainterCanvas::Polygon(std::span<const CanvasPoint> points)
{
    std::vector<QPoint> corners(points.size());
    std::transform(points.begin(), points.end(), corners.begin(), ToQPoint);
    Paint([&](QPainter& painter) {
        // Round joins keep a wide outline from growing spikes at a sharp tip.
        painter.setPen(Pen(Qt::FlatCap, Qt::RoundJoin));
        painter.setBrush(brush_);
        painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
    });
}

void PainterCanvas::Polyline(std::span<const CanvasPoint> points)
{
    if (paintPerOperation_ && penWidth_ == 2) {
        // The screen's curve: its segments, filled one by one, each a 2-pixel band from point to point.
        // A dashed curve is cut into its dashes along the whole line, each drawn as such a band.
        std::vector<QLine> segments;
        if (penDash_.empty()) {
            const std::vector<CanvasPoint> kept = ReduceColumnRuns(points);
            segments.reserve(kept.size());
            for (std::size_t i = 1; i < kept.size(); ++i)
                segments.emplace_back(ToQPoint(kept[i - 1]), ToQPoint(kept[i]));
        } else {
            segments = DashedSegments(points, penDash_);
        }
        Paint([&](QPainter& painter) {
            painter.setPen(QPen(QBrush(penColor_), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.drawLines(segments.data(), static_cast<int>(segments.size()));
        });
        return;
    }
    std::vector<QPoint> corners(points.size());
    std::transform(points.begin(), points.end(), corners.begin(), ToQPoint);
    Paint([&](QPainter& painter) {
        painter.setPen(Pen(penDash_.empty() ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(corners.data(), static_cast<int>(corners.size()));
    });
}

void PainterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    const QString string = Latin1(text);
    const QFontMetrics& metrics = Metrics();
    const QRect cell(x, y, metrics.horizontalAdvance(string), metrics.height());
    const int baseline = y + metrics.ascent();
    Paint([&](QPainter& painter) {
        painter.fillRect(cell, brush_);
        painter.setPen(QPen(Qt::black));
        painter.setFont(font_);
        painter.drawText(x, baseline, string);
    });
}

std::int32_t PainterCanvas::TextWidth(std::string_view text) { return Metrics().horizontalAdvance(Latin1(text)); }

std::int32_t PainterCanvas::TextHeight(std::string_view) { return Metrics().height(); }

void PainterCanvas::SetBrushColor(CanvasColor color) { brush_ = QColor(color.Red, color.Green, color.Blue); }

CanvasColor PainterCanvas::BrushColor() const
{
    return {static_cast<std::uint8_t>(brush_.red()), static_cast<std::uint8_t>(brush_.green()),
            static_cast<std::uint8_t>(brush_.blue())};
}

void PainterCanvas::SetPenWidth(std::int32_t width) { penWidth_ = std::max(width, 0); }

void PainterCanvas::SetPenColor(CanvasColor color) { penColor_ = QColor(color.Red, color.Green, color.Blue); }

void PainterCanvas::SetPenDash(std::span<const std::int32_t> pattern)
{
    penDash_.assign(pattern.begin(), pattern.end());
}

QPen PainterCanvas::Pen(Qt::PenCapStyle cap, Qt::PenJoinStyle join) const
{
    QPen pen(QBrush(penColor_), penWidth_, Qt::SolidLine, cap, join);
    if (!penDash_.empty() && penWidth_ > 0) {
        // Qt counts a pattern in pen widths; ours is in canvas units. An odd count repeats once, as
        // the pattern must alternate drawn and left out.
        QList<qreal> pattern;
        for (std::size_t round = 0; round < (penDash_.size() % 2 ? 2u : 1u); ++round)
            for (std::int32_t length : penDash_)
                pattern.push_back(std::max<qreal>(length, 0) / penWidth_);
        pen.setDashPattern(pattern);
    }
    return pen;
}

void PainterCanvas::SetFontName(std::string_view name)
{
    // "Arial" is found by fontconfig as its metric twin, Liberation Sans.
    font_.setFamily(Latin1(name));
    metrics_.reset();
}

void PainterCanvas::SetHintingPreference(QFont::HintingPreference preference)
{
    font_.setHintingPreference(preference);
    metrics_.reset();
}

void PainterCanvas::SetFontHeight(std::int32_t height)
{
    if (height <= 0)
        return; // Qt has no font of that size; the font stays as it was
    font_.setPixelSize(height);
    metrics_.reset();
}

std::vector<QLine> DashedSegments(std::span<const CanvasPoint> points, std::span<const std::int32_t> pattern)
{
    std::vector<QLine> pieces;
    if (pattern.empty()) {
        for (std::size_t i = 1; i < points.size(); ++i)
            pieces.emplace_back(ToQPoint(points[i - 1]), ToQPoint(points[i]));
        return pieces;
    }
    double period = 0;
    for (std::size_t i = 0; i < pattern.size(); i += 2)
        period += std::max(pattern[i], 0);
    if (period <= 0)
        return pieces; // nothing of the line is drawn
    // Where the pattern stands: its entry and what is left of it.
    std::size_t entry = 0;
    double left = std::max(pattern[0], 0);
    // An odd pattern runs twice before it repeats, so that drawn and left-out lengths alternate.
    const auto drawn = [&] { return entry % 2 == 0; };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF from(points[i - 1].X, points[i - 1].Y);
        const QPointF to(points[i].X, points[i].Y);
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        double done = 0;
        while (done < length) {
            const double step = std::min(left, length - done);
            if (drawn() && step > 0) {
                const QPointF a = from + (to - from) * (done / length);
                const QPointF b = from + (to - from) * ((done + step) / length);
                // A dash that runs on across a corner is one piece on each side of it.
                pieces.emplace_back(a.toPoint(), b.toPoint());
            }
            done += step;
            left -= step;
            if (left <= 0) {
                entry = (entry + 1) % (pattern.size() % 2 ? 2 * pattern.size() : pattern.size());
                left = std::max(pattern[entry % pattern.size()], 0);
            }
        }
    }
    return pieces;
}

std::vector<CanvasPoint> ReduceColumnRuns(std::span<const CanvasPoint> points)
{
    // A run of points in one column covers the column from its highest to its lowest point, whatever
    // the order between. Its first and last segments decide how it meets its neighbours, so the first
    // two and last two points stay, and the extremes in between keep their order: the result is a
    // subsequence of the points that covers the same pixels.
    std::vector<CanvasPoint> kept;
    kept.reserve(points.size());
    std::size_t first = 0;
    while (first < points.size()) {
        std::size_t last = first;
        while (last + 1 < points.size() && points[last + 1].X == points[first].X)
            ++last;
        if (last - first < 6) {
            kept.insert(kept.end(), points.begin() + static_cast<std::ptrdiff_t>(first),
                        points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        } else {
            std::size_t highest = first;
            std::size_t lowest = first;
            for (std::size_t i = first + 1; i <= last; ++i) {
                if (points[i].Y < points[highest].Y)
                    highest = i;
                if (points[i].Y > points[lowest].Y)
                    lowest = i;
            }
            kept.push_back(points[first]);
            kept.push_back(points[first + 1]);
            const std::size_t earlier = std::min(highest, lowest);
            const std::size_t later = std::max(highest, lowest);
            if (earlier > first + 1 && earlier < last - 1)
                kept.push_back(points[earlier]);
            if (later > first + 1 && later < last - 1 && later != earlier)
                kept.push_back(points[later]);
            kept.push_back(points[last - 1]);
            kept.push_back(points[last]);
        }
        first = last + 1;
    }
    return kept;
}

} // namespace pendrava
