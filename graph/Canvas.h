#pragma once
// The drawing surface the renderer paints on: exactly the operations it needs, in the units of the
// surface (pixels of the screen image, or of the vector picture). One QPainter implementation serves
// the screen image and the SVG (graph/qt); tests use a recording one.
#include <cstdint>
#include <span>
#include <string_view>

namespace pendrava {

struct CanvasPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

struct CanvasRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const CanvasRect&) const = default;
};

struct CanvasColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const CanvasColor&) const = default;
};

inline constexpr CanvasColor clBlack{0, 0, 0};
inline constexpr CanvasColor clWhite{255, 255, 255};

// Texts are 8-bit (Latin-1), as the number formats produce them. Text is always black, and so is the
// pen unless a kept curve sets its own colour and dash.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Fills with the brush colour; the right and bottom edges are not filled.
    virtual void FillRect(const CanvasRect& rect) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws from the current position towards (x, y), the end pixel excluded; (x, y) becomes current.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // A closed figure outlined with the pen and filled with the brush colour.
    virtual void Polygon(std::span<const CanvasPoint> points) = 0;
    // An open line through the points in order.
    virtual void Polyline(std::span<const CanvasPoint> points) = 0;
    // The text in the current font with the top-left corner of its cell at (x, y), on an opaque
    // rectangle of the brush colour.
    virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;
    // Width and height of the text's cell in the current font.
    virtual std::int32_t TextWidth(std::string_view text) = 0;
    virtual std::int32_t TextHeight(std::string_view text) = 0;

    virtual void SetBrushColor(CanvasColor color) = 0;
    virtual void SetPenWidth(std::int32_t width) = 0;
    // The colour and the dash pattern of lines, polygon outlines and polylines. A pattern alternates
    // drawn and left-out lengths in canvas units, starting with a drawn one; empty is a solid line.
    virtual void SetPenColor(CanvasColor color) = 0;
    virtual void SetPenDash(std::span<const std::int32_t> pattern) = 0;
    virtual void SetFontName(std::string_view name) = 0;
    // The font's pixel height.
    virtual void SetFontHeight(std::int32_t height) = 0;
};

} // namespace pendrava
