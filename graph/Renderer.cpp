#include "graph/Renderer.h"

#include "graph/Cursors.h"
#include "graph/LegendLayout.h"
#include "graph/PlotGeometry.h"
#include "graph/SeriesScan.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "simulation/Oscillator.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pendrava {

std::int32_t BaseFontHeight = 13;

namespace {

// Formulas run in long double and are rounded to double once, when stored; a value that would be
// stored as infinite (or is undefined) is an overflow and ends the drawing, as does a canvas coordinate
// beyond 32 bits.
[[noreturn, gnu::noinline]] void Fail(const char* what) { throw GraphError(what); }

[[gnu::always_inline]] inline double Stored(long double value) { return StoredValue(value); }

[[gnu::always_inline]] inline std::int32_t Fit(std::int64_t value) { return FitCoordinate(value); }

CanvasPoint Point(std::int64_t x, std::int64_t y) { return {Fit(x), Fit(y)}; }

// The row of a sample in a layout.
[[gnu::always_inline]] inline std::int32_t Row(const CurveLayout& layout, double sample)
{
    return Fit(static_cast<std::int64_t>(layout.oy) - RoundToInt(Stored(static_cast<long double>(layout.p) * sample)));
}

// The columns a run's time span covers of the time axis's length: all of them for the longest span.
std::int64_t SpanLength(std::int64_t length, double tMax, double longest)
{
    if (tMax >= longest || !(longest > 0))
        return length;
    if (!(tMax > 0))
        return 0;
    return RoundToInt(Stored(static_cast<long double>(length) * tMax / longest));
}

// A kept run's curve: its outline's samples at the columns and rows a scan of every sample gives them,
// under the screen drawing's point budget as the current curve is; drawn at a finer scale, the points
// that lie within a tenth of a screen pixel of the line through the others are left out as well (the
// Douglas-Peucker simplification), so that each kept curve costs the vector picture what a smooth one
// costs.
std::vector<CanvasPoint> KeptCurvePoints(std::span<const double> samples, std::span<const std::int32_t> outline,
                                         std::int32_t stepCount, std::int64_t g, const CurveLayout& layout,
                                         const CurveLayout& screenLayout)
{
    std::vector<CanvasPoint> points;
    if (samples.empty() || outline.empty())
        return points;
    const CurveLayout& screen = g == 1 ? layout : screenLayout;
    const std::int64_t n = std::max<std::int64_t>(stepCount, 1);
    // The column of sample i, as the scan steps to it: ox + (length·i)/N, truncated toward zero.
    const auto column = [n](const CurveLayout& on, std::int64_t i) {
        const std::int64_t length = on.length;
        return Fit(on.ox + (length < 0 ? -1 : 1) * (std::abs(length) * i / n));
    };
    const std::int64_t last = std::min<std::int64_t>(std::max(stepCount, 0),
                                                     static_cast<std::int64_t>(samples.size()) - 1);

    points.reserve(outline.size());
    points.push_back({layout.ox, Row(layout, samples[0])});
    CanvasPoint screenLast{screen.ox, Row(screen, samples[0])};
    std::size_t screenPoints = 1;
    for (const std::int32_t index : outline) {
        if (index <= 0)
            continue;
        if (index > last)
            break;
        const double sample = samples[static_cast<std::size_t>(index)];
        const CanvasPoint point{column(layout, index), Row(layout, sample)};
        if (point != points.back())
            points.push_back(point);
        const CanvasPoint screenPoint{column(screen, index), Row(screen, sample)};
        if (screenPoint == screenLast)
            continue;
        screenLast = screenPoint;
        if (++screenPoints == MaxCurvePoints)
            break; // the screen's curve ends with this sample, and so does this one
    }

    if (g > 1 && points.size() > 2) {
        namespace bg = boost::geometry;
        using Point = bg::model::d2::point_xy<double>;
        bg::model::linestring<Point> line, simplified;
        line.reserve(points.size());
        for (const CanvasPoint& point : points)
            line.emplace_back(point.X, point.Y);
        bg::simplify(line, simplified, static_cast<double>(g) / 10);
        points.clear();
        for (const Point& point : simplified)
            points.push_back({static_cast<std::int32_t>(point.x()), static_cast<std::int32_t>(point.y())});
    }
    return points;
}

} // namespace

void SetKeptCurvePen(Canvas& canvas, std::int64_t g, std::int32_t style)
{
    const CurveStyle& curveStyle = KeptCurveStyle(style);
    std::vector<std::int32_t> dash;
    dash.reserve(curveStyle.dash.size());
    for (std::int32_t length : curveStyle.dash)
        dash.push_back(Fit(g * length));
    canvas.SetPenColor(curveStyle.color);
    canvas.SetPenDash(dash);
}

