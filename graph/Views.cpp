#include "graph/Views.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/SeriesScan.h"
#include "platform/Locale.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace pendrava {

bool ShowsKeptRuns(GraphView view) { return view != GraphView::Energy; }

bool HasVelocities(const ComparedRun& run)
{
    return !run.velocities.empty() && run.velocities.size() == run.samples.size();
}

double LongestTimeShown(GraphView view, std::span<const ComparedRun> kept)
{
    double longest = OscillatorParameters.tMax;
    if (ShowsKeptRuns(view))
        for (const ComparedRun& run : kept)
            if (view == GraphView::Elongation || HasVelocities(run)) // the views of the velocity draw only these
                longest = std::max(longest, run.parameters.tMax);
    return longest;
}

namespace {

double CurrentLargestVelocity();

} // namespace

double LargestValueShown(GraphView view, std::span<const ComparedRun> kept)
{
    if (view == GraphView::Energy)
        return CurrentEnergy().largest;
    const bool velocity = view == GraphView::Velocity;
    double largest = velocity ? CurrentLargestVelocity() : Solution.xMax;
    if (ShowsKeptRuns(view))
        for (const ComparedRun& run : kept)
            if (view == GraphView::Elongation || HasVelocities(run)) // the views of the velocity draw only these
                largest = std::max(largest, velocity ? run.vMax : run.xMax);
    return largest;
}

namespace {

// A value outside the four views is taken as the default one.
GraphView Known(GraphView view)
{
    const auto value = static_cast<std::int32_t>(view);
    return value >= 0 && value < GraphViewCount ? view : GraphView::Elongation;
}

// The scale of a series that is zero throughout, as DrawGraph gives an all-zero elongation.
constexpr double TinyScale = 1e-300;

[[gnu::always_inline]] inline double Stored(long double value) { return StoredValue(value); }
[[gnu::always_inline]] inline std::int32_t Fit(std::int64_t value) { return FitCoordinate(value); }

double LargestMagnitude(std::span<const double> values)
{
    double largest = 0;
    for (const double value : values)
        largest = std::max(largest, std::fabs(value));
    return largest;
}

// The samples of the current run that the views read: x and v over 0..max(N, 0).
std::span<const double> CurrentSamples()
{
    return {Solution.x, static_cast<std::size_t>(std::clamp(Solution.StepCount, 0, MaxSteps)) + 1};
}

// The last sample the integrator computed, within the samples: the phase portrait and the energy stop
// there (behind it the samples hold 0 and tell nothing of the motion).
std::int64_t CurrentLastComputed()
{
    if (Solution.StepCount <= 0)
        return 0;
    return std::clamp(LastComputedSample(), 0, std::clamp(Solution.StepCount, 0, MaxSteps));
}

// What identifies the current run for the caches below: its number (each IntegrateSolution, and whoever
// writes the samples otherwise, starts a new one through ForgetCurrentEnergy), its parameters and step
// count, and probes of its samples and velocities beside them.
using Key = std::array<std::uint64_t, 32>;

class KeyBuilder {
public:
    KeyBuilder& Add(double value) { return Add(std::bit_cast<std::uint64_t>(value)); }
    KeyBuilder& Add(std::int64_t value) { return Add(static_cast<std::uint64_t>(value)); }
    KeyBuilder& Add(std::uint64_t value)
    {
        key_.at(size_++) = value;
        return *this;
    }
    const Key& Get() const { return key_; }

private:
    Key key_{};
    std::size_t size_ = 0;
};

KeyBuilder CurrentRunKey()
{
    const TOscillatorParameters& p = OscillatorParameters;
    const std::span<const double> x = CurrentSamples();
    const std::span<const double> v = CurrentVelocities();
    const std::size_t last = x.size() - 1, middle = last / 2;
    KeyBuilder key;
    key.Add(CurrentRunNumber());
    key.Add(p.m).Add(p.mue).Add(p.k).Add(p.D).Add(p.tMax).Add(p.dt).Add(p.x0).Add(p.v0);
    key.Add(std::int64_t{p.FrictionPower}).Add(std::int64_t{p.ElongationPower});
    key.Add(std::int64_t{Solution.StepCount}).Add(std::int64_t{LastComputedSample()}).Add(Solution.xMax);
    key.Add(x[0]).Add(x[middle]).Add(x[last]).Add(v[0]).Add(v[middle]).Add(v[last]);
    return key;
}

// The largest |v| of the current run, scanned once per run.
double CurrentLargestVelocity()
{
    static Key key{};
    static double largest = -1;
    const Key current = CurrentRunKey().Get();
    if (largest < 0 || current != key) {
        key = current;
        largest = LargestMagnitude(CurrentVelocities());
    }
    return largest;
}

// The phase portrait's mapping: x along the rows' columns about cx, v up from oy.
struct PhaseLayout {
    std::int32_t cx = 0;
    std::int32_t oy = 0;
    double px = 0; // pixels per unit of elongation
    double pv = 0; // pixels per unit of velocity
};

[[gnu::always_inline]] inline CanvasPoint PhasePoint(const PhaseLayout& layout, double x, double v)
{
    return {FitCoordinate(static_cast<std::int64_t>(layout.cx) + RoundedPixels(layout.px * x)),
            FitCoordinate(static_cast<std::int64_t>(layout.oy) - RoundedPixels(layout.pv * v))};
}

// The phase curve through the points (x[i], v[i]), i = 0..last, as CurvePoints makes a curve over time:
// a point on the pixel of the last kept one is skipped, and the scan stops at the sample that gives the
// screen drawing (`screen`, the same plot at scale 1) its MaxCurvePoints-th point.
std::vector<CanvasPoint> PhasePoints(std::span<const double> x, std::span<const double> v, std::int64_t last,
                                     const PhaseLayout& layout, const PhaseLayout* screen)
{
    std::vector<CanvasPoint> points;
    if (x.empty() || v.empty())
        return points;
    last = std::min<std::int64_t>({last, static_cast<std::int64_t>(x.size()) - 1,
                                   static_cast<std::int64_t>(v.size()) - 1});
    points.push_back(PhasePoint(layout, x[0], v[0]));
    if (screen == nullptr) {
        points.reserve(MaxCurvePoints);
        // Four samples at a time are passed over while they all stay on the last kept pixel.
        const double px = layout.px, pv = layout.pv;
        const std::int64_t cx = layout.cx, oy = layout.oy;
        const auto same = [&](std::int64_t i, std::int64_t column, std::int64_t row) {
            const auto s = static_cast<std::size_t>(i);
            return ((cx + RoundedPixels(px * x[s])) ^ column) | ((oy - RoundedPixels(pv * v[s])) ^ row);
        };
        std::int64_t i = 1;
        while (i <= last) {
            if (i + 4 <= last + 1) {
                const std::int64_t column = points.back().X, row = points.back().Y;
                if ((same(i, column, row) | same(i + 1, column, row) | same(i + 2, column, row) |
                     same(i + 3, column, row)) == 0) {
                    i += 4;
                    continue;
                }
            }
            const auto s = static_cast<std::size_t>(i);
            const CanvasPoint point = PhasePoint(layout, x[s], v[s]);
            ++i;
            if (point == points.back())
                continue;
            points.push_back(point);
            if (points.size() == MaxCurvePoints)
                break;
        }
        return points;
    }
    points.reserve(static_cast<std::size_t>(std::max<std::int64_t>(last, 0)) + 1);
    CanvasPoint screenLast = PhasePoint(*screen, x[0], v[0]);
    std::size_t screenPoints = 1;
    for (std::int64_t i = 1; i <= last; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const CanvasPoint point = PhasePoint(layout, x[s], v[s]);
        if (point != points.back())
            points.push_back(point);
        const CanvasPoint screenPoint = PhasePoint(*screen, x[s], v[s]);
        if (screenPoint == screenLast)
            continue;
        screenLast = screenPoint;
        if (++screenPoints == MaxCurvePoints)
            break;
    }
    return points;
}

// The last sample the screen's phase curve takes in under the budget.
std::int64_t PhaseBudgetEnd(std::span<const double> x, std::span<const double> v, std::int64_t last,
                            const PhaseLayout& screen)
{
    last = std::min<std::int64_t>({last, static_cast<std::int64_t>(x.size()) - 1,
                                   static_cast<std::int64_t>(v.size()) - 1});
    if (last < static_cast<std::int64_t>(MaxCurvePoints))
        return last;
    return CountedBudgetEnd(last, PhasePoint(screen, x[0], v[0]), [&](std::int64_t i) {
        return PhasePoint(screen, x[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)]);
    });
}

