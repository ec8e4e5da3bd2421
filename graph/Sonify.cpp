/*
 * Turns the curve on view into sound with one sine oscillator steered by the curve's values.
 * SonifyShownCurve chooses the series, trims it and its velocities to the samples computed and
 * limits the time, then hands both to SonifySeries. That makes two passes over the samples before
 * any sound: one finds the value range that sets the pitch scale, the other, LoudnessOfSamples,
 * gives a target loudness per sample. The synthesis loop interpolates between samples and carries
 * phase, frequency and envelope from one sound sample to the next.
 */
#include "graph/Sonify.h"

#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <numbers>

namespace pendrava {

namespace {

// The mass sticks at sample i: its velocity is 0 there and at a sample beside it. A velocity passing
// through 0 at one sample is a turn, not a rest.
bool Rests(std::span<const double> velocities, std::size_t i)
{
    if (velocities[i] != 0.0)
        return false;
    return (i > 0 && velocities[i - 1] == 0.0) || (i + 1 < velocities.size() && velocities[i + 1] == 0.0);
}

// The loudness each sample 0..end asks for, 0 to 1: the largest |value| since the series' turn before
// last, relative to `largest`, and 0 where the mass rests or the value is not a number.
std::vector<double> LoudnessOfSamples(std::span<const double> values, std::span<const double> velocities,
                                      std::size_t end, double largest)
{
    std::vector<double> loudness(end + 1, 0.0);
    // Each index enters once and leaves at most once, so the moving peak costs linear time however
    // long the window is.
    std::deque<std::size_t> peaks; // indices of decreasing |value| within the window: the front is its peak
    std::size_t windowStart = 0;
    std::size_t lastTurn = 0;
    bool turned = false;
    int direction = 0; // of the last change of the value that was not 0
    for (std::size_t i = 0; i <= end; ++i) {
        const double value = values[i];
        if (!std::isfinite(value)) {
            peaks.clear();
            direction = 0;
            continue;
        }
        if (i > 0 && std::isfinite(values[i - 1])) {
            const double change = value - values[i - 1];
            const int now = change > 0 ? 1 : change < 0 ? -1 : 0;
            // A flat stretch keeps the old direction: 1, 2, 2, 1 is one turn, noticed at index 3
            // and placed at index 2.
            if (now != 0) {
                if (direction != 0 && now != direction) {
                    // A turn at i - 1: the window starts at the turn before it.
                    if (turned)
                        windowStart = lastTurn;
                    // For 0, 1, 0, -1, 0 the turns are at 1 and 3; noticing the second one moves
                    // the window's start to 1.
                    lastTurn = i - 1;
                    turned = true;
                }
                direction = now;
            }
        }
        const double magnitude = std::abs(value);
        while (!peaks.empty() && std::abs(values[peaks.back()]) <= magnitude)
            peaks.pop_back();
        peaks.push_back(i);
        // Needs no test for empty: i was just pushed, and windowStart lies before i.
        while (peaks.front() < windowStart)
            peaks.pop_front();
        if (!Rests(velocities, i))
            loudness[i] = std::min(1.0, std::abs(values[peaks.front()]) / largest);
    }
    return loudness;
}

} // namespace

double CurveSoundSeconds(double span)
{
    // Written as a negation so that NaN also gives 0.
    if (!(span > 0.0))
        return 0.0;
    return std::min(span, LongestCurveSound);
}

CurveSignal SonifySeries(std::span<const double> values, std::span<const double> velocities, double dt, double from,
                         double to, unsigned rate)
{
    CurveSignal signal;
    signal.rate = rate;
    if (rate == 0 || !std::isfinite(dt) || !(dt > 0.0) || !std::isfinite(from) || !std::isfinite(to) || !(to > from))
        return signal;
    const double span = to - from;
    const double seconds = CurveSoundSeconds(span);
    // Two finite times can still lie an infinite difference apart.
    if (!std::isfinite(span) || !(seconds > 0.0))
        return signal;
    signal.from = from;
    signal.to = to;
    const auto total = static_cast<std::size_t>(std::llround(seconds * rate));
    signal.samples.assign(total, 0);

    // The samples the part shown covers, of those the run computed.
    const std::size_t count = std::min(values.size(), velocities.size());
    if (count == 0 || total == 0)
        return signal;
    const double last = static_cast<double>(count - 1);
    // Rounded outwards so that both ends can be interpolated: with dt = 0.1, a part from 0.25 to
    // 0.71 uses samples 2 to 8.
    const double firstShown = std::clamp(std::floor(from / dt), 0.0, last);
    const double lastShown = std::clamp(std::ceil(to / dt), 0.0, last);
    if (!(from / dt <= last))
        return signal; // the part shown begins after the run's end
    const auto first = static_cast<std::size_t>(firstShown);
    const auto end = static_cast<std::size_t>(lastShown);

    double lowest = 0, highest = 0, largest = 0;
    bool any = false;
    for (std::size_t i = first; i <= end; ++i) {
        const double value = values[i];
        if (!std::isfinite(value))
            continue;
        lowest = any ? std::min(lowest, value) : value;
        highest = any ? std::max(highest, value) : value;
        largest = std::max(largest, std::abs(value));
        any = true;
    }
    // The later divisions rely on this: largest is above 0 and the value range is finite.
    if (!any || !(largest > 0.0) || !std::isfinite(highest - lowest))
        return signal;

    // Scanned from sample 0, not from first, so that the window knows the turns before the part
    // shown. A peak from there may exceed largest, hence the limit of 1 on the loudness.
    const std::vector<double> loudness = LoudnessOfSamples(values, velocities, end, largest);
    const double pitchRange = std::log(HighestPitchHz / LowestPitchHz);
    const double valueRange = highest - lowest;
    const double timeScale = span / seconds; // simulated seconds per second of sound
    const double loudnessStep = 1.0 / (CurveSoundLoudnessRamp * rate);
    // At 48000 samples per second this is 480 samples, or half the sound if that is shorter. The
    // minimum of 1 makes the first and last samples 0 even in a tiny sound.
    const auto fade = std::max<std::size_t>(1, std::min<std::size_t>(std::llround(CurveSoundFade * rate), total / 2));
    constexpr double Turn = 2 * std::numbers::pi;

    double phase = 0;
    double frequency = LowestPitchHz;
    double envelope = 0;
    for (std::size_t k = 0; k < total; ++k) {
        // Computed afresh from k, so rounding errors do not add up over the sound.
        const double position = (from + static_cast<double>(k) / rate * timeScale) / dt;
        double target = 0;
        // Past the last sample the target stays 0 and the frequency keeps its last value, so the
        // tone dies away at its own pitch.
        if (position <= lastShown) {
            const double whole = std::max(std::floor(position), 0.0);
            const auto i = static_cast<std::size_t>(whole);
            const std::size_t next = std::min(i + 1, end);
            const double share = std::clamp(position - whole, 0.0, 1.0);
            const double value = values[i] + (values[next] - values[i]) * share;
            // A non-finite sample on either side makes the interpolated value non-finite, even at
            // share 0, so the whole interval aims at silence.
            if (std::isfinite(value)) {
                const double height = valueRange > 0 ? std::clamp((value - lowest) / valueRange, 0.0, 1.0) : 0.0;
                // Half height gives the geometric mean, about 663 Hz between 220 and 2000. A
                // constant curve other than 0 has height 0 and sounds at the lowest pitch.
                frequency = LowestPitchHz * std::exp(height * pitchRange);
                target = loudness[i] + (loudness[next] - loudness[i]) * share;
            }
        }
        // At 48000 samples per second the envelope moves by at most 1/960 per sample.
        envelope += std::clamp(target - envelope, -loudnessStep, loudnessStep);
        phase += Turn * frequency / rate;
        if (phase >= Turn)
            phase -= Turn;
        const std::size_t edge = std::min(k, total - 1 - k);
        const double gain = edge < fade ? static_cast<double>(edge) / fade : 1.0;
        signal.samples[k] =
            static_cast<std::int16_t>(std::lround(CurveSoundAmplitude * envelope * gain * std::sin(phase)));
    }
    return signal;
}

std::span<const double> SonifiedSeries(GraphView view)
{
    if (Solution.StepCount <= 0)
        return {};
    const auto samples = static_cast<std::size_t>(std::clamp(LastComputedSample(), 0, Solution.StepCount)) + 1;
    std::span<const double> series;
    switch (view) {
    case GraphView::Velocity: series = CurrentVelocities(); break;
    case GraphView::Energy: series = CurrentEnergy().kinetic; break;
    case GraphView::Elongation:
    case GraphView::Phase:
    default: series = std::span<const double>(Solution.x, static_cast<std::size_t>(MaxSteps) + 1); break;
    }
    return series.first(std::min(samples, series.size()));
}

CurveSignal SonifyShownCurve(const GraphShown& shown, unsigned rate)
{
    const std::span<const double> values = SonifiedSeries(shown.view);
    if (values.empty())
        return CurveSignal{{}, rate};
    const double dt = OscillatorParameters.dt;
    double from = 0;
    double to = Solution.StepCount * dt;
    // The bounds already held come first in max and min, so a NaN in the time shown leaves them
    // unchanged. A part wholly outside the run ends with to not after from, which SonifySeries
    // answers with an empty signal.
    if (shown.time) {
        from = std::max(from, shown.time->from);
        to = std::min(to, shown.time->to);
    }
    std::span<const double> velocities = CurrentVelocities();
    // Rests looks one sample ahead; without this cut a velocity beyond the last value could make
    // that value count as a rest.
    velocities = velocities.first(std::min(velocities.size(), values.size()));
    return SonifySeries(values, velocities, dt, from, to, rate);
}

} // namespace pendrava
