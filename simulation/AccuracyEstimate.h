#pragma once
// How far a run's samples lie from the motion they stand for. The fixed-step scheme is compared with
// an accurate solution of the same equation of motion (the same laws, constants and start values,
// no clamps), from an adaptive Dormand-Prince method with dense output at tolerances far below
// anything the scheme reaches. Under dry friction the accurate solution follows the same stiction
// rule: where the velocity comes to zero and the spring pulls less than twice the friction, the
// mass stays.
#include "simulation/Oscillator.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace pendrava {

// A run within this share of its largest elongation counts as good; beyond the second one the
// window and the command line warn.
constexpr double GoodRelativeDeviation = 0.01;
constexpr double WarningRelativeDeviation = 0.10;

struct AccuracyEstimate {
    // False where the accurate solution could not be had: a time step or span that is not positive,
    // a motion that leaves the range of numbers, or one too stiff for the reference to follow within
    // its budget. Nothing below but Clamped means anything then.
    bool Available = false;
    // The largest |x[i] - x(i·dt)| over the samples 0..max(StepCount, 1), in metres.
    double Deviation = 0;
    // The largest |x(i·dt)| of the accurate solution over the same times, in metres.
    double LargestElongation = 0;
    // Deviation / LargestElongation; 0 for a mass that never moves.
    double RelativeDeviation = 0;
    // The scheme's amplitude grows where the motion's does not (it reaches more than twice the
    // largest elongation, or leaves the range of numbers). Never set together with Clamped.
    bool Unstable = false;
    // The accurate motion goes beyond ±ClampLimit (Integrator.h) in x or in v within the span (at the
    // run's samples or the reference's own steps), where the scheme holds both: its curve is cut off
    // there at every time step. Known also where the reference gave up (Available false) after it had
    // passed the limit.
    bool Clamped = false;
    // The largest time step of the form 1, 2 or 5 times a power of ten at which the deviation stays
    // within GoodRelativeDeviation, searched from the run's own step. Empty when even the finest such
    // step with at most MaxSteps steps for tMax is not good enough, and where Clamped (not searched:
    // no step is).
    std::optional<double> LargestGoodStep;

    bool NeedsWarning() const
    {
        return Clamped || (Available && (Unstable || RelativeDeviation > WarningRelativeDeviation));
    }
};

// Runs the scheme for the parameters and stepCount (as the intake set it) into a buffer of its own
// and compares it with the accurate solution; then looks for the largest good step. Touches no
// process-wide record, makes no sound, and may run on any thread. Where abandoned answers true (it is
// asked between the comparisons), the work stops and the result means nothing.
AccuracyEstimate EstimateAccuracy(const TOscillatorParameters& parameters, std::int32_t stepCount,
                                  const std::function<bool()>& abandoned = {});

// The largest |x| and |v| of the accurate motion that SampleAccurateMotion passed: at t = 0, at the
// samples and at the ends of its own steps within the span; where it gave up, up to there.
struct MotionExtent {
    double LargestElongation = 0;
    double LargestSpeed = 0;
};

// The accurate elongation at t = i·step for i = 0..count into samples[0..count]. False where it
// cannot be had (see Available). Exposed for tests and for a look at the reference itself.
bool SampleAccurateMotion(const TOscillatorParameters& parameters, double step, std::int32_t count, double* samples,
                          MotionExtent* extent = nullptr);

// The steps 1, 2, 5 times a power of ten, as the nearest doubles of those decimals: the next one above
// and below a step.
double NextNiceStepAbove(double step);
double NextNiceStepBelow(double step);

} // namespace pendrava
