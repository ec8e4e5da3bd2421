#pragma once
// The curves of the views beyond the elongation's (velocity, phase portrait, energies), scanned as
// CurvePoints scans the elongation (the same columns, consecutive samples on one pixel merged, the same
// budget of screen points) but with rows in plain double arithmetic: p·s rounded once and then to the
// nearest whole pixel, halves to even. Several series over the same time axis are scanned in one pass.
// Raises GraphError where a product leaves the 32-bit range of rows or is no number.
#include "graph/Canvas.h"
#include "graph/Renderer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <span>
#include <vector>

namespace pendrava {

// The pixel a product p·s rounds to; within ±2^31 (checked before), nearest with halves to even.
[[gnu::always_inline]] inline std::int64_t RoundedPixels(double product)
{
    if (!(std::fabs(product) < 2147483648.0)) [[unlikely]]
        FailDrawing("coordinate out of range");
    return _mm_cvtsd_si64(_mm_set_sd(product));
}

// The row of a value in a plot over time.
[[gnu::always_inline]] inline std::int32_t SeriesRow(const CurveLayout& layout, double value)
{
    return FitCoordinate(static_cast<std::int64_t>(layout.oy) - RoundedPixels(layout.p * value));
}

// The curves through each series' samples 0..N (N = stepCount; samples beyond a series' end are not
// read), each with its own budget, on `layout` and counted on `screen` (the same plot at scale 1; none:
// the layout is the screen's own).
template <std::size_t K>
std::array<std::vector<CanvasPoint>, K> SeriesPoints(const std::array<std::span<const double>, K>& series,
                                                     std::int32_t stepCount, const CurveLayout& layout,
                                                     const CurveLayout* screen = nullptr);

// The last sample the screen's curve of one series reads under the budget (as CurveBudgetEnd counts
// it); -1 where there are no samples.
std::int64_t SeriesBudgetEnd(std::span<const double> samples, std::int32_t stepCount, const CurveLayout& screen);

extern template std::array<std::vector<CanvasPoint>, 1>
SeriesPoints<1>(const std::array<std::span<const double>, 1>&, std::int32_t, const CurveLayout&, const CurveLayout*);
extern template std::array<std::vector<CanvasPoint>, 4>
SeriesPoints<4>(const std::array<std::span<const double>, 4>&, std::int32_t, const CurveLayout&, const CurveLayout*);

} // namespace pendrava
