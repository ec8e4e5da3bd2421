/*
 * Turns a plot column into a time, the time into a sample and the sample into text, and finds the
 * turns and sign changes of a series. ReadoutAxisOf builds the axis that TimeAtColumn and
 * ColumnOfTime convert along in opposite directions, and NearestSample gives the index that
 * ReadoutText formats. FindFeatures yields the ordered list NextFeature searches, and FeatureText
 * puts a name before the same text. An axis copies its numbers from the global PlotGeometry, so it
 * has to be built again after a resize. A ReadoutRun only refers to its series and must not
 * outlive them. Where a value is lacking, the text is empty, not partial.
 */
#include "graph/Readout.h"

#include "graph/PlotGeometry.h"
#include "platform/NumberFormat.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace pendrava {

namespace {

// NaN fails both comparisons and gives 0, as zero does; FindFeatures therefore stops at non-finite
// samples before it asks for a sign.
int SignOf(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

std::string TimeText(double t, double dt, char separator)
{
    const char* pattern = dt >= 0.01 ? "0.00" : (dt >= 0.001 ? "#0.000" : "#0.0000");
    return "t = " + FormatFloat(pattern, t, separator) + " s";
}

// Does not check i: the caller must have tested it with Within on the same series.
std::string Value(std::span<const double> series, std::int32_t i, char separator)
{
    return ReadoutNumber(series[static_cast<std::size_t>(i)], separator);
}

bool Within(std::span<const double> series, std::int32_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < series.size();
}

// The quantities of a view at sample i, without the time.
std::string Quantities(GraphView view, const ReadoutWords& words, const ReadoutRun& run, std::int32_t i, char separator)
{
    const bool hasX = Within(run.x, i), hasV = Within(run.v, i);
    switch (view) {
    case GraphView::Elongation: return hasX ? "x = " + Value(run.x, i, separator) + " m" : std::string();
    case GraphView::Velocity: return hasV ? "v = " + Value(run.v, i, separator) + " m/s" : std::string();
    case GraphView::Phase:
        return hasX && hasV ? "x = " + Value(run.x, i, separator) + " m, v = " + Value(run.v, i, separator) + " m/s"
                            : std::string();
    case GraphView::Energy: {
        const EnergySeries* e = run.energy;
        // The null test has to come first. One series too short for i empties the whole text, so
        // the four energies appear together or not at all.
        if (!e || !Within(e->total, i) || !Within(e->kinetic, i) || !Within(e->spring, i) || !Within(e->friction, i))
            return {};
        const ViewTexts& w = words.energies;
        return w.kinetic + " = " + Value(e->kinetic, i, separator) + " J, " + w.spring + " = " +
               Value(e->spring, i, separator) + " J, " + w.friction + " = " + Value(e->friction, i, separator) +
               " J, " + w.total + " = " + Value(e->total, i, separator) + " J";
    }
    }
    return {};
}

} // namespace

ReadoutAxis ReadoutAxisOf(GraphView view, std::span<const ComparedRun> kept, std::optional<AxisSpan> timeShown)
{
    double longest = LongestTimeShown(view, kept);
    double from = 0;
    // A part that is not finite, starts before 0 or has no length is ignored, and the axis then
    // runs from 0 to the longest time.
    if (timeShown && std::isfinite(timeShown->from) && std::isfinite(timeShown->to) && timeShown->from >= 0 &&
        timeShown->from < timeShown->to) {
        from = timeShown->from;
        longest = timeShown->to;
    }
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    if (view == GraphView::Phase) // the portrait's data range starts left of its vertical axis
        return {horizontal.Origin - horizontal.HalfLength, 2 * horizontal.HalfLength, longest, from};
    return {horizontal.Origin, horizontal.Length, longest, from};
}

double TimeAtColumn(const ReadoutAxis& axis, double column)
{
    const double length = axis.span - axis.from;
    // Written as !(length > 0) so that a NaN span is caught too. With origin 64, length 522 and
    // times 0 to 20, column 325 gives 261 / 522 * 20 = 10 s.
    if (axis.length <= 0 || !(length > 0) || !std::isfinite(column))
        return axis.from;
    const double t = axis.from + (column - axis.origin) / axis.length * length;
    return std::clamp(t, axis.from, axis.span);
}

std::int32_t ColumnOfTime(const ReadoutAxis& axis, double t)
{
    const double length = axis.span - axis.from;
    if (!(length > 0) || !std::isfinite(t))
        return axis.origin;
    // The fraction is limited before it is scaled, so a time far outside the axis lands on one of
    // its ends and cannot overflow the rounding.
    return axis.origin + RoundToInt(std::clamp((t - axis.from) / length, 0.0, 1.0) * axis.length);
}

double ColumnDuration(const ReadoutAxis& axis) { return axis.length > 0 ? (axis.span - axis.from) / axis.length : 0.0; }

std::int32_t NearestSample(double t, double dt, std::int32_t last)
{
    if (last < 0 || !(dt > 0))
        return -1;
    const double steps = std::floor(t / dt + 0.5);
    // Also takes a NaN time, which ends up at sample 0 like a negative one.
    if (!(steps > 0))
        return 0;
    // Compared as double before the cast, since a huge t / dt would not fit 32 bits.
    return steps >= last ? last : static_cast<std::int32_t>(steps);
}

std::vector<RunFeature> FindFeatures(std::span<const double> series, std::int32_t last)
{
    std::vector<RunFeature> features;
    // Signed 64-bit arithmetic makes an empty series give -1; an unsigned size would wrap around.
    // The result is at most last, so it fits 32 bits again.
    const std::int32_t end = std::min<std::int64_t>(last, static_cast<std::int64_t>(series.size()) - 1);
    if (end < 0 || !std::isfinite(series[0]))
        return features;
    std::int32_t counts[3] = {0, 0, 0};
    // Numbers are given in the order of finding and stay ascending after the sort, because samples
    // of one kind never go backwards. Two crossings can share a sample: 3, -0.1, 3 puts both on
    // sample 1, and the stable sort keeps 1 before 2. The kind's value is the index into counts.
    const auto add = [&](FeatureKind kind, std::int32_t sample) {
        features.push_back({kind, sample, ++counts[static_cast<int>(kind)]});
    };
    int direction = 0;            // of the last step that moved
    std::int32_t flatStart = 0;   // the first sample of the level the series is on
    int sign = SignOf(series[0]); // the last sign other than zero
    std::int32_t signed_ = 0;     // the sample that had it
    std::int32_t firstZero = -1;  // the first zero after it
    for (std::int32_t i = 1; i <= end; ++i) {
        const double now = series[static_cast<std::size_t>(i)], before = series[static_cast<std::size_t>(i) - 1];
        if (!std::isfinite(now))
            break;
        const int s = SignOf(now);
        if (s == 0) {
            if (firstZero < 0)
                firstZero = i;
        } else {
            // A series that starts at zero has no sign yet, so its first nonzero sample sets one
            // without counting as a crossing.
            if (sign != 0 && s != sign) {
                std::int32_t at = firstZero;
                if (at < 0) {
                    // Without a zero in between, signed_ is the sample just before i. For 0.3 then
                    // -0.1 the later one is nearer and is taken; the strict comparison leaves a
                    // tie to the earlier.
                    const double a = std::fabs(series[static_cast<std::size_t>(signed_)]), b = std::fabs(now);
                    at = b < a ? i : signed_;
                }
                add(FeatureKind::ZeroCrossing, at);
            }
            sign = s;
            signed_ = i;
            // Forgets the zeros just passed, whether or not they led to a crossing; otherwise a
            // mere touch would later be reported as the place of a real one.
            firstZero = -1;
        }
        const int d = SignOf(now - before);
        // A level step changes neither direction nor flatStart, so the turn is placed where the
        // level began: 1, 3, 3, 2 gives a minimum at 0 and a maximum at 1, found at sample 3.
        if (d == 0)
            continue;
        if (direction == 0 && flatStart == 0)
            add(d < 0 ? FeatureKind::Maximum : FeatureKind::Minimum, 0);
        else if (direction > 0 && d < 0)
            add(FeatureKind::Maximum, flatStart);
        else if (direction < 0 && d > 0)
            add(FeatureKind::Minimum, flatStart);
        direction = d;
        flatStart = i;
    }
    // A turn is found a step after its sample, a crossing up to a step before: in the order of samples,
    // a turn before a crossing on the same one.
    std::stable_sort(features.begin(), features.end(), [](const RunFeature& a, const RunFeature& b) {
        const bool aCrosses = a.kind == FeatureKind::ZeroCrossing, bCrosses = b.kind == FeatureKind::ZeroCrossing;
        return a.sample != b.sample ? a.sample < b.sample : (!aCrosses && bCrosses);
    });
    return features;
}

std::optional<RunFeature> NextFeature(std::span<const RunFeature> features, FeatureKind kind, std::int32_t sample,
                                      bool forward)
{
    // Relies on ascending samples. The comparisons are strict, so a search from a feature's own
    // sample moves on from it; of two crossings on one sample, forward returns the first and
    // backward the second.
    if (forward) {
        for (const RunFeature& f : features)
            if (f.kind == kind && f.sample > sample)
                return f;
    } else {
        for (auto f = features.rbegin(); f != features.rend(); ++f)
            if (f->kind == kind && f->sample < sample)
                return *f;
    }
    return std::nullopt;
}

std::span<const double> FeatureSeries(GraphView view, const ReadoutRun& run)
{
    return view == GraphView::Velocity ? run.v : run.x;
}

std::string ReadoutNumber(double value, char decimalSeparator)
{
    // Below 0.005 two decimals would round to 0.00 and hide that the value is not zero. An exact
    // zero and non-finite values keep the fixed pattern.
    if (std::isfinite(value) && value != 0 && std::fabs(value) < 0.005)
        return SpokenNumber(value, decimalSeparator);
    return FormatFloat("0.00", value, decimalSeparator);
}

std::string ReadoutText(GraphView view, const ReadoutWords& words, const ReadoutRun& run, std::int32_t sample,
                        char decimalSeparator)
{
    if (sample < 0 || sample > run.last)
        return {};
    // Built before the time, so that a view without data gives no text instead of a time alone.
    const std::string quantities = Quantities(view, words, run, sample, decimalSeparator);
    if (quantities.empty())
        return {};
    return TimeText(sample * run.dt, run.dt, decimalSeparator) + ", " + quantities;
}

std::string FeatureText(GraphView view, const ReadoutWords& words, const ReadoutRun& run, const RunFeature& feature,
                        char decimalSeparator)
{
    const std::string values = ReadoutText(view, words, run, feature.sample, decimalSeparator);
    if (values.empty())
        return {};
    const std::string& name = feature.kind == FeatureKind::Maximum   ? words.maximum
                              : feature.kind == FeatureKind::Minimum ? words.minimum
                                                                     : words.zeroCrossing;
    return name + " " + IntToStr(feature.number) + ": " + values;
}

std::string KeptReadoutText(GraphView view, const ComparedRun& run, double t, char decimalSeparator)
{
    if (!ShowsKeptRuns(view) || (view != GraphView::Elongation && !HasVelocities(run)))
        return {};
    const double dt = run.parameters.dt;
    // Half a step of tolerance keeps the last sample readable: with tMax 10 and dt 0.1, times up
    // to about 10.05 are accepted.
    if (!(dt > 0) || t > run.parameters.tMax + dt / 2)
        return {};
    // A run without samples gives -1 here, which NearestSample passes on as no sample.
    const std::int32_t last = std::min<std::int64_t>(run.lastComputed,
                                                     static_cast<std::int64_t>(run.samples.size()) - 1);
    const std::int32_t i = NearestSample(t, dt, last);
    if (i < 0)
        return {};
    ReadoutRun kept;
    kept.x = run.samples;
    kept.v = run.velocities;
    kept.dt = dt;
    kept.last = last;
    // The words can be empty because only the energy case uses them, and kept.energy stays null,
    // so that case would return nothing.
    return Quantities(view, {}, kept, i, decimalSeparator);
}

ReadoutRun CurrentReadoutRun(GraphView view)
{
    ReadoutRun run;
    // Samples run from 0 to StepCount inclusive, hence the + 1: 1000 steps give 1001 samples. The
    // clamp bounds the span even for a negative or too large count.
    const std::size_t count = static_cast<std::size_t>(std::clamp(Solution.StepCount, 0, MaxSteps)) + 1;
    run.x = {Solution.x, count};
    run.v = CurrentVelocities();
    run.dt = OscillatorParameters.dt;
    // Without steps only sample 0 is offered, and LastComputedSample is not asked; otherwise its
    // answer is held within the span of x.
    run.last = Solution.StepCount <= 0 ? 0 : std::clamp(LastComputedSample(), 0, static_cast<std::int32_t>(count) - 1);
    if (view == GraphView::Energy)
        run.energy = &CurrentEnergy();
    return run;
}

} // namespace pendrava