// Everything a view's picture is laid out by, computed without reading the samples beyond the scales.
struct ViewLayout {
    GraphView view = GraphView::Elongation;
    std::int64_t g = 1;
    double longest = 0; // the time axis's span
    double largest = 0; // the largest magnitude the vertical axis covers (the plots over time)

    // The plots over time: the current curve's layout and its vertical ticks.
    TimePlotLayout time;
    std::span<const double> series; // the current run's curve: x, v or the total energy

    // The phase portrait.
    PhaseLayout phase, phaseScreen;
    TickScale xTicks, vTicks;
    double qx = 0, qv = 0;

    std::int64_t last = 0;       // the last sample the curve reads
    std::int64_t axisColumn = 0; // of the vertical axis, beside which the mass hangs

    // The elongation as the x(t) view shows it, for the mass: row oy - RoundToInt(p·x).
    std::int64_t elongationRow = 0;
    double elongationP = 0;
};

// The energy plot: the time axis at the bottom of the data range, the ticks 0..n over its full height.
TimePlotLayout EnergyPlotLayout(std::int64_t g, double largest)
{
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    TimePlotLayout plot;
    plot.ticks = ComputeTickScale(largest);
    const std::int64_t height = 2 * static_cast<std::int64_t>(vertical.HalfLength);
    const double p = Stored(static_cast<long double>(Fit(g * height)) / plot.ticks.T);
    plot.q = Stored(static_cast<long double>(p) * plot.ticks.u);
    const std::int64_t bottom = static_cast<std::int64_t>(vertical.Origin) + vertical.HalfLength;
    plot.layout = {Fit(g * horizontal.Origin), Fit(g * bottom), Fit(g * horizontal.Length), p};
    plot.screen = {horizontal.Origin, Fit(bottom), horizontal.Length,
                   Stored(static_cast<long double>(height) / plot.ticks.T)};
    return plot;
}

PhaseLayout PhaseLayoutOf(std::int64_t g, const TickScale& xTicks, const TickScale& vTicks)
{
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    return {Fit(g * (static_cast<std::int64_t>(horizontal.Origin) + horizontal.HalfLength)), Fit(g * vertical.Origin),
            Stored(static_cast<long double>(Fit(g * horizontal.HalfLength)) / xTicks.T),
            Stored(static_cast<long double>(Fit(g * vertical.HalfLength)) / vTicks.T)};
}

double NonZero(double largest) { return largest == 0 ? TinyScale : largest; }

