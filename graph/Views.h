#pragma once
// The views of one run that the graph can show: the elongation x(t) as the renderer draws it (the
// default, DrawGraph call for call), the velocity v(t), the phase portrait v(x) and the energies E(t).
// Each view keeps the renderer's rules for its axes: arrowheads, letters, ticks and their labels, the
// point budget of the screen drawing. Switching views calculates nothing: every view draws from the
// current Solution, its velocities and energies (simulation/Motion.h) and the kept runs.
#include "graph/Canvas.h"
#include "graph/Comparison.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace pendrava {

enum class GraphView : std::int32_t { Elongation = 0, Velocity = 1, Phase = 2, Energy = 3 };
inline constexpr std::int32_t GraphViewCount = 4;

// The words a view draws (Latin-1, as the canvas takes them), in the interface language.
struct ViewTexts {
    std::string kinetic = "kinetic";
    std::string spring = "spring";
    std::string friction = "friction";
    std::string total = "total";
    std::string currentOnly = "current run only"; // the energy view draws no kept run and says so
};

// A stretch of an axis, from < to.
struct AxisSpan {
    double from = 0;
    double to = 0;
    bool operator==(const AxisSpan&) const = default;
};

// What the graph shows: which view, its words and the part of the run it shows.
struct GraphShown {
    GraphShown() = default;
    GraphShown(GraphView view, ViewTexts texts, std::optional<AxisSpan> time = std::nullopt,
               std::optional<AxisSpan> values = std::nullopt)
        : view(view), texts(std::move(texts)), time(time), values(values)
    {
    }

    GraphView view = GraphView::Elongation;
    ViewTexts texts;
    // The time shown, in s; nothing: the whole time axis. The plots over time spread it over the time
    // axis's length, the phase portrait draws the samples within it.
    std::optional<AxisSpan> time;
    // The values the vertical axis covers in a plot over time: its ticks are laid out for the larger
    // magnitude of the two ends, as for the largest value of a whole curve; nothing: the curves' own
    // largest. The phase portrait keeps its scales.
    std::optional<AxisSpan> values;
    bool Zoomed() const { return time.has_value() || values.has_value(); }
};

// Whether a view draws the kept runs beside the current one (every view but the energy).
bool ShowsKeptRuns(GraphView view);
// Whether a kept run carries a velocity for each sample (runs kept before velocities were kept do not).
bool HasVelocities(const ComparedRun& run);

// The time axis's span in a view: the longest time span among the runs it draws, the current one's
// and, where it shows kept runs, theirs (in the views of the velocity those kept with velocities).
double LongestTimeShown(GraphView view, std::span<const ComparedRun> kept);
// The largest magnitude among the values the view plots vertically, of every run it draws whole: x in the
// elongation view and the phase portrait, v in the velocity view, the energies in the energy view (0
// where all are 0). Its vertical axis covers this magnitude while no other part is shown.
double LargestValueShown(GraphView view, std::span<const ComparedRun> kept);

// Draws the view of the current run onto the canvas at the scale, as DrawGraph does (the same failure
// handling, cursors and canvas settings); the elongation view is DrawGraph itself. A part shown
// (GraphShown::time, values) is drawn by the same rules for the axes: the vertical ticks from the
// magnitude shown, the time ticks at the middle and the end of the time shown, labelled with their
// times; the curves are cut at the edges of the plot.
void DrawView(Canvas& canvas, double scale, const GraphShown& shown, std::span<const ComparedRun> kept = {}) noexcept;

// Where sample i of the current run lies in the view's picture at the scale (on the curve; for the
// energy view on the total), or nothing where the picture does not show it (beyond the curve's point
// budget, a sample not computed, a layout that fails). Uses the same scales as DrawView with the same
// kept runs.
std::optional<CanvasPoint> ViewPointOf(const GraphShown& shown, std::int32_t sample, double scale,
                                       std::span<const ComparedRun> kept = {});

// The playback's marks over a drawn view, for sample i of the current run: a marker on the curve at
// ViewPointOf, and a mass hanging from its spring beside the vertical axis, inside the plot, moving
// with the elongation x[i] (up for positive x, the largest elongation at the top tick's height).
// Draws nothing else; leaves the canvas's settings as DrawView does. Errors end it silently.
void DrawPlaybackMarks(Canvas& canvas, double scale, const GraphShown& shown, std::int32_t sample,
                       std::span<const ComparedRun> kept = {}) noexcept;

} // namespace pendrava
