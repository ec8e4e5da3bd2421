#include "graph/PlotGeometry.h"

namespace pendrava {

TPlotGeometry PlotGeometry;

TPlotGeometry ComputePlotGeometry(std::int32_t width, std::int32_t height)
{
    TPlotGeometry g;
    PlotAxisGeometry& h = g.Horizontal;
    h.Size = width;
    h.OuterMin = 16;
    h.OuterMax = h.Size - 28;
    h.InnerMin = h.OuterMin + 48; // room for the elongation labels
    h.InnerMax = h.OuterMax - 16;
    h.Length = h.InnerMax - h.InnerMin;
    h.HalfLength = h.Length / 2; // C++ division truncates toward zero: -3 gives -1
    h.Origin = h.InnerMin;

    PlotAxisGeometry& v = g.Vertical;
    v.Size = height;
    v.OuterMin = 16;
    v.OuterMax = v.Size - 16;
    v.InnerMin = v.OuterMin + 16;
    v.InnerMax = v.OuterMax - 16;
    v.Length = v.InnerMax - v.InnerMin;
    v.HalfLength = v.Length / 2;
    // Halved before adding, so for an odd length the lowest tick lies a row above InnerMax.
    v.Origin = v.InnerMin + v.HalfLength;
    return g;
}

} // namespace pendrava
