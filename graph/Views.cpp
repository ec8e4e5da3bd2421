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

bool HasVelocities(const ComparedRun& run)
{
    return !run.velocities.empty() && run.velocities.size() == run.samples.size();
}

// Everything a view's picture is laid out by, computed without reading the samples beyond the scales.
struct ViewLayout {
    GraphView view = GraphView::Elongation;
    std::int64_t g = 1;
    double longest = 0; // the time axis's span
    double largest = 0; // the largest magnitude the vertical axis covers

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
    const bool withKept = ShowsKeptRuns(view);

    double largestX = NonZero(Solution.xMax), largestV = 0;
    l.longest = OscillatorParameters.tMax;
    if (withKept) {
        for (const ComparedRun& run : kept) {
            if (view != GraphView::Elongation && !HasVelocities(run))
                continue; // not drawn in the views of the velocity
            largestX = std::max(largestX, run.xMax);
            largestV = std::max(largestV, run.vMax);
            l.longest = std::max(l.longest, run.parameters.tMax);
        }
    }
    if (view == GraphView::Velocity || view == GraphView::Phase)
        largestV = NonZero(std::max(largestV, CurrentLargestVelocity()));

    const TickScale elongationTicks = ComputeTickScale(largestX);
    l.elongationP = Stored(static_cast<long double>(Fit(g * vertical.HalfLength)) / elongationTicks.T);
    l.elongationRow = g * vertical.Origin;
    l.axisColumn = g * horizontal.Origin;
    l.last = std::clamp(Solution.StepCount, 0, MaxSteps);

    switch (view) {
    case GraphView::Elongation:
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
        l.time = EnergyPlotLayout(g, NonZero(energy.largest));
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

void DrawVelocity(Canvas& canvas, std::int64_t g, std::span<const ComparedRun> kept)
{
    const ViewLayout l = LayOut(GraphView::Velocity, g, kept);
    std::vector<std::vector<std::int32_t>> outlines;
    const std::vector<KeptSeries> series = KeptSeriesOf(GraphView::Velocity, kept, outlines);
    DrawTimeSeries(canvas, g, CurrentVelocities(), l.largest, series, "v", true);
}

void DrawPhase(Canvas& canvas, std::int64_t g, std::span<const ComparedRun> kept)
{
    const ViewLayout l = LayOut(GraphView::Phase, g, kept);
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    const PlotAxisGeometry& vertical = PlotGeometry.Vertical;
    std::vector<std::vector<std::int32_t>> outlines;
    const std::vector<KeptSeries> series = KeptSeriesOf(GraphView::Phase, kept, outlines);

    // The curves first, the current one last; each has its own budget of screen points.
    std::vector<std::vector<CanvasPoint>> curves;
    curves.reserve(series.size() + 1);
    for (const KeptSeries& s : series) {
        const ComparedRun& run = *s.run;
        const std::int64_t last = run.stepCount <= 0 ? 0 : run.lastComputed;
        curves.push_back(PhasePoints(run.samples, run.velocities, last, l.phase, g == 1 ? nullptr : &l.phaseScreen));
    }
    curves.push_back(PhasePoints(CurrentSamples(), CurrentVelocities(), l.last, l.phase,
                                 g == 1 ? nullptr : &l.phaseScreen));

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
        canvas.Polyline(curves[i]);
    }
    if (!series.empty()) {
        canvas.SetPenColor(clBlack);
        canvas.SetPenDash({});
    }
    canvas.SetPenWidth(Fit(2 * g));
    canvas.Polyline(curves.back());

    if (!series.empty()) {
        const CanvasRect area{Fit(left), Fit(oy - g * vertical.HalfLength),
                              Fit(left + 2 * g * static_cast<std::int64_t>(horizontal.HalfLength)),
                              Fit(oy + g * vertical.HalfLength)};
        const std::vector<std::span<const CanvasPoint>> spans(curves.begin(), curves.end());
        DrawLegendBox(canvas, g, RunLegendEntries(series), area, spans);
    }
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

    std::vector<LegendEntry> entries;
    const std::string* words[3] = {&texts.kinetic, &texts.spring, &texts.friction};
    for (std::int32_t i = 0; i < 3; ++i) {
        const CurveStyle& style = KeptCurveStyle(i);
        entries.push_back({*words[i], style.color, style.dash, true});
    }
    entries.push_back({texts.total, clBlack, {}, true});
    if (keptGiven)
        entries.push_back({texts.currentOnly, clBlack, {}, false});
    // The area ends a little above the time axis: energies that have died away lie along it, and a box
    // standing just over them hides nothing.
    const CanvasRect area{Fit(ox), Fit(bottom - 2 * g * static_cast<std::int64_t>(vertical.HalfLength)),
                          Fit(g * horizontal.InnerMax), Fit(bottom - 6 * g)};
    const std::vector<std::span<const CanvasPoint>> spans(curves.begin(), curves.end());
    DrawLegendBox(canvas, g, entries, area, spans);
}

} // namespace

void DrawView(Canvas& canvas, double scale, const GraphShown& shown, std::span<const ComparedRun> kept) noexcept
{
    const GraphView view = Known(shown.view);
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
        return PointOf(LayOut(Known(shown.view), RoundToInt(scale), kept), sample);
    } catch (...) {
        return std::nullopt; // a layout that fails draws no curve
    }
}

namespace {

constexpr CanvasColor MarkerColor{220, 30, 30};
constexpr CanvasColor MassColor{70, 110, 170};

void DrawMarks(Canvas& canvas, const ViewLayout& l, std::int32_t sample)
{
    const std::int64_t g = l.g;
    const std::optional<CanvasPoint> marker = PointOf(l, sample);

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
        DrawMarks(canvas, LayOut(Known(shown.view), g, kept), sample);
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