// Raises GraphError where a scale or a layout value is out of range.
ViewLayout LayOut(GraphView view, std::int64_t g, std::span<const ComparedRun> kept)
{
    ViewLayout l;
    l.view = view;
    l.g = g;
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;

    // The views of the velocity count the elongations of the kept runs they draw, as the portrait does.
    double largestX = NonZero(Solution.xMax), largestV = 0;
    if (ShowsKeptRuns(view))
        largestX = std::max(largestX, LargestValueShown(view == GraphView::Elongation ? view : GraphView::Phase, kept));
    if (view == GraphView::Velocity || view == GraphView::Phase)
        largestV = NonZero(LargestValueShown(GraphView::Velocity, kept));
    l.longest = LongestTimeShown(view, kept);

    const TickScale elongationTicks = ComputeTickScale(largestX);
    l.elongationP = Stored(static_cast<long double>(Fit(g * vertical.HalfLength)) / elongationTicks.T);
    l.elongationRow = g * vertical.Origin;
    l.axisColumn = g * horizontal.Origin;
    l.last = std::clamp(Solution.StepCount, 0, MaxSteps);

    switch (view) {
    case GraphView::Elongation:
        l.largest = largestX;
        l.time = TimePlotLayoutOf(g, largestX, l.longest, OscillatorParameters.tMax);
        l.series = CurrentSamples();
        break;
    case GraphView::Velocity:
        l.largest = largestV;
        l.time = TimePlotLayoutOf(g, largestV, l.longest, OscillatorParameters.tMax);
        l.series = CurrentVelocities();
        break;
    case GraphView::Phase:
        l.xTicks = elongationTicks;
        l.vTicks = ComputeTickScale(largestV);
        l.phase = PhaseLayoutOf(g, l.xTicks, l.vTicks);
        l.phaseScreen = PhaseLayoutOf(1, l.xTicks, l.vTicks);
        l.qx = Stored(static_cast<long double>(l.phase.px) * l.xTicks.u);
        l.qv = Stored(static_cast<long double>(l.phase.pv) * l.vTicks.u);
        l.axisColumn = l.phase.cx;
        l.last = CurrentLastComputed();
        break;
    case GraphView::Energy: {
        const EnergySeries& energy = CurrentEnergy();
        l.largest = NonZero(energy.largest);
        l.time = EnergyPlotLayout(g, l.largest);
        l.series = energy.total;
        l.last = std::min<std::int64_t>(energy.steps, static_cast<std::int64_t>(energy.total.size()) - 1);
        break;
    }
    }
    return l;
}

// The last sample the view's current curve shows under the point budget, computed once per run, view
// and screen layout.
std::int64_t BudgetEnd(const ViewLayout& l)
{
    KeyBuilder key = CurrentRunKey();
    key.Add(static_cast<std::int64_t>(l.view));
    if (l.view == GraphView::Phase) {
        key.Add(std::int64_t{l.phaseScreen.cx}).Add(std::int64_t{l.phaseScreen.oy});
        key.Add(l.phaseScreen.px).Add(l.phaseScreen.pv);
    } else {
        key.Add(std::int64_t{l.time.screen.ox}).Add(std::int64_t{l.time.screen.oy});
        key.Add(std::int64_t{l.time.screen.length}).Add(l.time.screen.p);
    }
    key.Add(static_cast<std::int64_t>(l.last));

    struct Entry {
        Key key{};
        std::int64_t end = -1;
        bool valid = false;
    };
    static std::array<Entry, GraphViewCount> cache;
    Entry& entry = cache.at(static_cast<std::size_t>(l.view));
    if (!entry.valid || entry.key != key.Get()) {
        entry.key = key.Get();
        entry.end = l.view == GraphView::Phase
                        ? PhaseBudgetEnd(CurrentSamples(), CurrentVelocities(), l.last, l.phaseScreen)
                    : l.view == GraphView::Elongation ? CurveBudgetEnd(l.series, Solution.StepCount, l.time.screen)
                                                      : SeriesBudgetEnd(l.series, Solution.StepCount, l.time.screen);
        entry.valid = true;
    }
    return entry.end;
}

// The point of sample i on the view's current curve, or nothing where the curve does not reach it.
std::optional<CanvasPoint> PointOf(const ViewLayout& l, std::int32_t sample)
{
    if (sample < 0 || sample > l.last)
        return std::nullopt;
    if (l.view == GraphView::Phase) {
        if (sample > BudgetEnd(l))
            return std::nullopt;
        const auto s = static_cast<std::size_t>(sample);
        return PhasePoint(l.phase, CurrentSamples()[s], CurrentVelocities()[s]);
    }
    if (static_cast<std::size_t>(sample) >= l.series.size())
        return std::nullopt;
    const std::int64_t n = Solution.StepCount;
    if (n <= 0 && sample > 0)
        return std::nullopt;
    if (sample > BudgetEnd(l))
        return std::nullopt;
    const CurveLayout& layout = l.time.layout;
    // As the scan steps to it: ox + (length·i)/N, truncated toward zero.
    const std::int64_t length = layout.length;
    const std::int64_t column = n <= 0 ? layout.ox
                                       : layout.ox + (length < 0 ? -1 : 1) * (std::abs(length) * sample / n);
    const double value = l.series[static_cast<std::size_t>(sample)];
    if (l.view != GraphView::Elongation)
        return CanvasPoint{Fit(column), SeriesRow(layout, value)};
    return CanvasPoint{Fit(column), Fit(static_cast<std::int64_t>(layout.oy) -
                                        RoundToInt(Stored(static_cast<long double>(layout.p) * value)))};
}

// The kept runs a view draws, with the series it draws of each.
std::vector<KeptSeries> KeptSeriesOf(GraphView view, std::span<const ComparedRun> kept,
                                     std::vector<std::vector<std::int32_t>>& outlines)
{
    std::vector<KeptSeries> series;
    if (!ShowsKeptRuns(view))
        return series;
    outlines.reserve(kept.size());
    for (const ComparedRun& run : kept) {
        if (view == GraphView::Elongation) {
            series.push_back({&run, run.samples, run.outline});
            continue;
        }
        if (!HasVelocities(run))
            continue;
        std::span<const std::int32_t> outline = run.velocityOutline;
        if (outline.empty()) // a run made without its outline: outlined here
            outline = outlines.emplace_back(OutlineIndices(run.velocities));
        series.push_back({&run, run.velocities, outline});
    }
    return series;
}

// The time shown, where it is a usable span; else the whole time axis 0..longest.
AxisSpan TimeShown(const GraphShown& shown, double longest)
{
    if (shown.time && std::isfinite(shown.time->from) && std::isfinite(shown.time->to) &&
        shown.time->to > shown.time->from)
        return *shown.time;
    return {0, longest};
}

// The samples of a run that a time span needs: from the last one before its start to the first one
// after its end.
std::pair<std::int64_t, std::int64_t> SamplesWithin(const AxisSpan& time, std::int64_t n, std::int64_t last,
                                                    double tMax)
{
    if (n <= 0 || !(tMax > 0))
        return {0, std::min<std::int64_t>(last, 0)};
    const auto index = [&](long double t, bool up) {
        const long double at = t / tMax * n;
        const long double whole = up ? std::ceil(at) : std::floor(at);
        return static_cast<std::int64_t>(std::clamp<long double>(whole, 0.0L, static_cast<long double>(last)));
    };
    return {index(time.from, false), index(time.to, true)};
}

