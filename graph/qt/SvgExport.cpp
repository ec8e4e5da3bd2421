/*
 * Draws the graph into an SVG document in memory and gives it an exact physical size.
 * RenderGraphSvg lets DrawGraph paint through a PainterCanvas into a buffer at the wanted scale.
 * Once the document is complete, StatePhysicalSize swaps the root tag's width and height for
 * lengths from PhysicalLength, while the viewBox keeps the drawing's own units.
 */
#include "graph/qt/SvgExport.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"

#include <QBuffer>
#include <QRect>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pendrava {

namespace {

int Scaled(std::int32_t size, std::int32_t scale)
{
    // Multiplied in 64 bits and clamped, so a large scale stops at the greatest int instead of
    // wrapping, and a negative product gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{scale} * size, 0, std::numeric_limits<int>::max()));
}

// QSvgGenerator states the size in whole millimetres; ours is exact.
void StatePhysicalSize(QByteArray& document, const QByteArray& width, const QByteArray& height)
{
    const qsizetype start = document.indexOf("<svg width=\"");
    if (start < 0)
        return;
    const qsizetype heightAt = document.indexOf("height=\"", start);
    // The 8 skips height=" with its opening quote, so this finds the closing one.
    const qsizetype end = heightAt < 0 ? -1 : document.indexOf('"', heightAt + 8);
    if (end < 0)
        return;
    const QByteArray attributes = "<svg width=\"" + width + "\" height=\"" + height + "\"";
    document.replace(start, end + 1 - start, attributes);
}

} // namespace

QByteArray PhysicalLength(double pixels, double dotsPerInch)
{
    // Negated so that NaN falls back to 96 as well.
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch))
        dotsPerInch = 96;
    QByteArray text = QByteArray::number(pixels * 72 / dotsPerInch, 'f', 4);
    // The loop stops at the point: 640 pixels at 96 dpi go from "480.0000" to "480." and then to
    // "480".
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text + "pt";
}

QByteArray RenderGraphSvg(std::int32_t scale, double dotsPerInch, std::span<const ComparedRun> kept)
{
    const QSize size(Scaled(PlotGeometry.Horizontal.Size, scale), Scaled(PlotGeometry.Vertical.Size, scale));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        PainterCanvas canvas(svg);
        DrawGraph(canvas, scale, kept);
        canvas.Finish(); // writes the end of the document
    }
    QByteArray document = buffer.data();
    // The drawing's units are tenths of a screen pixel at scale 10.
    StatePhysicalSize(document, PhysicalLength(size.width() / 10.0, dotsPerInch),
                      PhysicalLength(size.height() / 10.0, dotsPerInch));
    return document;
}

} // namespace pendrava
