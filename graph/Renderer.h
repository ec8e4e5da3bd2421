#pragma once
// The graph of the current Solution: white background, the time and elongation axes with their
// arrowheads and letters, 2n + 1 labelled elongation ticks, two time ticks and the curve x(t).
// One routine for every output: the screen image at scale 1.0, the clipboard picture at 10.0.
#include "graph/Canvas.h"
#include "graph/Comparison.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pendrava {

// The pixel height of the screen image canvas's font (10 points): the base of the font height on every
// canvas, the clipboard picture's included. The window sets it from its image canvas at creation;
// until then 13, which is 10 points at 96 dpi.
extern std::int32_t BaseFontHeight;

// Draws Solution, OscillatorParameters.tMax and PlotGeometry onto the canvas, every length times
// g = RoundToInt(scale). Shows the hourglass meanwhile (SetCursors). Any error ends the drawing where
// it happened, with MessageBeep(MB_ICONERROR); what was drawn stays and the cursor returns to
// crDefault. Nothing reaches the caller. An xMax of 0 is replaced by 1e-300 in Solution.
// Kept runs, oldest first, are drawn under the current curve, each in its colour and dash, with a
// legend in the corner of the plot they leave freest; the scale then covers every curve: the
// elongation axis the largest elongation among them, the time axis the longest time span. Without
// kept runs the drawing is the current run's alone, call for call.
void DrawGraph(Canvas& canvas, double scale, std::span<const ComparedRun> kept = {}) noexcept;

// An overflow or a value out of range inside the drawing.
class GraphError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TickScale {
    std::int32_t e = 0; // decimal exponent of the tick step
    double u = 0;       // 10^e, the value between neighbouring ticks
    std::int32_t n = 0; // ticks above the time axis, and as many below: 1 to 10
    double T = 0;       // n·u, the value at the top tick
    bool operator==(const TickScale&) const = default;
};

// The elongation ticks for the largest magnitude M (never 0: the renderer has replaced it).
// Raises GraphError where a value overflows or is undefined.
TickScale ComputeTickScale(double M);

// The label of a time tick: "#0.00" of t, or where that would take more than a parameter field's 12
// characters (a span of 1E300 has 301 digits) the time as the field shows it ("1E300", "5E299").
std::string TimeLabel(double t, char decimalSeparator);

// The label of elongation tick j (-n..n): "0.0" pattern of j·u while e lies in -1..3; otherwise
// j in the "0.0" pattern followed by "E" and e, and j = 0 the literal "0.0", which keeps its point
// whatever the separator.
std::string ElongationLabel(std::int32_t j, const TickScale& ticks, char decimalSeparator);

// The most points of the curve: point 0 and 16 000 more.
inline constexpr std::size_t MaxCurvePoints = 16001;

struct CurveLayout {
    std::int32_t ox = 0;     // column of t = 0
    std::int32_t oy = 0;     // row of x = 0
    std::int32_t length = 0; // g × Horizontal.Length: the columns from t = 0 to tMax
    double p = 0;            // pixels per unit of elongation
};

// The curve through samples[0..N], N = stepCount: sample i in column ox + (length·i)/N (64-bit,
// truncated toward zero) and row oy - RoundToInt(p·s[i]); a sample on the pixel of the last kept
// point is skipped. N <= 0 keeps point 0 only. Samples beyond the span are never read. Raises
// GraphError where p·s[i] overflows or a row leaves the 32-bit range.
// The cap is a budget of screen points: the scan stops at the sample that gives the screen drawing
// (`screen`, the same plot at scale 1) its MaxCurvePoints-th point, so a drawing at a finer scale
// covers exactly the time span the screen shows and may keep more points than the cap. Without a
// screen layout the layout is the screen's own.
std::vector<CanvasPoint> CurvePoints(std::span<const double> samples, std::int32_t stepCount, const CurveLayout& layout,
                                     const CurveLayout* screen = nullptr);

// Pieces of the drawing that the other views of a run share with DrawGraph (graph/Views.cpp). Each raises
// GraphError where DrawGraph would end with MessageBeep; every length is the layout's times g.

// The last sample the screen drawing's curve through samples[0..N] reads under the MaxCurvePoints budget
// (with the screen layout, as CurvePoints counts it): N, or fewer samples where the budget ends the curve
// earlier. -1 where there are no samples.
std::int64_t CurveBudgetEnd(std::span<const double> samples, std::int32_t stepCount, const CurveLayout& screen);

// DrawGraph's guard around any drawing: the hourglass meanwhile, and an error ends the drawing with
// MessageBeep(MB_ICONERROR); nothing reaches the caller.
void DrawWithCursors(const std::function<void()>& draw) noexcept;

// A kept run's pen: its style's colour and dash, every length times g.
void SetKeptCurvePen(Canvas& canvas, std::int64_t g, std::int32_t style);

// The layout of a plot over time: the vertical ticks for the largest magnitude shown, and the curve of a
// run of time span tMax where the longest span shown is `longest`, at g and on the screen (g = 1).
struct TimePlotLayout {
    TickScale ticks;
    double q = 0; // pixels between neighbouring ticks at g
    CurveLayout layout;
    CurveLayout screen;
};
TimePlotLayout TimePlotLayoutOf(std::int64_t g, double largest, double longest, double tMax);

