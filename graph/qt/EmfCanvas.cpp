#include "graph/qt/EmfCanvas.h"

#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

// libEMF's Windows headers define macros (min, max, near, far, TextOut, ...) that would rename our own
// names: they come last, and the names we use of theirs are spelled out.
#include <libEMF/emf.h>
#undef min
#undef max
#undef near
#undef far
#undef TextOut

namespace pendrava {

namespace {

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

COLORREF Colour(CanvasColor color) { return RGB(color.Red, color.Green, color.Blue); }

std::vector<POINT> Points(std::span<const CanvasPoint> points)
{
    std::vector<POINT> corners(points.size());
    std::transform(points.begin(), points.end(), corners.begin(), [](const CanvasPoint& point) {
        return POINT{point.X, point.Y};
    });
    return corners;
}

INT Count(std::size_t count)
{
    return static_cast<INT>(std::min<std::size_t>(count, static_cast<std::size_t>(std::numeric_limits<INT>::max())));
}

} // namespace

EmfCanvas::EmfCanvas(std::int32_t width, std::int32_t height, std::int32_t frameWidth, std::int32_t frameHeight,
                     std::u16string_view application, std::u16string_view title)
    : metricsDevice_(1, 1, QImage::Format_RGB32)
{
    font_.setPixelSize(std::max(BaseFontHeight, 1));
    stream_ = open_memstream(&bytes_, &size_);
    if (!stream_)
        throw std::runtime_error("the metafile cannot be made");
    // The description: the program's name and the picture's, each ended by a zero, and one more.
    std::u16string description(application);
    description += u'\0';
    description += title;
    description += u'\0';
    description += u'\0';
    const RECT frame{0, 0, frameWidth, frameHeight};
    context_ = CreateEnhMetaFileWithFILEW(0, stream_, &frame, reinterpret_cast<LPCWSTR>(description.c_str()));
    if (!context_) {
        std::fclose(stream_);
        std::free(bytes_);
        throw std::runtime_error("the metafile cannot be made");
    }
    // Logical units are the canvas's; the viewport is the frame on the reference device.
    SetMapMode(context_, MM_ANISOTROPIC);
    SetWindowOrgEx(context_, 0, 0, nullptr);
    SetWindowExtEx(context_, std::max(width, 1), std::max(height, 1), nullptr);
    const double perMillimetreX = double(GetDeviceCaps(context_, HORZRES)) / GetDeviceCaps(context_, HORZSIZE);
    const double perMillimetreY = double(GetDeviceCaps(context_, VERTRES)) / GetDeviceCaps(context_, VERTSIZE);
    SetViewportOrgEx(context_, 0, 0, nullptr);
    SetViewportExtEx(context_, std::max(1, static_cast<int>(frameWidth * perMillimetreX / 100 + 0.5)),
                     std::max(1, static_cast<int>(frameHeight * perMillimetreY / 100 + 0.5)), nullptr);
    SetBkMode(context_, TRANSPARENT);
    SetTextColor(context_, Colour(clBlack));
    SetTextAlign(context_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    SetPolyFillMode(context_, WINDING);
}

EmfCanvas::~EmfCanvas()
{
    Finish();
    std::free(bytes_);
}

QByteArray EmfCanvas::Finish()
{
    if (!context_)
        return {};
    // Our objects are deselected and deleted before the end, as a metafile player expects.
    SelectObject(context_, GetStockObject(BLACK_PEN));
    SelectObject(context_, GetStockObject(WHITE_BRUSH));
    SelectObject(context_, GetStockObject(DEVICE_DEFAULT_FONT));
    for (const auto& [key, handle] : pens_)
        DeleteObject(handle);
    for (const auto& [key, handle] : brushes_)
        DeleteObject(handle);
    for (const auto& [key, handle] : fonts_)
        DeleteObject(handle);
    pens_.clear();
    brushes_.clear();
    fonts_.clear();
    const HENHMETAFILE metafile = CloseEnhMetaFileWithFILE(context_);
    context_ = 0;
    std::fflush(stream_);
    QByteArray document(bytes_, static_cast<qsizetype>(size_));
    DeleteEnhMetaFile(metafile);
    std::fclose(stream_);
    stream_ = nullptr;
    return document;
}

EmfCanvas::Handle EmfCanvas::Context() const
{
    if (!context_)
        throw std::runtime_error("the metafile is complete");
    return context_;
}

void EmfCanvas::SelectPen(Stroke stroke)
{
    // As PainterCanvas: flat caps on a line and an outline, round joins on an outline, round caps and
    // joins on an open line unless it is dashed (a dash's pieces end flat).
    int style = 0;
    switch (stroke) {
    case Stroke::Line: style = PS_ENDCAP_FLAT | PS_JOIN_MITER; break;
    case Stroke::Outline: style = PS_ENDCAP_FLAT | PS_JOIN_ROUND; break;
    case Stroke::Open:
        style = penDash_.empty() ? PS_ENDCAP_ROUND | PS_JOIN_ROUND : PS_ENDCAP_FLAT | PS_JOIN_ROUND;
        break;
    }
    const auto key = std::make_tuple(penWidth_, penColor_.Red, penColor_.Green, penColor_.Blue, style);
    auto found = pens_.find(key);
    if (found == pens_.end()) {
        const LOGBRUSH brush{BS_SOLID, Colour(penColor_), 0};
        // A width of 0 is the thinnest line the device draws, as Qt's cosmetic pen.
        const HPEN pen = penWidth_ > 0 ? ExtCreatePen(PS_GEOMETRIC | PS_SOLID | style, penWidth_, &brush, 0, nullptr)
                                       : ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &brush, 0, nullptr);
        found = pens_.emplace(key, pen).first;
    }
    if (selectedPen_ != found->second) {
        SelectObject(Context(), found->second);
        selectedPen_ = found->second;
    }
}

void EmfCanvas::SelectNoPen()
{
    const Handle none = GetStockObject(NULL_PEN);
    if (selectedPen_ != none) {
        SelectObject(Context(), none);
        selectedPen_ = none;
    }
}

void EmfCanvas::SelectBrush(CanvasColor color)
{
    const auto key = std::make_tuple(color.Red, color.Green, color.Blue);
    auto found = brushes_.find(key);
    if (found == brushes_.end())
        found = brushes_.emplace(key, CreateSolidBrush(Colour(color))).first;
    if (selectedBrush_ != found->second) {
        SelectObject(Context(), found->second);
        selectedBrush_ = found->second;
    }
}

void EmfCanvas::SelectFont()
{
    const std::string family = font_.family().toStdString();
    const auto key = std::make_tuple(font_.pixelSize(), family);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        // A negative height is the character height: Qt's pixel size, the em without the leading.
        const std::string face = family.substr(0, LF_FACESIZE - 1);
        const HFONT font = CreateFontA(-font_.pixelSize(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                       DEFAULT_PITCH | FF_SWISS, face.c_str());
        found = fonts_.emplace(key, font).first;
    }
    if (selectedFont_ != found->second) {
        SelectObject(Context(), found->second);
        selectedFont_ = found->second;
    }
}

const QFontMetrics& EmfCanvas::Metrics()
{
    if (!metrics_)
        metrics_.emplace(font_, &metricsDevice_);
    return *metrics_;
}

void EmfCanvas::FillRect(const CanvasRect& rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    // The area from the left to the right edge and from the top to the bottom edge, as the SVG's
    // rectangle covers it; a filled figure without an outline is exactly its area.
    const POINT corners[4] = {
        {rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}};
    SelectNoPen();
    SelectBrush(brush_);
    ::Polygon(Context(), corners, 4);
}

void EmfCanvas::MoveTo(std::int32_t x, std::int32_t y) { position_ = {x, y}; }

void EmfCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    const CanvasPoint from = position_;
    position_ = {x, y};
    if (from == position_)
        return;
    const CanvasPoint line[2] = {from, position_};
    if (!penDash_.empty()) {
        DrawPieces(line, false);
        return;
    }
    SelectPen(Stroke::Line);
    MoveToEx(Context(), from.X, from.Y, nullptr);
    ::LineTo(Context(), x, y);
}

