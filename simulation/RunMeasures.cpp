#include "simulation/RunMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pendrava {

namespace {

// Samples looked at together while the curve stays on one side of zero: a block with no sample on
// the other side only raises the half-swing's peak, and needs no test of its own per sample.
constexpr std::size_t Block = 32;
// Two samples at a time, in the compiler's vectors (one SSE2 register on x86-64).
using Doubles = double __attribute__((vector_size(16)));
using Flags = std::int64_t __attribute__((vector_size(16)));
constexpr std::size_t Lanes = sizeof(Doubles) / sizeof(double);

} // namespace

OscillationMeasures MeasureOscillation(std::span<const double> x, double dt)
{
    std::vector<double> crossings; // in samples, fractional
    std::vector<double> halfSwingPeaks;
    const std::size_t n = x.size();
    std::size_t i = 0;
    while (i < n && x[i] == 0)
        ++i;
    if (i < n) {
        // The side of the last nonzero sample: above zero, or not (below, or not a number).
        bool positive = x[i] > 0;
        double peak = std::max(0.0, std::fabs(x[i]));
        ++i;
        // One sample as the definition has it: a nonzero sample on the other side than the last
        // nonzero one ends a half-swing at the crossing between the two.
        const auto step = [&](std::size_t at) {
            const double s = x[at];
            if (s == 0)
                return;
            if ((s > 0) != positive) {
                // The last nonzero sample before this one; there is one, on the side just left.
                std::size_t lastNonzero = at - 1;
                while (x[lastNonzero] == 0)
                    --lastNonzero;
                const double before = x[lastNonzero];
                crossings.push_back(static_cast<double>(lastNonzero) +
                                    static_cast<double>(at - lastNonzero) * (before / (before - s)));
                halfSwingPeaks.push_back(peak);
                peak = 0;
                positive = s > 0;
            }
            peak = std::max(peak, std::fabs(s));
        };
        while (n - i >= Block) {
            // Whether the block has a sample above zero, and whether all its samples are at or above
            // zero (not a number is neither); the largest and the smallest sample, not a number left
            // out as std::max and std::min leave it out.
            Flags above = {}, atOrAbove = ~Flags{};
            Doubles largest = {}, smallest = {};
            for (std::size_t j = 0; j < Block; j += Lanes) {
                Doubles s;
                std::memcpy(&s, &x[i + j], sizeof s);
                above |= s > 0;
                atOrAbove &= s >= 0;
                largest = largest < s ? s : largest;
                smallest = s < smallest ? s : smallest;
            }
            bool anyAbove = false, allAtOrAbove = true;
            for (std::size_t lane = 0; lane < Lanes; ++lane) {
                anyAbove |= above[lane] != 0;
                allAtOrAbove &= atOrAbove[lane] != 0;
            }
            if (positive ? !allAtOrAbove : anyAbove) {
                for (std::size_t j = 0; j < Block; ++j)
                    step(i + j);
            } else {
                // All on the side of the last nonzero sample, or zero: the largest |s| is the largest
                // sample above zero, or the smallest one's magnitude below it.
                for (std::size_t lane = 0; lane < Lanes; ++lane)
                    peak = std::max(peak, positive ? largest[lane] : -smallest[lane]);
            }
            i += Block;
        }
        for (; i < n; ++i)
            step(i);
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
    measures.LogarithmicDecrement = decrements / static_cast<double>(halfSwingPeaks.size() - 2);
    return measures;
}

} // namespace pendrava