// The frame of a plot: the white background, the font, both axes with their arrowheads and letters and
// the vertical axis's labelled ticks. The arrow tips stand where DrawGraph puts them; the axes cross at
// (column, row).
struct PlotAxes {
    std::int64_t g = 1;
    std::int64_t column = 0;          // of the vertical axis
    std::int64_t row = 0;             // of the horizontal axis
    std::int64_t horizontalStart = 0; // the left end of the horizontal axis
    std::int64_t verticalStart = 0;   // the bottom end of the vertical axis
    std::string_view horizontalLetter = "t";
    std::string_view verticalLetter = "x";
    TickScale ticks;
    double q = 0;          // pixels between neighbouring ticks
    bool fromZero = false; // ticks 0..n above the horizontal axis, else -n..n about it
    bool labelZero = true; // false leaves the mark of 0 unlabelled (axes crossing inside the plot)
};
void DrawPlotFrame(Canvas& canvas, const PlotAxes& axes);

// The two time ticks (longest/2 and longest) on the horizontal axis at the row, labelled below.
void DrawTimeTicks(Canvas& canvas, std::int64_t g, std::int64_t row, double longest);

// The two time ticks of a part of the time axis from..to, where DrawTimeTicks puts its ticks: the middle
// of the part and its end, labelled with their times below; a part after t = 0 also labels its start,
// right of the vertical axis.
void DrawSpanTimeTicks(Canvas& canvas, std::int64_t g, std::int64_t row, double from, double to);

// A kept run's curve in a plot over time: its series and the indices that outline it.
struct KeptSeries {
    const ComparedRun* run = nullptr;
    std::span<const double> samples;
    std::span<const std::int32_t> outline;
};
// The points of a kept curve in a plot over time (as DrawGraph maps them).
std::vector<CanvasPoint> KeptSeriesPoints(const KeptSeries& series, std::int64_t g, const CurveLayout& layout,
                                          const CurveLayout& screen);

// A plot over time of the current run's series (samples[0..N], N = Solution.StepCount) beside kept runs'
// series, scaled over `largest` (never 0), with the vertical letter: DrawGraph's drawing with other values.
// doubleRows: the current curve's rows in plain double arithmetic (SeriesPoints), for series other than
// the elongation.
void DrawTimeSeries(Canvas& canvas, std::int64_t g, std::span<const double> samples, double largest,
                    std::span<const KeptSeries> kept, std::string_view letter, bool doubleRows = false);

// One row of a legend: a stretch of a line in the pen (screen-pixel dash, width 2g) before its label, or a
// note across the box without a line.
struct LegendEntry {
    std::string label;
    CanvasColor color = clBlack;
    std::vector<std::int32_t> dash;
    bool line = true;
};
// The legend box, framed, white, in the corner of the area the curves leave freest (PlaceLegend).
void DrawLegendBox(Canvas& canvas, std::int64_t g, std::span<const LegendEntry> entries, const CanvasRect& area,
                   std::span<const std::span<const CanvasPoint>> curves);
// The legend of the kept runs shown and the current one: the runs named by the parameters they differ in.
std::vector<LegendEntry> RunLegendEntries(std::span<const KeptSeries> kept);

// Raises GraphError: what the formulas below do where a value is out of range.
[[noreturn, gnu::noinline]] void FailDrawing(const char* what);

// Formulas that store a long double as double; an infinite or undefined value raises GraphError.
[[gnu::always_inline]] inline double StoredValue(long double value)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]]
        FailDrawing("floating-point overflow");
    return stored;
}

// A 64-bit layout value as a canvas coordinate; out of the 32-bit range raises GraphError.
[[gnu::always_inline]] inline std::int32_t FitCoordinate(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        [[unlikely]]
        FailDrawing("coordinate out of range");
    return static_cast<std::int32_t>(value);
}

// The columns of one layout, stepped sample by sample: ox + (length·i)/N, truncated toward zero,
// carried as quotient and remainder of |length|·i so that a scan divides once instead of once per
// sample.
class ColumnStepper {
public:
    ColumnStepper(const CurveLayout& layout, std::int64_t n)
        : origin_(layout.ox), direction_(layout.length < 0 ? -1 : 1), n_(n),
          stepQuotient_(std::abs(static_cast<std::int64_t>(layout.length)) / n),
          stepRemainder_(std::abs(static_cast<std::int64_t>(layout.length)) % n)
    {
    }

    [[gnu::always_inline]] std::int32_t Next() { return FitCoordinate(NextUnchecked()); }

    // The next column, not yet checked against the range of coordinates.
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

// The last of the samples 1..last that a scan keeping each point unlike the one before reads under the
// MaxCurvePoints budget of the screen drawing, point 0 being `first`: pointOf(i) gives sample i's point
// and is called for i = 1, 2, ... in order, as far as the scan goes.
template <typename PointOf>
std::int64_t CountedBudgetEnd(std::int64_t last, CanvasPoint first, PointOf&& pointOf)
{
    CanvasPoint previous = first;
    std::size_t points = 1;
    for (std::int64_t i = 1; i <= last; ++i) {
        const CanvasPoint point = pointOf(i);
        if (point == previous)
            continue;
        previous = point;
        if (++points == MaxCurvePoints)
            return i;
    }
    return last;
}

} // namespace pendrava
