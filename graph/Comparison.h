#pragma once
// Runs kept beside the current one, to compare curves in one graph: each keeps its samples, the
// parameters it was computed from and the colour and dash of its curve. The legend names every curve
// by the parameters in which the runs differ.
#include "graph/Canvas.h"
#include "simulation/Oscillator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pendrava {

struct ComparedRun {
    TOscillatorParameters parameters; // as the run used them, repairs included
    std::vector<double> samples;      // x[0..max(stepCount, 0)]
    std::int32_t stepCount = 0;
    double xMax = 0;
    std::int32_t style = 0; // which of the kept curves' styles it is drawn in

    // The renderer's: the curve as last drawn for a layout, kept for the screen's and the copy's
    // layouts so that a redraw at an unchanged scale does not scan the samples again.
    struct DrawnCurve {
        std::array<double, 9> layout;
        std::vector<CanvasPoint> points;
    };
    mutable std::vector<DrawnCurve> drawn;
};

// The most runs kept beside the current one, and as many styles.
inline constexpr std::size_t MaxKeptRuns = 5;

// The current Solution and OscillatorParameters as a run, drawn in the given style once kept.
ComparedRun RecordCurrentRun(std::int32_t style);

// A kept curve's colour and dash (drawn and left-out lengths in pixels of the screen, starting with a
// drawn one). The colours differ in hue and in lightness and the dashes in rhythm, so the curves stay
// apart printed in grey; none is black or solid, which the current curve is.
struct CurveStyle {
    CanvasColor color;
    std::vector<std::int32_t> dash;
};
const CurveStyle& KeptCurveStyle(std::int32_t style); // style taken modulo MaxKeptRuns

// The legend text of each run (Latin-1, as the canvas takes it), the runs given in the legend's order:
// each names the run's values of the parameters in which any two runs differ, in the order of the
// window's fields, joined by ", " ("k = 0.30 N·s/m", "F = k·v²"). Numbers as the fields show them
// ("0.00"), with more digits where that would hide a difference. Where no parameter differs each
// names its friction constant.
std::vector<std::string> LegendLabels(std::span<const TOscillatorParameters* const> runs, char decimalSeparator);

// Whether two parameter sets give the same run.
bool SameRun(const TOscillatorParameters& a, const TOscillatorParameters& b);

} // namespace pendrava
