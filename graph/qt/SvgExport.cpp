#include "graph/qt/SvgExport.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"

#include <QBuffer>
#include <QRect>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pendrava {

namespace {

int Scaled(std::int32_t size, std::int32_t scale)
{
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{scale} * size, 0, std::numeric_limits<int>::max()));
}

// QSvgGenerator states the size in millimetres at its resolution, which readers turn back into pixels
// at their own dpi (QSvgRenderer at 90, browsers at 96). Plain numbers are pixels to every reader.
void StateSizeInPixels(QByteArray& document, const QSize& size)
{
    const qsizetype start = document.indexOf("<svg width=\"");
    if (start < 0)
        return;
    const qsizetype height = document.indexOf("height=\"", start);
    const qsizetype end = height < 0 ? -1 : document.indexOf('"', height + 8);
    if (end < 0)
        return;
    const QByteArray attributes = "<svg width=\"" + QByteArray::number(size.width()) + "\" height=\"" +
                                  QByteArray::number(size.height()) + "\"";
    document.replace(start, end + 1 - start, attributes);
}

} // namespace

QByteArray RenderGraphSvg(std::int32_t scale)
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
        DrawGraph(canvas, scale);
        canvas.Finish(); // writes the end of the document
    }
    QByteArray document = buffer.data();
    StateSizeInPixels(document, size);
    return document;
}

} // namespace pendrava
