#pragma once
// Runs kept beside the current one, to compare curves in one graph: each keeps its samples, the
// parameters it was computed from and the colour and dash of its curve. The legend names every curve
// by the parameters in which the runs differ.
#include "graph/Canvas.h"
#include "simulation/Oscillator.h"
#include "simulation/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pendrava {

struct ComparedRun {
    TOscillatorParameters parameters; // as the run used them, repairs included
    std::vector<double> samples;      // x[0..max(stepCount, 0)]
    std::vector<double> velocities;   // v[0..max(stepCount, 0)] where the record had them, else empty
    double vMax = 0;                  // the largest |v| among them
    std::int32_t stepCount = 0;
    // The last sample the run computed: stepCount (at least 1, within the samples) unless a value left
    // the range of numbers and the run ended early, its later samples holding 0 as the window draws them.
    std::int32_t lastComputed = 0;
    double xMax = 0;
    std::int32_t style = 0; // which of the kept curves' styles it is drawn in

    // The samples that draw the curve at any scale: the indices of the samples left after those that
    // lie within OutlineTolerance of the line through their neighbours are taken out (the Douglas-
    // Peucker simplification, time and elongation each measured in its whole range), ascending from 0
    // to the last sample. Made once, when the run is kept, so that a drawing maps a few thousand
    // points instead of scanning every sample.
    std::vector<std::int32_t> outline;
    // The same of the velocities where the run has them, for the velocity view; else empty.
    std::vector<std::int32_t> velocityOutline;
};

// The most runs kept beside the current one, and as many styles.
inline constexpr std::size_t MaxKeptRuns = 5;

// A run's record as a run to compare, with a copy of its samples, drawn in the given style once kept.
ComparedRun ComparedRunOf(const RunRecord& run, std::int32_t style);
// The current Solution and OscillatorParameters as a run, drawn in the given style once kept.
ComparedRun RecordCurrentRun(std::int32_t style);

// How far the outline may stray from the samples, as a share of the time span and of the largest
// elongation: under a tenth of a pixel on the widest graph the program draws (16 384 pixels).
inline constexpr double OutlineTolerance = 5e-6;

// The outline of samples 0..samples.size()-1 (see ComparedRun::outline). Where a sample is not a
// finite number every index is kept, so that the drawing meets it where it would have.
std::vector<std::int32_t> OutlineIndices(std::span<const double> samples);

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