std::vector<LegendEntry> RunLegendEntries(std::span<const KeptSeries> kept)
{
    std::vector<const TOscillatorParameters*> runs;
    for (const KeptSeries& series : kept)
        runs.push_back(&series.run->parameters);
    runs.push_back(&OscillatorParameters);
    const std::vector<std::string> labels = LegendLabels(runs, DecimalSeparator);
    std::vector<LegendEntry> entries;
    entries.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        LegendEntry entry;
        entry.label = labels[i];
        if (i < kept.size()) {
            const CurveStyle& style = KeptCurveStyle(kept[i].run->style);
            entry.color = style.color;
            entry.dash = style.dash;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void DrawLegendBox(Canvas& canvas, std::int64_t g, std::span<const LegendEntry> entries, const CanvasRect& area,
                   std::span<const std::span<const CanvasPoint>> curves)
{
    // A short stretch of each curve's line, then its label, one row each, inside a framed white box; a
    // note takes its row without a line.
    const std::int64_t pad = 6 * g, sample = 28 * g, gap = 6 * g;
    std::int64_t widest = 0, widestNote = 0, row = 0;
    for (const LegendEntry& entry : entries) {
        const std::int64_t width = canvas.TextWidth(entry.label);
        (entry.line ? widest : widestNote) = std::max((entry.line ? widest : widestNote), width);
        row = std::max<std::int64_t>(row, canvas.TextHeight(entry.label));
    }
    const std::int64_t width = pad + std::max(sample + gap + widest, widestNote) + pad;
    const std::int64_t height = pad + row * static_cast<std::int64_t>(entries.size()) + pad;
    const CanvasRect box = PlaceLegend(Fit(width), Fit(height), area, curves, Fit(2 * g));

    canvas.SetPenWidth(Fit(g));
    canvas.SetBrushColor(clWhite);
    const CanvasPoint frame[4] = {{box.Left, box.Top},
                                  Point(std::int64_t{box.Right} - 1, box.Top),
                                  Point(std::int64_t{box.Right} - 1, std::int64_t{box.Bottom} - 1),
                                  Point(box.Left, std::int64_t{box.Bottom} - 1)};
    canvas.Polygon(frame);
    canvas.SetPenWidth(Fit(2 * g));
    std::vector<std::int32_t> dash;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& entry = entries[i];
        const std::int64_t top = box.Top + pad + row * static_cast<std::int64_t>(i);
        if (!entry.line) {
            canvas.TextOut(Fit(box.Left + pad), Fit(top), entry.label);
            continue;
        }
        const std::int64_t middle = top + row / 2;
        dash.clear();
        for (std::int32_t length : entry.dash)
            dash.push_back(Fit(g * length));
        canvas.SetPenColor(entry.color);
        canvas.SetPenDash(dash);
        const CanvasPoint line[2] = {Point(box.Left + pad, middle), Point(box.Left + pad + sample, middle)};
        canvas.Polyline(line);
        canvas.TextOut(Fit(box.Left + pad + sample + gap), Fit(top), entry.label);
    }
}

TimePlotLayout TimePlotLayoutOf(std::int64_t g, double largest, double longest, double tMax)
{
    // Every layout value is the scale-1 field times g; the halvings were made at scale 1.
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    TimePlotLayout plot;
    plot.ticks = ComputeTickScale(largest);
    const double p = Stored(static_cast<long double>(Fit(g * vertical.HalfLength)) / plot.ticks.T);
    plot.q = Stored(static_cast<long double>(p) * plot.ticks.u);
    // The point cap counts the points of the screen drawing of this plot, so that a finer drawing
    // shows the same time span; each run has its own budget.
    const double screenP = Stored(static_cast<long double>(vertical.HalfLength) / plot.ticks.T);
    plot.layout = {Fit(g * horizontal.Origin), Fit(g * vertical.Origin),
                   Fit(SpanLength(g * horizontal.Length, tMax, longest)), p};
    plot.screen = {horizontal.Origin, vertical.Origin, Fit(SpanLength(horizontal.Length, tMax, longest)), screenP};
    return plot;
}

void DrawPlotFrame(Canvas& canvas, const PlotAxes& axes)
{
    const std::int64_t g = axes.g;
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    const std::int64_t ox = axes.column, oy = axes.row;
    const std::int64_t timeTip = g * horizontal.OuterMax;
    const std::int64_t elongationTip = g * vertical.OuterMin;
    const CanvasPoint timeArrow[3] = {Point(timeTip, oy), Point(timeTip - 10 * g, oy - 3 * g),
                                      Point(timeTip - 10 * g, oy + 3 * g)};
    const CanvasPoint elongationArrow[3] = {Point(ox, elongationTip), Point(ox - 3 * g, elongationTip + 10 * g),
                                            Point(ox + 3 * g, elongationTip + 10 * g)};

    // The +1 makes up for the excluded right and bottom edges and is not scaled.
    canvas.SetBrushColor(clWhite);
    canvas.FillRect({0, 0, Fit(g * horizontal.Size + 1), Fit(g * vertical.Size + 1)});

    canvas.SetFontName("Arial");
    canvas.SetFontHeight(Fit(g * BaseFontHeight));
    canvas.SetPenWidth(Fit(g));
    canvas.SetBrushColor(clBlack); // fills the arrowheads

    canvas.MoveTo(Fit(axes.horizontalStart), Fit(oy));
    canvas.LineTo(Fit(timeTip - 10 * g), Fit(oy));
    canvas.Polygon(timeArrow);
    canvas.SetBrushColor(clWhite); // text stands on white
    canvas.TextOut(Fit(timeTip + 8 * g), Fit(oy - 8 * g), axes.horizontalLetter);

    canvas.SetBrushColor(clBlack);
    canvas.MoveTo(Fit(ox), Fit(axes.verticalStart));
    canvas.LineTo(Fit(ox), Fit(elongationTip + 10 * g));
    canvas.Polygon(elongationArrow);
    canvas.SetBrushColor(clWhite);
    canvas.TextOut(Fit(ox + 16 * g), Fit(elongationTip - 4 * g), axes.verticalLetter);

    // Labels run from the bottom of the range to its top. On a symmetric scale the mark of tick j
    // stands on row oy + d and its label on oy - d; rounding halves away from zero makes d(-j) = -d(j),
    // so they pair up. A scale from 0 puts both on the row of j.
    const TickScale& ticks = axes.ticks;
    for (std::int32_t j = axes.fromZero ? 0 : -ticks.n; j <= ticks.n; ++j) {
        const std::int64_t d = RoundToInt(Stored(static_cast<long double>(j) * axes.q));
        const std::int64_t mark = axes.fromZero ? oy - d : oy + d;
        if (j == 0 && !axes.labelZero) {
            canvas.MoveTo(Fit(ox - 3 * g), Fit(mark));
            canvas.LineTo(Fit(ox + 3 * g + 1), Fit(mark));
            continue;
        }
        const std::string label = ElongationLabel(j, ticks, DecimalSeparator);
        const std::int64_t w = static_cast<std::int64_t>(canvas.TextWidth(label)) + 6 * g;
        const std::int64_t h = canvas.TextHeight(label) / 2;
        canvas.MoveTo(Fit(ox - 3 * g), Fit(mark));
        canvas.LineTo(Fit(ox + 3 * g + 1), Fit(mark)); // +1: the end pixel is excluded
        canvas.TextOut(Fit(ox - w), Fit(oy - d - h), label);
    }
}

void DrawTimeTicks(Canvas& canvas, std::int64_t g, std::int64_t row, double longest)
{
    DrawSpanTimeTicks(canvas, g, row, 0.0, longest);
}

void DrawSpanTimeTicks(Canvas& canvas, std::int64_t g, std::int64_t row, double from, double to)
{
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const std::int64_t ox = g * horizontal.Origin;
    const struct {
        double value;
        std::int64_t column;
    } timeTicks[2] = {{Stored((static_cast<long double>(from) + to) * 0.5L), ox + g * horizontal.HalfLength},
                      {to, g * horizontal.InnerMax}};
    for (const auto& tick : timeTicks) {
        const std::string label = TimeLabel(tick.value, DecimalSeparator);
        const std::int64_t w = canvas.TextWidth(label) / 2;
        const std::int64_t h = canvas.TextHeight(label) / 4;
        canvas.MoveTo(Fit(tick.column), Fit(row - 3 * g));
        canvas.LineTo(Fit(tick.column), Fit(row + 3 * g + 1));
        canvas.TextOut(Fit(tick.column - w), Fit(row + 3 * g + h), label);
    }
    // A part after the start says where it starts: below the axis, just right of the vertical axis that
    // stands there (no tick, and clear of the axis's line).
    if (from > 0) {
        const std::string label = TimeLabel(from, DecimalSeparator);
        canvas.TextOut(Fit(ox + 3 * g), Fit(row + 3 * g + canvas.TextHeight(label) / 4), label);
    }
}

std::vector<CanvasPoint> KeptSeriesPoints(const KeptSeries& series, std::int64_t g, const CurveLayout& layout,
                                          const CurveLayout& screen)
{
    return KeptCurvePoints(series.samples, series.outline, series.run->stepCount, g, layout, screen);
}

void DrawTimeSeries(Canvas& canvas, std::int64_t g, std::span<const double> samples, double largest,
                    std::span<const KeptSeries> kept, std::string_view letter, bool doubleRows)
{
    // The scale covers every curve shown: the largest magnitude and the longest time span.
    double longest = OscillatorParameters.tMax;
    for (const KeptSeries& series : kept)
        longest = std::max(longest, series.run->parameters.tMax);
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    const TimePlotLayout plot = TimePlotLayoutOf(g, largest, longest, OscillatorParameters.tMax);
    const std::int64_t ox = plot.layout.ox;
    const std::int64_t oy = plot.layout.oy;

    // The current run comes last.
    std::vector<std::vector<CanvasPoint>> keptCurves;
    keptCurves.reserve(kept.size());
    for (const KeptSeries& series : kept) {
        const TimePlotLayout keptPlot = TimePlotLayoutOf(g, largest, longest, series.run->parameters.tMax);
        keptCurves.push_back(KeptSeriesPoints(series, g, keptPlot.layout, keptPlot.screen));
    }
    const CurveLayout* screen = g == 1 ? nullptr : &plot.screen;
    const std::vector<CanvasPoint> curve = doubleRows ? std::move(SeriesPoints<1>({samples}, Solution.StepCount,
                                                                                  plot.layout, screen)[0])
                                                      : CurvePoints(samples, Solution.StepCount, plot.layout, screen);
    std::vector<std::span<const CanvasPoint>> curves(keptCurves.begin(), keptCurves.end());
    curves.push_back(curve);

    DrawPlotFrame(canvas, {.g = g,
                           .column = ox,
                           .row = oy,
                           .horizontalStart = ox - 3 * g,
                           .verticalStart = g * vertical.OuterMax,
                           .horizontalLetter = "t",
                           .verticalLetter = letter,
                           .ticks = plot.ticks,
                           .q = plot.q});
    DrawTimeTicks(canvas, g, oy, longest);

    // The kept curves, oldest first, under the current one.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SetKeptCurvePen(canvas, g, kept[i].run->style);
        canvas.SetPenWidth(Fit(2 * g));
        canvas.Polyline(curves[i]);
    }
    if (!kept.empty()) {
        canvas.SetPenColor(clBlack);
        canvas.SetPenDash({});
    }

    // After the axes, so the curve passes over the labels.
    canvas.SetPenWidth(Fit(2 * g));
    canvas.Polyline(curve);

    // The legend on top of everything: where the curves leave no corner free it stays readable, on
    // white, over them.
    if (!kept.empty()) {
        const CanvasRect area{Fit(ox), Fit(oy - g * vertical.HalfLength), Fit(g * horizontal.InnerMax),
                              Fit(oy + g * vertical.HalfLength)};
        DrawLegendBox(canvas, g, RunLegendEntries(kept), area, curves);
    }
}

