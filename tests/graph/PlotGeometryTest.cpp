#include "graph/PlotGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pendrava {
namespace {

struct GeometryCase {
    std::int32_t width;
    std::int32_t height;
    PlotAxisGeometry horizontal; // OuterMin, OuterMax, InnerMin, InnerMax, Origin, Length, HalfLength, Size
    PlotAxisGeometry vertical;
    friend void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }
};

class PlotGeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PlotGeometryTable, LaysOutBothAxes)
{
    const GeometryCase& c = GetParam();
    const TPlotGeometry geometry = ComputePlotGeometry(c.width, c.height);
    EXPECT_EQ(geometry.Horizontal, c.horizontal);
    EXPECT_EQ(geometry.Vertical, c.vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlotGeometryTable,
    ::testing::Values(
        GeometryCase{500, 400, {16, 472, 64, 456, 64, 392, 196, 500}, {16, 384, 32, 368, 200, 336, 168, 400}},
        // Odd lengths halve by truncation; the vertical origin stays at 200 and the lowest tick one
        // row above InnerMax.
        GeometryCase{501, 401, {16, 473, 64, 457, 64, 393, 196, 501}, {16, 385, 32, 369, 200, 337, 168, 401}},
        // Too narrow for the layout: a negative length halves toward zero, without an error.
        GeometryCase{105, 400, {16, 77, 64, 61, 64, -3, -1, 105}, {16, 384, 32, 368, 200, 336, 168, 400}},
        GeometryCase{0, 0, {16, -28, 64, -44, 64, -108, -54, 0}, {16, -16, 32, -32, 0, -64, -32, 0}}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

} // namespace
} // namespace pendrava