void DrawVelocity(Canvas& canvas, std::int64_t g, std::span<const ComparedRun> kept)
{
    const ViewLayout l = LayOut(GraphView::Velocity, g, kept);
    std::vector<std::vector<std::int32_t>> outlines;
    const std::vector<KeptSeries> series = KeptSeriesOf(GraphView::Velocity, kept, outlines);
    DrawTimeSeries(canvas, g, CurrentVelocities(), l.largest, series, "v", true);
}

void DrawPhase(Canvas& canvas, std::int64_t g, std::span<const ComparedRun> kept,
               const std::optional<AxisSpan>& time = std::nullopt)
{
    const ViewLayout l = LayOut(GraphView::Phase, g, kept);
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    std::vector<std::vector<std::int32_t>> outlines;
    const std::vector<KeptSeries> series = KeptSeriesOf(GraphView::Phase, kept, outlines);

    // The curves first, the current one last; each has its own budget of screen points.
    std::vector<std::vector<CanvasPoint>> curves;
    curves.reserve(series.size() + 1);
    // A part of the time shown: the samples within it, from the first one on.
    const auto points = [&](std::span<const double> x, std::span<const double> v, std::int64_t last, std::int64_t n,
                            double tMax) {
        if (!time)
            return PhasePoints(x, v, last, l.phase, g == 1 ? nullptr : &l.phaseScreen);
        last = std::min<std::int64_t>({last, static_cast<std::int64_t>(x.size()) - 1,
                                       static_cast<std::int64_t>(v.size()) - 1});
        auto [first, end] = SamplesWithin(*time, n, std::max<std::int64_t>(last, 0), tMax);
        // Within the span: the first sample at or after its start, the last at or before its end.
        const auto timeOf = [&](std::int64_t i) { return n <= 0 ? 0.0L : static_cast<long double>(tMax) * i / n; };
        if (timeOf(first) < time->from)
            ++first;
        if (timeOf(end) > time->to)
            --end;
        if (last < 0 || first > end)
            return std::vector<CanvasPoint>{};
        const auto from = static_cast<std::size_t>(first);
        return PhasePoints(x.subspan(from), v.subspan(from), end - first, l.phase, g == 1 ? nullptr : &l.phaseScreen);
    };
    for (const KeptSeries& s : series) {
        const ComparedRun& run = *s.run;
        const std::int64_t last = run.stepCount <= 0 ? 0 : run.lastComputed;
        curves.push_back(points(run.samples, run.velocities, last, run.stepCount, run.parameters.tMax));
    }
    curves.push_back(points(CurrentSamples(), CurrentVelocities(), l.last, Solution.StepCount,
                            OscillatorParameters.tMax));

    const std::int64_t cx = l.phase.cx, oy = l.phase.oy;
    const std::int64_t left = g * horizontal.InnerMin;
    // The axes cross in the middle of the plot, where neither zero is labelled.
    DrawPlotFrame(canvas, {.g = g,
                           .column = cx,
                           .row = oy,
                           .horizontalStart = left - 3 * g,
                           .verticalStart = g * vertical.OuterMax,
                           .horizontalLetter = "x",
                           .verticalLetter = "v",
                           .ticks = l.vTicks,
                           .q = l.qv,
                           .labelZero = false});

    // The elongation ticks on the horizontal axis, labelled centred below their marks; where the labels
    // would touch, only every k-th is labelled, counted from 0.
    const TickScale& ticks = l.xTicks;
    std::int64_t widest = 0;
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(2 * ticks.n + 1));
    for (std::int32_t j = -ticks.n; j <= ticks.n; ++j) {
        labels.push_back(ElongationLabel(j, ticks, DecimalSeparator));
        widest = std::max<std::int64_t>(widest, canvas.TextWidth(labels.back()));
    }
    std::int64_t stride = 1;
    while (stride < ticks.n && Stored(static_cast<long double>(stride) * l.qx) < static_cast<double>(widest + 4 * g))
        ++stride;
    for (std::int32_t j = -ticks.n; j <= ticks.n; ++j) {
        const std::int64_t column = cx + RoundToInt(Stored(static_cast<long double>(j) * l.qx));
        canvas.MoveTo(Fit(column), Fit(oy - 3 * g));
        canvas.LineTo(Fit(column), Fit(oy + 3 * g + 1));
        if (j == 0 || j % stride != 0)
            continue;
        const std::string& label = labels[static_cast<std::size_t>(j + ticks.n)];
        const std::int64_t w = canvas.TextWidth(label) / 2;
        const std::int64_t h = canvas.TextHeight(label) / 4;
        canvas.TextOut(Fit(column - w), Fit(oy + 3 * g + h), label);
    }

    for (std::size_t i = 0; i < series.size(); ++i) {
        SetKeptCurvePen(canvas, g, series[i].run->style);
        canvas.SetPenWidth(Fit(2 * g));
        if (!time || !curves[i].empty())
            canvas.Polyline(curves[i]);
    }
    if (!series.empty()) {
        canvas.SetPenColor(clBlack);
        canvas.SetPenDash({});
    }
    canvas.SetPenWidth(Fit(2 * g));
    if (!time || !curves.back().empty())
        canvas.Polyline(curves.back());

    if (!series.empty()) {
        const CanvasRect area{Fit(left), Fit(oy - g * vertical.HalfLength),
                              Fit(left + 2 * g * static_cast<std::int64_t>(horizontal.HalfLength)),
                              Fit(oy + g * vertical.HalfLength)};
        const std::vector<std::span<const CanvasPoint>> spans(curves.begin(), curves.end());
        DrawLegendBox(canvas, g, RunLegendEntries(series), area, spans);
    }
}

