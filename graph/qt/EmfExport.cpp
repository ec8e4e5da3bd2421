#include "graph/qt/EmfExport.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/EmfCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pendrava {

std::int32_t HundredthsOfMillimetre(double pixels, double dotsPerInch)
{
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch))
        dotsPerInch = 96;
    const double length = std::round(pixels * 2540 / dotsPerInch);
    return static_cast<std::int32_t>(std::clamp<double>(length, 0, std::numeric_limits<std::int32_t>::max()));
}

QByteArray RenderGraphEmf(std::int32_t scale, double dotsPerInch, std::span<const ComparedRun> kept)
{
    const auto scaled = [scale](std::int32_t size) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{scale} * size, 0,
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    const std::int32_t width = scaled(PlotGeometry.Horizontal.Size);
    const std::int32_t height = scaled(PlotGeometry.Vertical.Size);
    // The drawing's units are tenths of a screen pixel at scale 10.
    EmfCanvas canvas(width, height, HundredthsOfMillimetre(width / 10.0, dotsPerInch),
                     HundredthsOfMillimetre(height / 10.0, dotsPerInch), u"Pendrava", u"");
    DrawGraph(canvas, scale, kept);
    return canvas.Finish();
}

} // namespace pendrava
