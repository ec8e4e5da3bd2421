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

int Tenfold(std::int32_t size)
{
    return static_cast<int>(std::clamp<std::int64_t>(10LL * size, 0, std::numeric_limits<int>::max()));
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

QByteArray RenderGraphSvg()
{
    const QSize size(Tenfold(PlotGeometry.Horizontal.Size), Tenfold(PlotGeometry.Vertical.Size));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        PainterCanvas canvas(svg);
        DrawGraph(canvas, 10.0);
        canvas.Finish(); // writes the end of the document
    }
    QByteArray document = buffer.data();
    StateSizeInPixels(document, size);
    return document;
}

} // namespace pendrava