// The energy view's legend: the three energies in the kept curves' first styles and the total solid,
// and a line saying that kept runs are not drawn where some are kept.
std::vector<LegendEntry> EnergyLegendEntries(const ViewTexts& texts, bool keptGiven)
{
    std::vector<LegendEntry> entries;
    const std::string* words[3] = {&texts.kinetic, &texts.spring, &texts.friction};
    for (std::int32_t i = 0; i < 3; ++i) {
        const CurveStyle& style = KeptCurveStyle(i);
        entries.push_back({*words[i], style.color, style.dash, true});
    }
    entries.push_back({texts.total, clBlack, {}, true});
    if (keptGiven)
        entries.push_back({texts.currentOnly, clBlack, {}, false});
    return entries;
}

void DrawEnergy(Canvas& canvas, std::int64_t g, const ViewTexts& texts, bool keptGiven)
{
    const ViewLayout l = LayOut(GraphView::Energy, g, {});
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    const EnergySeries& energy = CurrentEnergy();
    const CurveLayout* screen = g == 1 ? nullptr : &l.time.screen;

    // Kinetic, spring and friction in the first three kept curves' styles, the total black and solid
    // over them.
    // One pass over the four series.
    std::array<std::vector<CanvasPoint>, 4> curves = SeriesPoints<4>(
        {energy.kinetic, energy.spring, energy.friction, energy.total}, Solution.StepCount, l.time.layout, screen);

    const std::int64_t ox = l.time.layout.ox, bottom = l.time.layout.oy;
    DrawPlotFrame(canvas, {.g = g,
                           .column = ox,
                           .row = bottom,
                           .horizontalStart = ox - 3 * g,
                           .verticalStart = bottom + 3 * g,
                           .horizontalLetter = "t",
                           .verticalLetter = "E",
                           .ticks = l.time.ticks,
                           .q = l.time.q,
                           .fromZero = true});
    DrawTimeTicks(canvas, g, bottom, l.longest);

    for (std::int32_t i = 0; i < 3; ++i) {
        SetKeptCurvePen(canvas, g, i);
        canvas.SetPenWidth(Fit(2 * g));
        canvas.Polyline(curves[static_cast<std::size_t>(i)]);
    }
    canvas.SetPenColor(clBlack);
    canvas.SetPenDash({});
    canvas.SetPenWidth(Fit(2 * g));
    canvas.Polyline(curves.back());

    const std::vector<LegendEntry> entries = EnergyLegendEntries(texts, keptGiven);
    // The area ends a little above the time axis: energies that have died away lie along it, and a box
    // standing just over them hides nothing.
    const CanvasRect area{Fit(ox), Fit(bottom - 2 * g * static_cast<std::int64_t>(vertical.HalfLength)),
                          Fit(g * horizontal.InnerMax), Fit(bottom - 6 * g)};
    const std::vector<std::span<const CanvasPoint>> spans(curves.begin(), curves.end());
    DrawLegendBox(canvas, g, entries, area, spans);
}

// ---- A part of the run shown -----------------------------------------------------------------------

// How a plot over time maps a part of its time: the time t in column ox + length·(t - from)/(to - from),
// a value s in row oy - p·s, both unrounded until the curve is cut at the plot's edges.
struct SpanLayout {
    double ox = 0;
    double length = 0;
    double oy = 0;
    double p = 0;
    double from = 0;
    double to = 1;
    long double scale = 1; // columns a second: length / (to - from)
};

// The plot's data area, in canvas units.
struct PlotBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct ZoomedPlot {
    GraphView view = GraphView::Elongation;
    std::int64_t g = 1;
    double longest = 0;
    AxisSpan time;
    TimePlotLayout plot;
    SpanLayout span;
    PlotBox box;
    std::span<const double> series; // the current run's curve
    std::int64_t last = 0;          // its last sample drawn
};

// The part shown laid out over the view's whole layout. Raises GraphError where a scale or a layout value
// is out of range.
ZoomedPlot ZoomedLayOut(const GraphShown& shown, const ViewLayout& whole)
{
    ZoomedPlot z;
    z.view = whole.view;
    const std::int64_t g = z.g = whole.g;
    z.longest = whole.longest;
    z.series = whole.series;
    z.last = whole.last;
    double largest = whole.largest;
    if (shown.values && std::isfinite(shown.values->from) && std::isfinite(shown.values->to))
        largest = NonZero(std::max(std::fabs(shown.values->from), std::fabs(shown.values->to)));
    z.time = TimeShown(shown, z.longest);
    if (z.view == GraphView::Phase)
        return z;
    z.plot = z.view == GraphView::Energy ? EnergyPlotLayout(g, largest)
                                         : TimePlotLayoutOf(g, largest, z.longest, OscillatorParameters.tMax);
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    z.span = {static_cast<double>(z.plot.layout.ox),
              static_cast<double>(g * horizontal.Length),
              static_cast<double>(z.plot.layout.oy),
              z.plot.layout.p,
              z.time.from,
              z.time.to,
              static_cast<double>(g * horizontal.Length) / (static_cast<long double>(z.time.to) - z.time.from)};
    const double half = static_cast<double>(g * vertical.HalfLength);
    z.box = {z.span.ox, z.view == GraphView::Energy ? z.span.oy - 2 * half : z.span.oy - half,
             z.span.ox + z.span.length, z.view == GraphView::Energy ? z.span.oy : z.span.oy + half};
    return z;
}

// The time between two samples of a run of time span tMax in n steps (0 where it has none).
long double SampleStep(std::int64_t n, double tMax) { return n <= 0 ? 0.0L : static_cast<long double>(tMax) / n; }

// The unrounded place of sample i of a run whose samples lie `step` apart. No division per sample and the
// column in double arithmetic: the scan of a part passes over every sample of the run within it, and at
// the deepest zoom (a millionth of the time) the column is still good to 1e-6 of a pixel.
[[gnu::always_inline]] inline std::pair<double, double> SpanPlace(const SpanLayout& l, std::int64_t i, long double step,
                                                                  double value)
{
    const double t = static_cast<double>(step) * static_cast<double>(i);
    const double column = l.ox + static_cast<double>(l.scale) * (t - l.from);
    return {column, l.oy - l.p * value};
}