void FailDrawing(const char* what) { Fail(what); }

namespace {

void DrawGuarded(Canvas& canvas, double scale, std::span<const ComparedRun> kept)
{
    // Tick scale. An all-zero solution gets a tiny scale so that log10 is defined; the caller sees
    // the replacement in Solution until the next calculation.
    if (Solution.xMax == 0)
        Solution.xMax = 1e-300;
    double largest = Solution.xMax;
    std::vector<KeptSeries> series;
    series.reserve(kept.size());
    for (const ComparedRun& run : kept) {
        largest = std::max(largest, run.xMax);
        series.push_back({&run, run.samples, run.outline});
    }
    DrawTimeSeries(canvas, RoundToInt(scale), std::span<const double>(Solution.x), largest, series, "x");
}

} // namespace

TickScale ComputeTickScale(double M)
{
    const long double exponent = std::floor(std::log10(static_cast<long double>(M)));
    if (!std::isfinite(exponent)) // M <= 0, infinite or undefined
        throw GraphError("no decimal exponent");
    TickScale ticks;
    ticks.e = static_cast<std::int32_t>(exponent); // within -324..308 for a finite double
    ticks.u = Stored(std::pow(10.0L, static_cast<long double>(ticks.e)));
    // The factor 1 - 1e-12 keeps n from growing by one when M/u comes out a hair above a whole
    // number: M = 0.07 gives 7 ticks, not 8.
    const long double count = std::ceil(0.999999999999L * M / ticks.u);
    if (!(count >= 0 && count <= std::numeric_limits<std::int32_t>::max()))
        throw GraphError("tick count out of range");
    ticks.n = static_cast<std::int32_t>(count);
    ticks.T = Stored(static_cast<long double>(ticks.n) * ticks.u);
    return ticks;
}

