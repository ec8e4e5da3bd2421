/*
 * Walks the samples once, collecting crossings and half-swing peaks in step, then averages over
 * entries two apart, because alternate crossings span one whole swing.
 */
#include "simulation/RunMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pendrava {

OscillationMeasures MeasureOscillation(std::span<const double> x, double dt)
{
    std::vector<double> crossings; // in samples, fractional
    std::vector<double> halfSwingPeaks;
    double peak = 0;
    std::size_t lastNonzero = 0;
    bool haveNonzero = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double s = x[i];
        if (s == 0)
            continue;
        if (haveNonzero && (s > 0) != (x[lastNonzero] > 0)) {
            const double before = x[lastNonzero];
            // Samples 1 at index 4 and -3 at index 5 give 4 + 1 · (1 / 4) = 4.25.
            crossings.push_back(static_cast<double>(lastNonzero) +
                                static_cast<double>(i - lastNonzero) * (before / (before - s)));
            // Pushed together with its crossing, so both vectors keep equal length; the peak after
            // the last crossing is never pushed.
            halfSwingPeaks.push_back(peak);
            peak = 0;
        }
        peak = std::max(peak, std::fabs(s));
        lastNonzero = i;
        haveNonzero = true;
    }

    OscillationMeasures measures;
    measures.ZeroCrossings = static_cast<std::int32_t>(crossings.size());
    if (crossings.size() < 3)
        return measures;

    double swings = 0;
    for (std::size_t j = 0; j + 2 < crossings.size(); ++j)
        swings += crossings[j + 2] - crossings[j];
    measures.Period = swings / static_cast<double>(crossings.size() - 2) * dt;

    double decrements = 0;
    for (std::size_t j = 0; j + 2 < halfSwingPeaks.size(); ++j)
        decrements += std::log(halfSwingPeaks[j] / halfSwingPeaks[j + 2]);
    // At least three peaks exist here, so the divisor is at least 1; each peak comes from a
    // nonzero sample, so no ratio divides by zero.
    measures.LogarithmicDecrement = decrements / static_cast<double>(halfSwingPeaks.size() - 2);
    return measures;
}

} // namespace pendrava
