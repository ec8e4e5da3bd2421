#pragma once
// Where the legend of kept curves stands: in the corner of the plot that the curves leave freest.
#include "graph/Canvas.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pendrava {

// The box of width x height in one of the corners of area, tried in the order top right, bottom
// right, top left, bottom left: the first that no curve point falls into (within margin of its
// edges), else the one with the fewest. The box's right and bottom edges are excluded, as FillRect's.
CanvasRect PlaceLegend(std::int32_t width, std::int32_t height, const CanvasRect& area,
                       std::span<const std::span<const CanvasPoint>> curves, std::int32_t margin);

} // namespace pendrava
