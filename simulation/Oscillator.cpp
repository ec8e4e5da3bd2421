#include "simulation/Oscillator.h"

#include <cmath>
#include <limits>

namespace pendrava {

TOscillatorParameters OscillatorParameters;
TSolution Solution = {{1.0}, 0, 0.0, 0.0, 0.0};

void SetDefaultParameters() { OscillatorParameters = TOscillatorParameters{}; }

std::int32_t RoundToInt(double value)
{
    // The sum is formed with a 64-bit significand: in double, 0.49999999999999994 + 0.5 would round
    // up to 1.0. A NaN cannot reach here (every overflow stops a computation before it stores one);
    // it would give 0.
    const long double sum = value >= 0 ? static_cast<long double>(value) + 0.5L
                                       : static_cast<long double>(value) - 0.5L;
    const long double truncated = std::trunc(sum);
    if (truncated >= 2147483647.0L)
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= -2147483648.0L)
        return std::numeric_limits<std::int32_t>::min();
    if (!(truncated == truncated))
        return 0;
    return static_cast<std::int32_t>(truncated);
}

} // namespace pendrava