// std::floor and std::round of a finite value, limited to +-2e9, without a call into the maths library
// for each of the samples a part's scan passes over.
[[gnu::always_inline]] inline std::int32_t FloorToPixel(double x)
{
    const double limited = std::clamp(x, -2e9, 2e9);
    const auto whole = static_cast<std::int32_t>(limited); // toward zero
    return whole - (static_cast<double>(whole) > limited ? 1 : 0);
}
[[gnu::always_inline]] inline std::int32_t RoundToPixel(double x)
{
    const double limited = std::clamp(x, -2e9, 2e9);
    const auto whole = static_cast<std::int32_t>(limited);    // toward zero
    const double rest = limited - whole;                      // exact
    return whole + (rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0); // halves away from zero
}

CanvasPoint Rounded(double x, double y)
{
    if (!(std::fabs(x) < 2147483647.0 && std::fabs(y) < 2147483647.0))
        FailDrawing("coordinate out of range");
    return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

// Cuts the segment to the box (Liang-Barsky); false where none of it lies inside.
bool ClipSegment(std::pair<double, double>& a, std::pair<double, double>& b, const PlotBox& box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.first - a.first, dy = b.second - a.second;
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.first - box.left) || !edge(dx, box.right - a.first) || !edge(-dy, a.second - box.top) ||
        !edge(dy, box.bottom - a.second))
        return false;
    const std::pair<double, double> start{a.first + t0 * dx, a.second + t0 * dy};
    b = {a.first + t1 * dx, a.second + t1 * dy};
    a = start;
    return true;
}

// The places of one pixel column of a part's curve, reduced to what the column shows: the first and
// the last, and the highest and the lowest between them, in the order the curve passes them. A run of
// a million samples over a few hundred columns becomes a line of at most four points a column.
class ColumnExtremes {
public:
    void Add(std::int32_t x, const std::pair<double, double>& place, std::vector<std::pair<double, double>>& places)
    {
        if (count_ > 0 && x != x_)
            Flush(places);
        x_ = x;
        const std::size_t k = count_++;
        if (k == 0) {
            first_ = high_ = low_ = last_ = place;
            highAt_ = lowAt_ = 0;
            return;
        }
        last_ = place;
        if (place.second < high_.second) { // rows grow downwards
            high_ = place;
            highAt_ = k;
        }
        if (place.second > low_.second) {
            low_ = place;
            lowAt_ = k;
        }
    }
    void Flush(std::vector<std::pair<double, double>>& places)
    {
        if (count_ == 0)
            return;
        const std::size_t lastAt = count_ - 1;
        places.push_back(first_);
        const bool highFirst = highAt_ <= lowAt_;
        const std::pair<std::size_t, const std::pair<double, double>*> between[2] = {
            {highFirst ? highAt_ : lowAt_, highFirst ? &high_ : &low_},
            {highFirst ? lowAt_ : highAt_, highFirst ? &low_ : &high_}};
        for (const auto& [at, place] : between)
            if (at != 0 && at != lastAt)
                places.push_back(*place);
        if (lastAt != 0)
            places.push_back(last_);
        count_ = 0;
    }

private:
    std::int32_t x_ = 0;
    std::size_t count_ = 0;
    std::pair<double, double> first_, high_, low_, last_;
    std::size_t highAt_ = 0, lowAt_ = 0;
};

// The curve of a run's samples within the part shown (up to sample last), cut at the plot's edges: the pieces
// that lie inside it. Consecutive samples on one pixel are merged, and the pieces keep to the screen's
// budget of MaxCurvePoints points (counted on the screen's pixels, the canvas's divided by g).
std::vector<std::vector<CanvasPoint>> SpanCurve(std::span<const double> samples, std::int64_t n, std::int64_t last,
                                                double tMax, const ZoomedPlot& z)
{
    std::vector<std::vector<CanvasPoint>> pieces;
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(samples.size()) - 1);
    if (last < 0)
        return pieces;
    const auto [first, end] = SamplesWithin(z.time, n, last, tMax);
    std::vector<std::pair<double, double>> places;
    places.reserve(static_cast<std::size_t>(std::min<std::int64_t>(end - first + 1, 4 * MaxCurvePoints)));
    CanvasPoint previous{}, screenPrevious{};
    std::size_t screenPoints = 0;
    const double g = static_cast<double>(z.g);
    const long double step = SampleStep(n, tMax);
    ColumnExtremes column;
    bool any = false;
    for (std::int64_t i = first; i <= end; ++i) {
        const std::pair<double, double> place = SpanPlace(z.span, i, step, samples[static_cast<std::size_t>(i)]);
        if (!std::isfinite(place.first) || !std::isfinite(place.second))
            FailDrawing("floating-point overflow");
        // Far outside the plot the pixels need not be told apart: the cut keeps the direction.
        const CanvasPoint pixel{FloorToPixel(place.first), RoundToPixel(place.second)};
        if (any && pixel == previous)
            continue;
        column.Add(pixel.X, place, places);
        previous = pixel;
        any = true;
        // At scale 1 the screen's pixel is the canvas's.
        const CanvasPoint screen =
            z.g == 1 ? pixel
                     : CanvasPoint{static_cast<std::int32_t>(std::clamp(std::floor(place.first / g), -2e9, 2e9)),
                                   static_cast<std::int32_t>(std::clamp(std::round(place.second / g), -2e9, 2e9))};
        if (screenPoints > 0 && screen == screenPrevious)
            continue;
        screenPrevious = screen;
        if (++screenPoints == MaxCurvePoints)
            break;
    }
    column.Flush(places);
    if (places.size() == 1) {
        if (z.box.Holds(places[0].first, places[0].second))
            pieces.push_back({Rounded(places[0].first, places[0].second)});
        return pieces;
    }
    bool open = false;
    for (std::size_t k = 1; k < places.size(); ++k) {
        std::pair<double, double> a = places[k - 1], b = places[k];
        const bool startInside = z.box.Holds(a.first, a.second);
        if (!ClipSegment(a, b, z.box)) {
            open = false;
            continue;
        }
        if (!open || !startInside) {
            pieces.emplace_back().push_back(Rounded(a.first, a.second));
            open = true;
        }
        const CanvasPoint point = Rounded(b.first, b.second);
        if (point != pieces.back().back())
            pieces.back().push_back(point);
        if (!z.box.Holds(places[k].first, places[k].second))
            open = false;
    }
    return pieces;
}

