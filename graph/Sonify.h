#pragma once
// The curve shown, heard: a mono 16-bit signal whose pitch follows the value of the view's curve and
// whose loudness follows its amplitude, silent where the mass rests.
//
// - Time: one second of sound per simulated second, or the span shown squeezed into LongestCurveSound
//   seconds where it is longer.
// - Pitch: LowestPitchHz at the smallest value shown, HighestPitchHz at the largest, exponentially in
//   between (equal steps of the value are equal musical intervals). The phase is carried from sample to
//   sample, so a change of pitch never clicks.
// - Loudness: the largest |value| since the series' turn before last (its last swing or two: the
//   amplitude rather than the value itself), relative to the largest |value| shown; zero where the
//   velocity stays 0 over two samples or more (the mass sticks), where a value is not a finite number
//   and after the run's last computed sample. It moves at a bounded pace, so neither a step of the
//   curve nor the start of a rest clicks, and a rest becomes exact silence.
// - Short fades at both ends.
//
// What the views sound: the elongation x for x(t) and the phase portrait, the velocity v for v(t), the
// kinetic energy for E(t) (its swings follow the motion, and it is 0 where the mass rests).
#include "graph/Views.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pendrava {

inline constexpr unsigned CurveSoundRate = 48000;       // samples per second
inline constexpr double LowestPitchHz = 220.0;          // at the smallest value shown
inline constexpr double HighestPitchHz = 2000.0;        // at the largest
inline constexpr double LongestCurveSound = 10.0;       // s; a longer span shown is squeezed into it
inline constexpr double CurveSoundAmplitude = 16383.0;  // at full loudness: half the 16-bit range
inline constexpr double CurveSoundFade = 0.010;         // s, at the start and the end
inline constexpr double CurveSoundLoudnessRamp = 0.020; // s the loudness takes at most from 0 to full

struct CurveSignal {
    std::vector<std::int16_t> samples; // mono
    unsigned rate = CurveSoundRate;
    double from = 0; // the simulated time the sound covers, s
    double to = 0;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// The length of the sound for a simulated span, in s: the span up to LongestCurveSound, then that;
// 0 for a span that is not positive or not a number.
double CurveSoundSeconds(double span);

// The sound of values[i] at t = i·dt over from..to (s). velocities[i] belongs to the same sample; where
// both spans end the run has ended. Empty where dt, from or to is not a finite number, dt is not positive
// or to is not after from; silent (all zeros) where no value shown is a finite number or all are 0.
CurveSignal SonifySeries(std::span<const double> values, std::span<const double> velocities, double dt, double from,
                         double to, unsigned rate = CurveSoundRate);

// The series a view sounds, of the current run (Solution, its velocities and energies) up to its last
// computed sample.
std::span<const double> SonifiedSeries(GraphView view);

// The sound of the curve shown: the view's series of the current run over the time shown (the whole
// run, 0 to StepCount·dt, where GraphShown::time is not set; limited to it where it is). Empty for a
// run of no steps.
CurveSignal SonifyShownCurve(const GraphShown& shown, unsigned rate = CurveSoundRate);

} // namespace pendrava
