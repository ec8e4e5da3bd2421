// How QPainter rasterises the screen's 2-pixel curve of 16 001 points on a 636 x 626 image: the
// measurements behind the choice in PainterCanvas (aliased segments after reducing column runs).
#include "graph/Canvas.h"
#include "graph/qt/PainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace pendrava {
namespace {

constexpr int Width = 636;
constexpr int Height = 626;

// The curve points of the design size: a full swing at every step up to the cap, or a smooth damped
// oscillation over 200 000 steps, one point per pixel where samples repeat.
std::vector<CanvasPoint> Points(bool capped)
{
    // The curve starts at column 64 and is 528 wide; its axis is row 313 with a swing of 281, so
    // it stays within rows 32 to 594.
    const int ox = 64, oy = 32 + (Height - 64) / 2, length = Width - 108, half = (Height - 64) / 2;
    std::vector<CanvasPoint> points{{ox, oy - half}};
    // The smooth curve runs through all 200 000 steps. The capped one stops at i = 16000, in
    // column 64 + 528 * 16000 / 200000 = 106, and so packs its 16 001 points into 43 columns.
    for (int i = 1; i <= 200000 && points.size() < 16001; ++i) {
        const double t = 10.0 * i / 200000;
        const double s = capped ? (i % 2 ? -1.0 : 1.0) : std::exp(-0.3 * t) * std::cos(3.1 * t);
        const CanvasPoint p{ox + static_cast<int>(static_cast<long long>(length) * i / 200000),
                            oy - static_cast<int>(std::lround(half * s))};
        // Only the previous point is compared, so a pixel visited again later is kept. About 379
        // steps share a column, and those that also round to the same row add nothing.
        if (p != points.back())
            points.push_back(p);
    }
    return points;
}

// Called before the timed loop, so the strategies that draw a polyline do not pay for the
// conversion.
std::vector<QPoint> ToQt(const std::vector<CanvasPoint>& points)
{
    std::vector<QPoint> result;
    for (const CanvasPoint& p : points)
        result.emplace_back(p.X, p.Y);
    return result;
}

// n points give n - 1 lines; an empty list or a single point gives none.
std::vector<QLine> Segments(const std::vector<CanvasPoint>& points)
{
    std::vector<QLine> lines;
    for (std::size_t i = 1; i < points.size(); ++i)
        lines.emplace_back(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
    return lines;
}

// The digit ending the last three names is the pen width set in Rasterise. The switch there has no
// default, so a value added without a case would time a blank image.
enum Strategy { StrokedBevel, StrokedRound, StrokedAntialiased, Segments2, ReducedSegments2, Cosmetic1 };

void Rasterise(benchmark::State& state, Strategy strategy)
{
    const std::vector<CanvasPoint> points = Points(state.range(0) != 0);
    const std::vector<QPoint> polyline = ToQt(points);
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        switch (strategy) {
        case StrokedBevel:
        case StrokedRound:
        case StrokedAntialiased:
            // StrokedAntialiased differs from StrokedRound in this hint alone.
            painter.setRenderHint(QPainter::Antialiasing, strategy == StrokedAntialiased);
            painter.setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine,
                                strategy == StrokedBevel ? Qt::FlatCap : Qt::RoundCap,
                                strategy == StrokedBevel ? Qt::BevelJoin : Qt::RoundJoin));
            painter.drawPolyline(polyline.data(), static_cast<int>(polyline.size()));
            break;
        case Segments2: {
            painter.setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::FlatCap));
            // Built inside the loop, so the list counts towards the time. Separate segments have
            // no joins for the painter to work out.
            const std::vector<QLine> lines = Segments(points);
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
            break;
        }
        case ReducedSegments2: {
            painter.setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::FlatCap));
            // The reduction is timed as well, so the result shows whether it earns back its own
            // cost.
            const std::vector<QLine> lines = Segments(ReduceColumnRuns(points));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
            break;
        }
        case Cosmetic1:
            painter.setPen(QPen(QBrush(Qt::black), 1));
            painter.drawPolyline(polyline.data(), static_cast<int>(polyline.size()));
            break;
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Argument: 0 for the smooth curve, 1 for the capped one.
BENCHMARK_CAPTURE(Rasterise, stroked_flat_bevel, StrokedBevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The third macro argument becomes the strategy parameter; six captures with two curves each give
// twelve timings.
BENCHMARK_CAPTURE(Rasterise, stroked_round, StrokedRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rasterise, stroked_antialiased, StrokedAntialiased)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rasterise, segments, Segments2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rasterise, reduced_segments, ReducedSegments2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rasterise, cosmetic_width_1, Cosmetic1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pendrava

int main(int argc, char** argv) { return pendrava::RunBenchmarksInQt<QGuiApplication>(argc, argv); }
