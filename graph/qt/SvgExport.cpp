#include "graph/qt/SvgExport.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"

#include <QBuffer>
#include <QRect>
#include <QString>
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

// A number with up to four decimals, without trailing zeros ("472.5", "630").
QByteArray Decimal(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QByteArray Element(const char* name, const QString& text)
{
    if (text.isEmpty())
        return {};
    return QByteArray("<") + name + ">" + text.toHtmlEscaped().toUtf8() + "</" + name + ">\n";
}

// QSvgGenerator writes "<svg width=… height=…\n viewBox=…\n xmlns=…>\n<title>…</title>\n<desc>…</desc>\n
// <defs>\n</defs>\n", the drawing, "</svg>\n". Its width and height are whole millimetres and its
// viewBox is the drawing's units; ours states the exact size, a viewBox in screen pixels, and the
// drawing in a group that scales its units to those pixels and carries the caption.
void Reframe(QByteArray& document, const QByteArray& width, const QByteArray& height, const QByteArray& viewBox,
             const SvgCaption& caption)
{
    const qsizetype start = document.indexOf("<svg ");
    const qsizetype namespaces = document.indexOf("\n xmlns=", start);
    const qsizetype title = document.indexOf("<title>", namespaces);
    const qsizetype defs = document.indexOf("</defs>\n", title);
    const qsizetype end = document.lastIndexOf("</svg>");
    if (start < 0 || namespaces < 0 || title < 0 || defs < 0 || end < defs)
        return;
    document.insert(end, "</g>\n");
    document.insert(defs + 8, "<g transform=\"scale(0.1)\">\n" + Element("title", caption.title) +
                                  Element("desc", caption.description));
    document.remove(title, document.indexOf("<defs>", title) - title);
    QByteArray attributes = "<svg width=\"" + width + "\" height=\"" + height + "\"";
    if (!viewBox.isEmpty())
        attributes += "\n viewBox=\"" + viewBox + "\"";
    document.replace(start, namespaces - start, attributes);
}

} // namespace

QByteArray PhysicalLength(double pixels, double dotsPerInch)
{
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch))
        dotsPerInch = 96;
    return Decimal(pixels * 72 / dotsPerInch) + "pt";
}

QByteArray RenderGraphSvg(std::int32_t scale, double dotsPerInch, std::span<const ComparedRun> kept,
                          const SvgCaption& caption, const GraphShown& shown)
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
        DrawView(canvas, scale, shown, kept);
        canvas.Finish(); // writes the end of the document
    }
    QByteArray document = buffer.data();
    // The drawing's units are tenths of a screen pixel at scale 10.
    const double width = size.width() / 10.0;
    const double height = size.height() / 10.0;
    const QByteArray viewBox = size.isEmpty() ? QByteArray() : "0 0 " + Decimal(width) + " " + Decimal(height);
    Reframe(document, PhysicalLength(width, dotsPerInch), PhysicalLength(height, dotsPerInch), viewBox, caption);
    return document;
}

} // namespace pendrava
