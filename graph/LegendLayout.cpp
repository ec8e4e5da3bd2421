/*
 * Picks the corner of the plot area where a legend box of the given size has the fewest curve
 * points in or near it; only points count, so a line crossing the box between two of them goes
 * unnoticed.
 */
#include "graph/LegendLayout.h"

#include <array>
#include <limits>

namespace pendrava {

CanvasRect PlaceLegend(std::int32_t width, std::int32_t height, const CanvasRect& area,
                       std::span<const std::span<const CanvasPoint>> curves, std::int32_t margin)
{
    const std::int32_t left = area.Left;
    const std::int32_t right = area.Right - width;
    const std::int32_t top = area.Top;
    const std::int32_t bottom = area.Bottom - height;
    // In order of preference: on a tie the earlier corner stays, as only a strictly smaller count
    // replaces it.
    const std::array<CanvasRect, 4> corners = {{{right, top, area.Right, top + height},
                                                {right, bottom, area.Right, area.Bottom},
                                                {left, top, left + width, top + height},
                                                {left, bottom, left + width, area.Bottom}}};
    CanvasRect best = corners[0];
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    for (const CanvasRect& box : corners) {
        std::int64_t inside = 0;
        // The 64-bit edges keep the margin from overflowing. With Left 100, Right 150 and margin
        // 4, X from 96 to 153 counts.
        for (std::span<const CanvasPoint> curve : curves)
            for (const CanvasPoint& point : curve)
                inside += point.X >= std::int64_t{box.Left} - margin && point.X < std::int64_t{box.Right} + margin &&
                          point.Y >= std::int64_t{box.Top} - margin && point.Y < std::int64_t{box.Bottom} + margin;
        if (inside < fewest) {
            fewest = inside;
            best = box;
        }
        // No later corner can beat zero.
        if (inside == 0)
            break;
    }
    return best;
}

} // namespace pendrava
