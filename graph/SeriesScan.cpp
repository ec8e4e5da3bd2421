#include "graph/SeriesScan.h"

#include <algorithm>
#include <cstdlib>

namespace pendrava {

namespace {

// The lowest and highest of data[from..to) (from < to), and whether any of them is no number: two
// values at a time in two lanes each.
[[gnu::always_inline]] inline void Extremes(const double* data, std::int64_t from, std::int64_t to, double& lowest,
                                            double& highest, bool& undefined)
{
    __m128d low = _mm_set1_pd(data[from]), high = low, low2 = low, high2 = low;
    __m128d bad = _mm_cmpunord_pd(low, low);
    std::int64_t j = from + 1;
    for (; j + 4 <= to; j += 4) {
        const __m128d a = _mm_loadu_pd(data + j), b = _mm_loadu_pd(data + j + 2);
        low = _mm_min_pd(low, a);
        high = _mm_max_pd(high, a);
        low2 = _mm_min_pd(low2, b);
        high2 = _mm_max_pd(high2, b);
        bad = _mm_or_pd(bad, _mm_or_pd(_mm_cmpunord_pd(a, a), _mm_cmpunord_pd(b, b)));
    }
    low = _mm_min_pd(low, low2);
    high = _mm_max_pd(high, high2);
    for (; j < to; ++j) {
        const __m128d a = _mm_set1_pd(data[j]);
        low = _mm_min_pd(low, a);
        high = _mm_max_pd(high, a);
        bad = _mm_or_pd(bad, _mm_cmpunord_pd(a, a));
    }
    lowest = std::min(_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)));
    highest = std::max(_mm_cvtsd_f64(high), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)));
    undefined = _mm_movemask_pd(bad) != 0;
}

} // namespace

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
    ColumnStepper columns(layout, n);

    if (screen == nullptr && layout.length > 0) {
        // Column by column: the samples of one column run from the first whose column has moved on to
        // the first whose column moves on again. A curve through them covers, in that column, the rows
        // between its lowest and highest value and leaves it from its last, so each column keeps the
        // point of its first sample, of its lowest and highest value and of its last sample (those that
        // differ from the point before): the same pixels with at most four points a column. The budget
        // counts these points, whole columns at a time.
        std::array<std::int64_t, K> end = last;
        std::array<std::int64_t, K> lastRow{};
        for (std::size_t k = 0; k < K; ++k) {
            points[k].reserve(MaxCurvePoints);
            if (!series[k].empty())
                lastRow[k] = points[k].back().Y;
            else
                end[k] = 0;
        }
        const double p = layout.p;
        const std::int64_t oy = layout.oy, length = layout.length;
        const auto rowOf = [p, oy](double value) { return oy - RoundedPixels(p * value); };
        std::int64_t i = 1;
        bool firstColumn = true;
        while (i <= scanEnd) {
            // The column of sample i and the first sample beyond it in another column.
            const std::int64_t quotient = length * i / n;
            const std::int64_t column = layout.ox + quotient;
            const std::int64_t next = std::min(scanEnd + 1, ((quotient + 1) * n + length - 1) / length);
            // Only the first column may be point 0's own.
            const bool moved = !firstColumn || column != layout.ox;
            firstColumn = false;
            bool any = false;
            for (std::size_t k = 0; k < K; ++k) {
                if (i > end[k])
                    continue;
                any = true;
                const double* const data = series[k].data();
                const std::int64_t stop = std::min(next, end[k] + 1);
                double lowest = 0, highest = 0;
                bool undefined = false;
                Extremes(data, i, stop, lowest, highest, undefined);
                if (undefined)
                    FailDrawing("coordinate out of range");
                const std::int64_t rows[4] = {rowOf(data[i]), rowOf(highest), rowOf(lowest), rowOf(data[stop - 1])};
                std::vector<CanvasPoint>& curve = points[k];
                std::size_t added = 0;
                CanvasPoint kept[4];
                std::int64_t previous = moved ? INT64_MIN : lastRow[k];
                for (const std::int64_t row : rows) {
                    if (row == previous)
                        continue;
                    kept[added++] = {FitCoordinate(column), FitCoordinate(row)};
                    previous = row;
                }
                if (curve.size() + added > MaxCurvePoints) {
                    end[k] = i - 1; // the budget ends before this column
                    continue;
                }
                curve.insert(curve.end(), kept, kept + added);
                if (added > 0)
                    lastRow[k] = previous;
            }
            if (!any)
                break;
            i = next;
        }
        return points;
    }

    if (screen == nullptr) {
        points[0].reserve(MaxCurvePoints);
        for (std::int64_t i = 1; i <= scanEnd; ++i) {
            const std::int32_t column = columns.Next();
            bool any = false;
            for (std::size_t k = 0; k < K; ++k) {
                if (i > last[k] || points[k].size() == MaxCurvePoints)
                    continue;
                any = true;
                const CanvasPoint point{column, SeriesRow(layout, series[k][static_cast<std::size_t>(i)])};
                if (point != points[k].back())
                    points[k].push_back(point);
            }
            if (!any)
                break;
        }
        return points;
    }

    // A finer drawing keeps its own distinct points over the samples the screen drawing reaches.
    ColumnStepper screenColumns(*screen, n);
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
    if (screen.length <= 0) {
        // Sample by sample, as SeriesPoints scans such a layout.
        ColumnStepper columns(screen, n);
        return CountedBudgetEnd(last, {screen.ox, SeriesRow(screen, samples[0])}, [&](std::int64_t i) {
            return CanvasPoint{columns.Next(), SeriesRow(screen, samples[static_cast<std::size_t>(i)])};
        });
    }
    // The screen's scan, as SeriesPoints makes it, ending where the budget does.
    const std::vector<CanvasPoint> curve = SeriesPoints<1>({samples}, stepCount, screen)[0];
    if (curve.size() < MaxCurvePoints - 3)
        return last;
    // The curve ends with a whole column: the last sample of the last column it has.
    const std::int64_t column = curve.back().X - screen.ox;
    return std::min(last, ((column + 1) * n + screen.length - 1) / screen.length - 1);
}

} // namespace pendrava