void DrawPieces(Canvas& canvas, const std::vector<std::vector<CanvasPoint>>& pieces,
                std::vector<std::span<const CanvasPoint>>& all)
{
    for (const std::vector<CanvasPoint>& piece : pieces) {
        canvas.Polyline(piece);
        all.push_back(piece);
    }
}

// A plot over time of the part shown: the whole drawing's frame, the time ticks of the part, each curve
// cut at the plot's edges, the legend over them.
void DrawZoomedTime(Canvas& canvas, const ZoomedPlot& z, const ViewTexts& texts, std::span<const ComparedRun> kept)
{
    const std::int64_t g = z.g;
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    const bool energy = z.view == GraphView::Energy;
    const std::int64_t ox = z.plot.layout.ox, oy = z.plot.layout.oy;

    // Every curve's pieces are made before anything is drawn, as the whole drawing makes its points.
    std::vector<std::vector<std::int32_t>> outlines;
    const std::vector<KeptSeries> series = energy ? std::vector<KeptSeries>{} : KeptSeriesOf(z.view, kept, outlines);
    std::vector<std::vector<std::vector<CanvasPoint>>> keptPieces;
    for (const KeptSeries& s : series)
        keptPieces.push_back(SpanCurve(s.samples, s.run->stepCount, std::max(s.run->stepCount, 0),
                                       s.run->parameters.tMax, z));
    std::vector<std::vector<std::vector<CanvasPoint>>> energyPieces;
    if (energy) {
        const EnergySeries& e = CurrentEnergy();
        for (const std::span<const double> part :
             {std::span<const double>(e.kinetic), std::span<const double>(e.spring),
              std::span<const double>(e.friction)})
            energyPieces.push_back(SpanCurve(part, Solution.StepCount, z.last, OscillatorParameters.tMax, z));
    }
    const std::vector<std::vector<CanvasPoint>> current = SpanCurve(z.series, Solution.StepCount, z.last,
                                                                    OscillatorParameters.tMax, z);

    DrawPlotFrame(canvas, {.g = g,
                           .column = ox,
                           .row = oy,
                           .horizontalStart = ox - 3 * g,
                           .verticalStart = energy ? oy + 3 * g : g * vertical.OuterMax,
                           .horizontalLetter = "t",
                           .verticalLetter = energy                          ? "E"
                                             : z.view == GraphView::Velocity ? "v"
                                                                             : "x",
                           .ticks = z.plot.ticks,
                           .q = z.plot.q,
                           .fromZero = energy});
    DrawSpanTimeTicks(canvas, g, oy, z.time.from, z.time.to);

    std::vector<std::span<const CanvasPoint>> all;
    for (std::size_t i = 0; i < keptPieces.size(); ++i) {
        SetKeptCurvePen(canvas, g, series[i].run->style);
        canvas.SetPenWidth(Fit(2 * g));
        DrawPieces(canvas, keptPieces[i], all);
    }
    for (std::size_t i = 0; i < energyPieces.size(); ++i) {
        SetKeptCurvePen(canvas, g, static_cast<std::int32_t>(i));
        canvas.SetPenWidth(Fit(2 * g));
        DrawPieces(canvas, energyPieces[i], all);
    }
    if (!keptPieces.empty() || energy) {
        canvas.SetPenColor(clBlack);
        canvas.SetPenDash({});
    }
    canvas.SetPenWidth(Fit(2 * g));
    DrawPieces(canvas, current, all);

    if (energy) {
        const std::vector<LegendEntry> entries = EnergyLegendEntries(texts, !kept.empty());
        const CanvasRect area{Fit(ox), Fit(oy - 2 * g * static_cast<std::int64_t>(vertical.HalfLength)),
                              Fit(g * horizontal.InnerMax), Fit(oy - 6 * g)};
        DrawLegendBox(canvas, g, entries, area, all);
    } else if (!series.empty()) {
        const CanvasRect area{Fit(ox), Fit(oy - g * vertical.HalfLength), Fit(g * horizontal.InnerMax),
                              Fit(oy + g * vertical.HalfLength)};
        DrawLegendBox(canvas, g, RunLegendEntries(series), area, all);
    }
}

// The point of sample i on the current curve of the part shown, or nothing where it lies outside the plot.
std::optional<CanvasPoint> ZoomedPointOf(const ZoomedPlot& z, const ViewLayout& whole, std::int32_t sample)
{
    if (sample < 0 || sample > z.last)
        return std::nullopt;
    const std::int64_t n = Solution.StepCount;
    const double tMax = OscillatorParameters.tMax;
    if (z.view == GraphView::Phase) {
        const auto [first, end] = SamplesWithin(z.time, n, z.last, tMax);
        const long double t = n <= 0 ? 0.0L : static_cast<long double>(tMax) * sample / n;
        if (t < z.time.from || t > z.time.to || sample < first || sample > end)
            return std::nullopt;
        return PointOf(whole, sample);
    }
    if (static_cast<std::size_t>(sample) >= z.series.size() || (n <= 0 && sample > 0))
        return std::nullopt;
    const auto [x, y] = SpanPlace(z.span, sample, SampleStep(n, tMax), z.series[static_cast<std::size_t>(sample)]);
    if (!z.box.Holds(x, y))
        return std::nullopt;
    return Rounded(x, y);
}

} // namespace

