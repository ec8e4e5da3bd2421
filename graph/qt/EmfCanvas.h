#pragma once
// The Canvas on an Enhanced Metafile (EMF), written through libEMF: the vector picture office suites
// take from the clipboard as a drawing of their own (LibreOffice reads it as a metafile, where it
// ignores an SVG). The drawing keeps the canvas's units as the metafile's logical units, mapped onto
// a frame given in hundredths of a millimetre, so a picture drawn at scale 10 keeps a tenth of a
// screen pixel and measures the graph's size on paper.
//
// The operations draw what PainterCanvas draws on the SVG: the same caps and joins, dashes cut into
// their pieces along the whole line, and text measured by Qt in the same font, placed with Qt's
// advances so that a reader's font of the same metrics (Liberation Sans for Arial) lands where the
// renderer laid it out.
#include "graph/Canvas.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace pendrava {

class EmfCanvas final : public Canvas {
public:
    // A picture of width x height canvas units that measures frameWidth x frameHeight hundredths of a
    // millimetre; the header's description names the application and the picture.
    EmfCanvas(std::int32_t width, std::int32_t height, std::int32_t frameWidth, std::int32_t frameHeight,
              std::u16string_view application, std::u16string_view title);
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    // Ends the metafile and gives its bytes; nothing can be drawn afterwards, and a second call gives
    // nothing.
    QByteArray Finish();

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

private:
    enum class Stroke { Line, Outline, Open };
    using Handle = unsigned int; // libEMF's HDC and HGDIOBJ

    Handle Context() const;
    void SelectPen(Stroke stroke);
    void SelectNoPen();
    void SelectBrush(CanvasColor color);
    void SelectFont();
    void DrawPieces(std::span<const CanvasPoint> points, bool closed);
    const QFontMetrics& Metrics();

    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_ = nullptr;
    Handle context_ = 0;

    CanvasColor brush_ = clWhite;
    std::int32_t penWidth_ = 1;
    CanvasColor penColor_ = clBlack;
    std::vector<std::int32_t> penDash_;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    QImage metricsDevice_; // fonts are measured as on the 96-dpi devices of the screen and the SVG
    CanvasPoint position_;

    // The objects made for the metafile, made once each and deleted at its end.
    std::map<std::tuple<std::int32_t, std::uint8_t, std::uint8_t, std::uint8_t, int>, Handle> pens_;
    std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>, Handle> brushes_;
    std::map<std::tuple<std::int32_t, std::string>, Handle> fonts_;
    std::optional<Handle> selectedPen_, selectedBrush_, selectedFont_;
};

} // namespace pendrava