std::string TimeLabel(double t, char decimalSeparator)
{
    std::string label = FormatFloat("#0.00", t, decimalSeparator);
    return label.size() <= 12 ? label : ParameterText(t, decimalSeparator);
}

std::string ElongationLabel(std::int32_t j, const TickScale& ticks, char decimalSeparator)
{
    if (ticks.e >= -1 && ticks.e <= 3)
        return FormatFloat("0.0", Stored(static_cast<long double>(j) * ticks.u), decimalSeparator);
    if (j == 0)
        return "0.0"; // not formatted: keeps its point where the separator is a comma
    return FormatFloat("0.0", j, decimalSeparator) + "E" + IntToStr(ticks.e);
}

namespace {

} // namespace

std::vector<CanvasPoint> CurvePoints(std::span<const double> samples, std::int32_t stepCount, const CurveLayout& layout,
                                     const CurveLayout* screen)
{
    std::vector<CanvasPoint> points;
    if (samples.empty())
        return points;

    points.push_back({layout.ox, Row(layout, samples[0])});
    if (stepCount <= 0)
        return points;

    // The scan includes sample N: the integrator fills s[0..N], and s[N] lands on the column of the
    // tMax tick, so the curve ends on that tick (N = 1 draws one segment).
    const std::int64_t n = stepCount;
    const std::int64_t last = std::min<std::int64_t>(n, static_cast<std::int64_t>(samples.size()) - 1);
    ColumnStepper columns(layout, n);

    if (screen == nullptr) {
        points.reserve(MaxCurvePoints); // once per call, nothing per sample
        for (std::int64_t i = 1; i <= last; ++i) {
            const CanvasPoint point{columns.Next(), Row(layout, samples[static_cast<std::size_t>(i)])};
            if (point == points.back())
                continue;
            points.push_back(point);
            if (points.size() == MaxCurvePoints)
                break; // the rest of the time span stays empty; the curve is not thinned
        }
        return points;
    }

    // A finer drawing keeps its own distinct points over the samples the screen drawing reaches.
    points.reserve(static_cast<std::size_t>(last) + 1); // once per call: at most one point per sample
    ColumnStepper screenColumns(*screen, n);
    CanvasPoint screenLast{screen->ox, Row(*screen, samples[0])};
    std::size_t screenPoints = 1;
    for (std::int64_t i = 1; i <= last; ++i) {
        const double sample = samples[static_cast<std::size_t>(i)];
        const CanvasPoint point{columns.Next(), Row(layout, sample)};
        if (point != points.back())
            points.push_back(point);
        const CanvasPoint screenPoint{screenColumns.Next(), Row(*screen, sample)};
        if (screenPoint == screenLast)
            continue;
        screenLast = screenPoint;
        if (++screenPoints == MaxCurvePoints)
            break; // the screen's curve ends with this sample, and so does this one
    }
    return points;
}

