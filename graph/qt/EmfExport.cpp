/*
 * Renders the shown graph view as an EMF picture and wraps EMF bytes in an RTF document. The
 * plot's size comes from PlotGeometry, which must be laid out beforehand; multiplied by the scale
 * it gives the canvas units, and converted to hundredths of a millimetre the frame. RtfWithEmf
 * reads that frame back from the header, so both forms measure the same.
 */
#include "graph/qt/EmfExport.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/EmfCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace pendrava {

std::int32_t HundredthsOfMillimetre(double pixels, double dotsPerInch)
{
    // Written as a negation so that NaN also falls back to 96.
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch))
        dotsPerInch = 96;
    // 96 pixels at 96 dots per inch give 96 * 2540 / 96 = 2540, one inch.
    const double length = std::round(pixels * 2540 / dotsPerInch);
    return static_cast<std::int32_t>(std::clamp<double>(length, 0, std::numeric_limits<std::int32_t>::max()));
}

QByteArray RtfWithEmf(const QByteArray& emf)
{
    // The frame of the header: left, top, right, bottom in hundredths of a millimetre, at byte 24.
    std::int32_t frame[4] = {};
    // The frame ends at byte 40; shorter input keeps the zeros and gives a size of 0.
    if (emf.size() >= 40)
        std::memcpy(frame, emf.constData() + 24, sizeof frame);
    const std::int64_t width = std::max<std::int64_t>(std::int64_t{frame[2]} - frame[0], 0);
    const std::int64_t height = std::max<std::int64_t>(std::int64_t{frame[3]} - frame[1], 0);
    // Twips (1/1440 inch) for the size shown, hundredths of a millimetre for the picture's own.
    const auto twips = [](std::int64_t hundredths) { return QByteArray::number((hundredths * 1440 + 1270) / 2540); };
    // A width of 2540 becomes 1440 twips; the 1270 added before the division rounds to the
    // nearest.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\pict\\emfblip\\picw" + QByteArray::number(width) + "\\pich" +
                     QByteArray::number(height) + "\\picwgoal" + twips(width) + "\\pichgoal" + twips(height) + "\n";
    const QByteArray hex = emf.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128)
        rtf += hex.mid(at, 128) + "\n";
    return rtf + "}}";
}

QByteArray RenderGraphEmf(std::int32_t scale, double dotsPerInch, std::span<const ComparedRun> kept,
                          const GraphShown& shown)
{
    // Multiplied in 64 bits, so a large scale is clamped instead of overflowing.
    const auto scaled = [scale](std::int32_t size) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{scale} * size, 0,
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    const std::int32_t width = scaled(PlotGeometry.Horizontal.Size);
    const std::int32_t height = scaled(PlotGeometry.Vertical.Size);
    // The drawing's units are tenths of a screen pixel at scale 10.
    EmfCanvas canvas(width, height, HundredthsOfMillimetre(width / 10.0, dotsPerInch),
                     HundredthsOfMillimetre(height / 10.0, dotsPerInch), u"Pendrava", u"");
    DrawView(canvas, scale, shown, kept);
    return canvas.Finish();
}

} // namespace pendrava
