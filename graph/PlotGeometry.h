#pragma once
// The pixel layout of the plot at scale 1, recomputed from the graph image's size at every resize.
#include <cstdint>

namespace pendrava {

struct PlotAxisGeometry {
    std::int32_t OuterMin = 0;   // vertical: tip of the elongation arrow
    std::int32_t OuterMax = 0;   // horizontal: tip of the time arrow; vertical: bottom end of the elongation axis
    std::int32_t InnerMin = 0;   // start of the data range
    std::int32_t InnerMax = 0;   // horizontal: column of t = tMax
    std::int32_t Origin = 0;     // horizontal: column of the elongation axis; vertical: row of the time axis
    std::int32_t Length = 0;     // InnerMax - InnerMin
    std::int32_t HalfLength = 0; // Length / 2, truncated toward zero
    std::int32_t Size = 0;       // the image's width or height
    bool operator==(const PlotAxisGeometry&) const = default;
};

struct TPlotGeometry {
    PlotAxisGeometry Horizontal; // pixel columns from the left edge, along the time axis
    PlotAxisGeometry Vertical;   // pixel rows from the top edge, along the elongation axis
    bool operator==(const TPlotGeometry&) const = default;
};

// Process-wide; zero until the window's first resize writes it.
extern TPlotGeometry PlotGeometry;

// The layout of an image of width x height pixels. Sizes come from a real image (0 to 16 777 215).
TPlotGeometry ComputePlotGeometry(std::int32_t width, std::int32_t height);

// The graph image of a window whose client area has the design size, in pixels.
inline constexpr int DesignGraphImageWidth = 630;
inline constexpr int DesignGraphImageHeight = 620;

} // namespace pendrava
