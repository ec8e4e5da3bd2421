#pragma once
// The read-out cursor's arithmetic: which sample of the current run a column of the plot stands for,
// the values a view reads there (t and x; t and v; t, x and v; t and the four energies), the kept
// runs' values at that time, and the run's maxima, minima and zero crossings to jump between.
//
// Every view is read by time. The plots over time map a column to a time as their curves do: column
// `origin` is t = 0 and `origin + length` the longest time span shown. The phase portrait has no time
// axis; its cursor moves through the run's time all the same, one column of the plot's width standing
// for the same time as in the other views, and its mark is the sample's point on the portrait. So the
// keys do the same in every view, and a jump finds the same maximum whichever view shows it.
#include "graph/Comparison.h"
#include "graph/Views.h"
#include "simulation/Motion.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pendrava {

// The time axis of the screen picture (scale 1): column `origin` is t = from, `origin + length` is
// t = span (the time at the axis's end; from is 0 but where a part of the run is shown).
struct ReadoutAxis {
    std::int32_t origin = 0;
    std::int32_t length = 0;
    double span = 0;
    double from = 0;
    bool operator==(const ReadoutAxis&) const = default;
};

// The axis a view is read along: PlotGeometry's horizontal data range over the longest time span among
// the runs the view draws (the kept runs only where the view shows them), or over the time shown where
// the graph shows a part of the run.
ReadoutAxis ReadoutAxisOf(GraphView view, std::span<const ComparedRun> kept,
                          std::optional<AxisSpan> timeShown = std::nullopt);

// The time of a column (fractions allowed), limited to from..span; `from` on an axis of no length.
double TimeAtColumn(const ReadoutAxis& axis, double column);
// The column of a time, rounded to the nearest whole one; the origin on an axis of no span.
std::int32_t ColumnOfTime(const ReadoutAxis& axis, double t);
// The time one column stands for.
double ColumnDuration(const ReadoutAxis& axis);

// The sample nearest to time t of a run of step dt whose samples 0..last are computed: t/dt rounded,
// halves up, limited to 0..last. -1 where there is none (last < 0 or dt not positive).
std::int32_t NearestSample(double t, double dt, std::int32_t last);

// What the cursor can jump to.
enum class FeatureKind : std::int32_t { Maximum = 0, Minimum = 1, ZeroCrossing = 2 };

struct RunFeature {
    FeatureKind kind = FeatureKind::Maximum;
    std::int32_t sample = 0;
    std::int32_t number = 0; // 1 for the first of its kind, counted from the start
    bool operator==(const RunFeature&) const = default;
};

// The maxima, minima and zero crossings of series[0..last], ascending by sample.
// - A maximum is a sample above the samples before and after it, a flat top counted once at its first
//   sample; sample 0 counts where the series first moves down from it (the start at the largest
//   elongation is maximum 1), as a minimum where it first moves up. The last sample never counts: the
//   run ends there, it does not turn.
// - A zero crossing is a change of sign: the sample nearer to zero of the two around it (the earlier
//   on a tie), or the first of the zeros between them. Touching zero and going back is none.
// The scan ends at the first sample that is not a finite number.
std::vector<RunFeature> FindFeatures(std::span<const double> series, std::int32_t last);

// The first feature of the kind after the sample (forward) or the last before it (backward), if any.
std::optional<RunFeature> NextFeature(std::span<const RunFeature> features, FeatureKind kind, std::int32_t sample,
                                      bool forward);

// The words of the read-out, Latin-1 as the canvas takes them.
struct ReadoutWords {
    std::string maximum = "maximum";
    std::string minimum = "minimum";
    std::string zeroCrossing = "zero crossing";
    ViewTexts energies; // kinetic, spring, friction, total
};

// The series a run is read from; empty spans for what it lacks.
struct ReadoutRun {
    std::span<const double> x;
    std::span<const double> v;
    const EnergySeries* energy = nullptr;
    double dt = 0;
    std::int32_t last = -1; // the last computed sample
};

// The series whose features the cursor jumps between in a view: v in the v(t) view, x in the others.
std::span<const double> FeatureSeries(GraphView view, const ReadoutRun& run);

// A value as the read-out shows it: two decimals, or three significant digits where two decimals would
// show less ("0.31", "-1.25", "0.00123", "0.00").
std::string ReadoutNumber(double value, char decimalSeparator);

// The read-out of sample i of the run in the view: "t = 2.50 s, x = 0.31 m"; "t = …, v = -0.12 m/s";
// "t = …, x = …, v = …"; "t = …, kinetic = 0.01 J, spring = …, friction = …, total = …". The time with
// two decimals, three for a step below 0.01 s, four below 0.001 s. Empty where the sample is not
// computed.
std::string ReadoutText(GraphView view, const ReadoutWords& words, const ReadoutRun& run, std::int32_t sample,
                        char decimalSeparator);

// The same led by the feature's name: "maximum 2: t = 2.01 s, x = 0.38 m".
std::string FeatureText(GraphView view, const ReadoutWords& words, const ReadoutRun& run, const RunFeature& feature,
                        char decimalSeparator);

// A kept run's values at time t, without the time ("x = 0.25 m"; "v = …"; "x = …, v = …"), from its
// sample nearest to t; empty where the run's span ends before t (by more than half a step) or where the
// view does not show it (the energy view, a velocity view of a run kept without velocities).
std::string KeptReadoutText(GraphView view, const ComparedRun& run, double t, char decimalSeparator);

// The current run (Solution, its velocities and, in the energy view, its energies) as a ReadoutRun.
ReadoutRun CurrentReadoutRun(GraphView view);

} // namespace pendrava
