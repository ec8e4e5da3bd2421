/*
 * Takes font height and resolution from the primary screen, and replaces the shared PlotGeometry
 * along with each new bitmap.
 */
#include "graph/qt/GraphBitmap.h"

#include "graph/PlotGeometry.h"
#include "platform/qt/Bitmap.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace pendrava {

std::int32_t ScreenFontHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // A point is 1/72 inch: at 96 dpi, 13.33 rounds to 13.
    return static_cast<std::int32_t>(std::lround(10 * dpi / 72.0));
}

double ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    return dpi > 0 ? dpi : 96.0;
}

QImage NewGraphBitmap(int width, int height, double scale)
{
    // The layout stays at scale 1; only the bitmap grows: 630 at 1.25 gives 788 pixels.
    PlotGeometry = ComputePlotGeometry(width, height);
    const auto scaled = [scale](std::int32_t size) {
        const double pixels = std::ceil(size * scale);
        // Casting a double beyond int's range is undefined, hence -1.
        return pixels > std::numeric_limits<int>::max() ? -1 : static_cast<int>(pixels);
    };
    QImage bitmap = NewBitmap(scaled(PlotGeometry.Horizontal.Size), scaled(PlotGeometry.Vertical.Size));
    bitmap.fill(Qt::white);
    return bitmap;
}

} // namespace pendrava
