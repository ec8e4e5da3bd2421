#pragma once
// The graph of the current Solution: white background, the time and elongation axes with their
// arrowheads and letters, 2n + 1 labelled elongation ticks, two time ticks and the curve x(t).
// One routine for every output: the screen image at scale 1.0, the clipboard picture at 10.0.
#include "graph/Canvas.h"
#include "graph/Comparison.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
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

} // namespace pendrava