std::int64_t CurveBudgetEnd(std::span<const double> samples, std::int32_t stepCount, const CurveLayout& screen)
{
    if (samples.empty())
        return -1;
    if (stepCount <= 0)
        return 0;
    // The scan of CurvePoints on the screen layout, counting points instead of keeping them.
    const std::int64_t n = stepCount;
    const std::int64_t last = std::min<std::int64_t>(n, static_cast<std::int64_t>(samples.size()) - 1);
    if (last < static_cast<std::int64_t>(MaxCurvePoints))
        return last; // too few samples to reach the budget
    ColumnStepper columns(screen, n);
    return CountedBudgetEnd(last, {screen.ox, Row(screen, samples[0])}, [&](std::int64_t i) {
        return CanvasPoint{columns.Next(), Row(screen, samples[static_cast<std::size_t>(i)])};
    });
}

void DrawWithCursors(const std::function<void()>& draw) noexcept
{
    try {
        SetCursors(crHourGlass);
        draw();
    } catch (...) {
        // Numeric, formatting or drawing: the drawing ends here and keeps what it has.
        MessageBeep(MB_ICONERROR);
    }
    try {
        SetCursors(crDefault);
    } catch (...) {
        // The cursor is cosmetic; the caller must not see an error from it.
    }
}

void DrawGraph(Canvas& canvas, double scale, std::span<const ComparedRun> kept) noexcept
{
    DrawWithCursors([&] { DrawGuarded(canvas, scale, kept); });
}

} // namespace pendrava
