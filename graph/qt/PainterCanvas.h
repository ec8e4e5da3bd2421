#pragma once
// The Canvas on a QPainter, for the screen image (QImage) and the vector picture (QSvgGenerator).
#include "graph/Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPen>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace pendrava {

// On a QImage every operation opens and closes its own painter, so no painter is held while
// DrawGraph processes events: a redraw that runs inside (the timer, a resize that replaces the image)
// paints the image between our operations, never against an active painter. Any other device (the
// SVG) is painted by one painter from construction to Finish() or destruction.
//
// Pixels: no antialiasing, so lines are whole pixels. On an image a horizontal or vertical LineTo with
// a 1-pixel pen covers the pixels from its start up to, not including, its end; other lines use flat
// caps, so a wider pen covers exactly start to end. The screen's curve (pen 2 on an image) is drawn as
// its segments, which QPainter fills one by one, after consecutive points in one column are reduced
// to those that decide its pixels: a stroked path with joins costs half a second and more for 16 001
// full-height points, the reduced segments half a millisecond (bench/graph_raster.cpp). Antialiasing
// would blur the 2-pixel curve and cost twice the stroked path. Elsewhere polylines have round caps
// and joins.
class PainterCanvas final : public Canvas {
public:
    // The device must outlive the canvas.
    explicit PainterCanvas(QPaintDevice& device);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    // Ends the painter of a vector device: the picture is complete. Nothing can be drawn afterwards.
    void Finish();

    void FillRect(const CanvasRect& rect) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Polygon(std::span<const CanvasPoint> points) override;
    void Polyline(std::span<const CanvasPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;
    std::int32_t TextHeight(std::string_view text) override;
    void SetBrushColor(CanvasColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void SetPenColor(CanvasColor color) override;
    void SetPenDash(std::span<const std::int32_t> pattern) override;
    void SetFontName(std::string_view name) override;
    void SetFontHeight(std::int32_t height) override;

    // The hinting of the text. Qt hints text as fontconfig says on a screen of device pixel ratio 1 and
    // not at all while it scales to another ratio; a picture meant to match the first can ask for it.
    void SetHintingPreference(QFont::HintingPreference preference);

    // The settings as they stand.
    CanvasColor BrushColor() const;
    std::int32_t PenWidth() const { return penWidth_; }
    const QFont& Font() const { return font_; }

private:
    template <class Draw>
    void Paint(Draw&& draw);
    QPen Pen(Qt::PenCapStyle cap, Qt::PenJoinStyle join) const;
    const QFontMetrics& Metrics();

    QPaintDevice& device_;
    const bool paintPerOperation_;
    std::unique_ptr<QPainter> painter_; // the vector device's, while it lasts
    QColor brush_{Qt::white};
    std::int32_t penWidth_ = 1;
    QColor penColor_{Qt::black};
    std::vector<std::int32_t> penDash_;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    QPoint position_;
};

// The drawn pieces of a polyline under a dash pattern (drawn and left-out lengths in pixels, starting
// with a drawn one), measured along the line so that the pattern runs on across its corners. A
// pattern without a drawn length gives nothing; an empty one gives every segment. Exposed for tests.
std::vector<QLine> DashedSegments(std::span<const CanvasPoint> points, std::span<const std::int32_t> pattern);

// The points that decide the pixels of a polyline drawn as 2-pixel segments: within every run of
// consecutive points in one column only the first two, the highest and the lowest (in the order they
// come) and the last two are kept; the others lie on the column between them. Exposed for tests.
std::vector<CanvasPoint> ReduceColumnRuns(std::span<const CanvasPoint> points);

} // namespace pendrava