void EmfCanvas::DrawPieces(std::span<const CanvasPoint> points, bool closed)
{
    std::vector<CanvasPoint> path(points.begin(), points.end());
    if (closed && !path.empty())
        path.push_back(path.front());
    const std::vector<QLine> pieces = DashedSegments(path, penDash_);
    if (pieces.empty())
        return;
    SelectPen(Stroke::Line);
    for (const QLine& piece : pieces) {
        MoveToEx(Context(), piece.x1(), piece.y1(), nullptr);
        ::LineTo(Context(), piece.x2(), piece.y2());
    }
}

void EmfCanvas::Polygon(std::span<const CanvasPoint> points)
{
    if (points.empty())
        return;
    const std::vector<POINT> corners = Points(points);
    SelectBrush(brush_);
    if (penDash_.empty()) {
        SelectPen(Stroke::Outline);
        ::Polygon(Context(), corners.data(), Count(corners.size()));
        return;
    }
    SelectNoPen();
    ::Polygon(Context(), corners.data(), Count(corners.size()));
    DrawPieces(points, true);
}

void EmfCanvas::Polyline(std::span<const CanvasPoint> points)
{
    if (points.size() < 2)
        return;
    if (!penDash_.empty()) {
        DrawPieces(points, false);
        return;
    }
    const std::vector<POINT> corners = Points(points);
    SelectPen(Stroke::Open);
    ::Polyline(Context(), corners.data(), Count(corners.size()));
}

void EmfCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    const QString string = Latin1(text);
    const QFontMetrics& metrics = Metrics();
    // The cell on an opaque rectangle of the brush colour, then the text in black on its baseline.
    FillRect({x, y, x + metrics.horizontalAdvance(string), y + metrics.height()});
    if (string.isEmpty())
        return;
    // Each character advances as far as Qt lays it out, kerning included.
    std::vector<INT> advances(static_cast<std::size_t>(string.size()));
    int before = 0;
    for (qsizetype i = 0; i < string.size(); ++i) {
        const int after = metrics.horizontalAdvance(string.left(i + 1));
        advances[static_cast<std::size_t>(i)] = after - before;
        before = after;
    }
    const std::u16string characters(reinterpret_cast<const char16_t*>(string.utf16()),
                                    static_cast<std::size_t>(string.size()));
    SelectFont();
    ExtTextOutW(Context(), x, y + metrics.ascent(), 0, nullptr, reinterpret_cast<LPCWSTR>(characters.c_str()),
                static_cast<UINT>(characters.size()), advances.data());
}

std::int32_t EmfCanvas::TextWidth(std::string_view text) { return Metrics().horizontalAdvance(Latin1(text)); }

std::int32_t EmfCanvas::TextHeight(std::string_view) { return Metrics().height(); }

void EmfCanvas::SetBrushColor(CanvasColor color) { brush_ = color; }

void EmfCanvas::SetPenWidth(std::int32_t width) { penWidth_ = std::max(width, 0); }

void EmfCanvas::SetPenColor(CanvasColor color) { penColor_ = color; }

void EmfCanvas::SetPenDash(std::span<const std::int32_t> pattern) { penDash_.assign(pattern.begin(), pattern.end()); }

void EmfCanvas::SetFontName(std::string_view name)
{
    font_.setFamily(Latin1(name));
    metrics_.reset();
}

void EmfCanvas::SetFontHeight(std::int32_t height)
{
    if (height <= 0)
        return; // as on the other canvases, the font stays as it was
    font_.setPixelSize(height);
    metrics_.reset();
}

} // namespace pendrava