void DrawView(Canvas& canvas, double scale, const GraphShown& shown, std::span<const ComparedRun> kept) noexcept
{
    const GraphView view = Known(shown.view);
    if (shown.Zoomed()) {
        DrawWithCursors([&] {
            const std::int64_t g = RoundToInt(scale);
            if (view == GraphView::Elongation && Solution.xMax == 0)
                Solution.xMax = TinyScale; // as DrawGraph replaces it
            if (view == GraphView::Phase) {
                const AxisSpan time = TimeShown(shown, -1); // an unusable span: 0..-1
                DrawPhase(canvas, g, kept, time.to > time.from ? std::optional(time) : std::nullopt);
                return;
            }
            DrawZoomedTime(canvas, ZoomedLayOut(shown, LayOut(view, g, kept)), shown.texts, kept);
        });
        return;
    }
    if (view == GraphView::Elongation) {
        DrawGraph(canvas, scale, kept);
        return;
    }
    DrawWithCursors([&] {
        const std::int64_t g = RoundToInt(scale);
        switch (view) {
        case GraphView::Velocity: DrawVelocity(canvas, g, kept); break;
        case GraphView::Phase: DrawPhase(canvas, g, kept); break;
        case GraphView::Energy: DrawEnergy(canvas, g, shown.texts, !kept.empty()); break;
        case GraphView::Elongation: break;
        }
    });
}

std::optional<CanvasPoint> ViewPointOf(const GraphShown& shown, std::int32_t sample, double scale,
                                       std::span<const ComparedRun> kept)
{
    try {
        const std::int64_t g = RoundToInt(scale);
        const ViewLayout whole = LayOut(Known(shown.view), g, kept);
        if (shown.Zoomed())
            return ZoomedPointOf(ZoomedLayOut(shown, whole), whole, sample);
        return PointOf(whole, sample);
    } catch (...) {
        return std::nullopt; // a layout that fails draws no curve
    }
}

namespace {

constexpr CanvasColor MarkerColor{220, 30, 30};
constexpr CanvasColor MassColor{70, 110, 170};

void DrawMarks(Canvas& canvas, const ViewLayout& l, std::int32_t sample, const GraphShown& shown)
{
    const std::int64_t g = l.g;
    const std::optional<CanvasPoint> marker = shown.Zoomed() ? ZoomedPointOf(ZoomedLayOut(shown, l), l, sample)
                                                             : PointOf(l, sample);

    canvas.SetPenColor(clBlack);
    canvas.SetPenDash({});
    canvas.SetPenWidth(Fit(g));

    // The mass: a block on a zig-zag spring hanging from a bar just above the data range, its centre on
    // the row the elongation has in the x(t) view.
    const std::span<const double> x = CurrentSamples();
    if (sample >= 0 && static_cast<std::size_t>(sample) < x.size()) {
        const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
        // Clear of the axis's letter, which ends about 25g right of the axis.
        const std::int64_t column = l.axisColumn + 36 * g;
        const std::int64_t anchor = g * vertical.InnerMin - 8 * g;
        const std::int64_t centre = l.elongationRow - RoundToInt(Stored(static_cast<long double>(l.elongationP) *
                                                                        x[static_cast<std::size_t>(sample)]));
        const std::int64_t blockTop = centre - 6 * g;

        canvas.SetBrushColor(clBlack);
        const CanvasPoint bar[4] = {{Fit(column - 7 * g), Fit(anchor - 3 * g)},
                                    {Fit(column + 7 * g), Fit(anchor - 3 * g)},
                                    {Fit(column + 7 * g), Fit(anchor)},
                                    {Fit(column - 7 * g), Fit(anchor)}};
        canvas.Polygon(bar);

        // Straight ends of 3g, eight slanted strokes between them.
        constexpr std::int64_t Strokes = 8;
        std::array<CanvasPoint, Strokes + 3> spring;
        const std::int64_t from = anchor + 3 * g, to = blockTop - 3 * g;
        spring[0] = {Fit(column), Fit(anchor)};
        spring[1] = {Fit(column), Fit(from)};
        for (std::int64_t k = 1; k < Strokes; ++k)
            spring[static_cast<std::size_t>(k + 1)] = {Fit(column + (k % 2 ? 5 : -5) * g),
                                                       Fit(from + (to - from) * k / Strokes)};
        spring[Strokes + 1] = {Fit(column), Fit(to)};
        spring[Strokes + 2] = {Fit(column), Fit(blockTop)};
        canvas.Polyline(spring);

        canvas.SetBrushColor(MassColor);
        const CanvasPoint block[4] = {{Fit(column - 8 * g), Fit(blockTop)},
                                      {Fit(column + 8 * g), Fit(blockTop)},
                                      {Fit(column + 8 * g), Fit(centre + 6 * g)},
                                      {Fit(column - 8 * g), Fit(centre + 6 * g)}};
        canvas.Polygon(block);
    }

    // The marker over everything: a red disc of radius 4g outlined in black.
    if (marker) {
        static const auto unit = [] {
            std::array<std::pair<double, double>, 16> points{};
            for (std::size_t k = 0; k < points.size(); ++k) {
                const double angle = 2 * 3.14159265358979323846 * static_cast<double>(k) / points.size();
                points[k] = {std::cos(angle), std::sin(angle)};
            }
            return points;
        }();
        std::array<CanvasPoint, 16> disc;
        for (std::size_t k = 0; k < disc.size(); ++k)
            disc[k] = {Fit(marker->X + RoundToInt(4.0 * static_cast<double>(g) * unit[k].first)),
                       Fit(marker->Y + RoundToInt(4.0 * static_cast<double>(g) * unit[k].second))};
        canvas.SetBrushColor(MarkerColor);
        canvas.Polygon(disc);
    }
}

} // namespace

void DrawPlaybackMarks(Canvas& canvas, double scale, const GraphShown& shown, std::int32_t sample,
                       std::span<const ComparedRun> kept) noexcept
{
    const std::int64_t g = RoundToInt(scale);
    try {
        DrawMarks(canvas, LayOut(Known(shown.view), g, kept), sample, shown);
    } catch (...) {
        // The marks are a moving picture over a finished one: a mark that cannot be placed is left out.
    }
    try {
        // As DrawView leaves the canvas: a black solid pen of 2g, a white brush.
        canvas.SetPenColor(clBlack);
        canvas.SetPenDash({});
        canvas.SetPenWidth(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            2 * g, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
        canvas.SetBrushColor(clWhite);
    } catch (...) {
    }
}

} // namespace pendrava
