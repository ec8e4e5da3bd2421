#pragma once
// What one calculation gave, made once after it and handed to everything that tells of the run (the
// graph's description, the measurements panel, the kept curves, the command line's summary): the
// parameters it used, its samples, how far it got, what was measured on it, and how far its curve lies
// from the motion once that is estimated.
#include "simulation/AccuracyEstimate.h"
#include "simulation/ExactMeasures.h"
#include "simulation/Oscillator.h"
#include "simulation/RunMeasures.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace pendrava {

struct RunRecord {
    TOscillatorParameters parameters; // as the run used them, repairs included
    // The record's samples x[0..max(StepCount, 0)]: the Solution's, valid until the next calculation.
    std::span<const double> samples;
    // The integrator's velocities at the same samples (SolutionVelocity), valid as long.
    std::span<const double> velocities;
    std::int32_t stepCount = 0;
    // The last sample the run computed: less than max(stepCount, 1) where a value left the range of
    // numbers and the run ended early (the samples behind it hold 0).
    std::int32_t lastComputed = 0;
    double xMax = 0;
    // Measured on the computed samples.
    OscillationMeasures measures;
    // The closed form, for friction F = k·v with spring F = D·x where the motion oscillates.
    std::optional<ExactOscillation> exact;
    // EstimateAccuracy for the parameters and stepCount: empty as RecordRun makes the record, filled
    // by whoever estimates the run (in the window on a thread of its own, on the command line at once).
    std::optional<AccuracyEstimate> accuracy;

    bool EndedEarly() const { return lastComputed < std::clamp(stepCount, 1, MaxSteps); }
    // The steps whose samples were computed, within the record's samples.
    std::int32_t ComputedSteps() const { return std::clamp(lastComputed, 0, std::max(stepCount, 0)); }
};

// The record of the last calculation: OscillatorParameters and the Solution as it left them.
RunRecord RecordRun();

} // namespace pendrava
