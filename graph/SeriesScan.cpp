#include "graph/SeriesScan.h"

#include <algorithm>
#include <cstdlib>

namespace pendrava {

namespace {

// The columns of a layout stepped sample by sample, as quotient and remainder of |length|·i by N.
class Columns {
public:
    Columns(const CurveLayout& layout, std::int64_t n)
        : origin_(layout.ox), direction_(layout.length < 0 ? -1 : 1), n_(n),
          stepQuotient_(std::abs(static_cast<std::int64_t>(layout.length)) / n),
          stepRemainder_(std::abs(static_cast<std::int64_t>(layout.length)) % n)
    {
    }

    [[gnu::always_inline]] std::int32_t Next() { return FitCoordinate(NextUnchecked()); }

    // The column, not yet checked against the range of coordinates.
    [[gnu::always_inline]] std::int64_t NextUnchecked()
    {
        quotient_ += stepQuotient_;
        remainder_ += stepRemainder_;
        if (remainder_ >= n_) {
            remainder_ -= n_;
            ++quotient_;
        }
        return origin_ + direction_ * quotient_;
    }

private:
    std::int64_t origin_, direction_, n_, stepQuotient_, stepRemainder_;
    std::int64_t quotient_ = 0;
    std::int64_t remainder_ = 0;
};

} // namespace

std::int32_t SeriesColumn(const CurveLayout& layout, std::int64_t i, std::int64_t n)
{
    if (n <= 0)
        return layout.ox;
    const std::int64_t length = layout.length;
    return FitCoordinate(layout.ox + (length < 0 ? -1 : 1) * (std::abs(length) * i / n));
}

template <std::size_t K>
std::array<std::vector<CanvasPoint>, K> SeriesPoints(const std::array<std::span<const double>, K>& series,
                                                     std::int32_t stepCount, const CurveLayout& layout,
                                                     const CurveLayout* screen)
{
    std::array<std::vector<CanvasPoint>, K> points;
    std::array<std::int64_t, K> last{};
    std::int64_t scanEnd = 0;
    for (std::size_t k = 0; k < K; ++k) {
        last[k] = std::min<std::int64_t>(std::max(stepCount, 0), static_cast<std::int64_t>(series[k].size()) - 1);
        if (!series[k].empty())
            points[k].push_back({layout.ox, SeriesRow(layout, series[k][0])});
        scanEnd = std::max(scanEnd, last[k]);
    }
    if (stepCount <= 0)
        return points;
    const std::int64_t n = stepCount;
    Columns columns(layout, n);

    if (screen == nullptr) {
        // Each series' scan ends at its last sample or its budget; the pass ends with the last of them.
        // A series' last kept point stands in the previous sample's column (the samples it skipped lay
        // on its pixel), so a point is new where the column moved on or its row differs; coordinates are
        // checked as points are kept.
        std::array<std::int64_t, K> end = last;
        std::array<std::int64_t, K> lastRow{};
        std::array<const double*, K> data{};
        for (std::size_t k = 0; k < K; ++k) {
            points[k].reserve(MaxCurvePoints);
            if (!series[k].empty())
                lastRow[k] = points[k].back().Y;
            else
                end[k] = 0;
            data[k] = series[k].data();
        }
        const double p = layout.p;
        const std::int64_t oy = layout.oy;
        std::int64_t previousColumn = layout.ox;
        for (std::int64_t i = 1; i <= scanEnd; ++i) {
            const std::int64_t column = columns.NextUnchecked();
            const bool moved = column != previousColumn;
            previousColumn = column;
            bool any = false;
            for (std::size_t k = 0; k < K; ++k) {
                if (i > end[k])
                    continue;
                any = true;
                const std::int64_t row = oy - RoundedPixels(p * data[k][i]);
                if (!moved && row == lastRow[k])
                    continue;
                lastRow[k] = row;
                std::vector<CanvasPoint>& curve = points[k];
                curve.push_back({FitCoordinate(column), FitCoordinate(row)});
                if (curve.size() == MaxCurvePoints)
                    end[k] = i; // the rest of the time span stays empty
            }
            if (!any)
                break;
        }
        return points;
    }

    // A finer drawing keeps its own distinct points over the samples the screen drawing reaches.
    Columns screenColumns(*screen, n);
    std::array<CanvasPoint, K> screenLast{};
    std::array<std::size_t, K> screenPoints{};
    std::array<std::int64_t, K> end = last;
    for (std::size_t k = 0; k < K; ++k) {
        if (series[k].empty())
            continue;
        points[k].reserve(static_cast<std::size_t>(std::max<std::int64_t>(last[k], 0)) + 1);
        screenLast[k] = {screen->ox, SeriesRow(*screen, series[k][0])};
        screenPoints[k] = 1;
    }
    for (std::int64_t i = 1; i <= scanEnd; ++i) {
        const std::int32_t column = columns.Next();
        const std::int32_t screenColumn = screenColumns.Next();
        bool any = false;
        for (std::size_t k = 0; k < K; ++k) {
            if (i > end[k])
                continue;
            any = true;
            const double value = series[k][static_cast<std::size_t>(i)];
            const CanvasPoint point{column, SeriesRow(layout, value)};
            if (point != points[k].back())
                points[k].push_back(point);
            const CanvasPoint screenPoint{screenColumn, SeriesRow(*screen, value)};
            if (screenPoint == screenLast[k])
                continue;
            screenLast[k] = screenPoint;
            if (++screenPoints[k] == MaxCurvePoints)
                end[k] = i; // the screen's curve ends with this sample, and so does this one
        }
        if (!any)
            break;
    }
    return points;
}

template std::array<std::vector<CanvasPoint>, 1> SeriesPoints<1>(const std::array<std::span<const double>, 1>&,
                                                                 std::int32_t, const CurveLayout&, const CurveLayout*);
template std::array<std::vector<CanvasPoint>, 4> SeriesPoints<4>(const std::array<std::span<const double>, 4>&,
                                                                 std::int32_t, const CurveLayout&, const CurveLayout*);

std::int64_t SeriesBudgetEnd(std::span<const double> samples, std::int32_t stepCount, const CurveLayout& screen)
{
    if (samples.empty())
        return -1;
    if (stepCount <= 0)
        return 0;
    const std::int64_t n = stepCount;
    const std::int64_t last = std::min<std::int64_t>(n, static_cast<std::int64_t>(samples.size()) - 1);
    if (last < static_cast<std::int64_t>(MaxCurvePoints))
        return last; // too few samples to reach the budget
    Columns columns(screen, n);
    CanvasPoint previous{screen.ox, SeriesRow(screen, samples[0])};
    std::size_t points = 1;
    for (std::int64_t i = 1; i <= last; ++i) {
        const CanvasPoint point{columns.Next(), SeriesRow(screen, samples[static_cast<std::size_t>(i)])};
        if (point == previous)
            continue;
        previous = point;
        if (++points == MaxCurvePoints)
            return i;
    }
    return last;
}

} // namespace pendrava
