#pragma once
// Resets the process-wide simulation records to their state at program start.
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"

#include <algorithm>
#include <iterator>

namespace pendrava::testing {

inline void ResetSimulationState()
{
    SetDefaultParameters();
    std::fill(std::begin(Solution.x), std::end(Solution.x), 0.0);
    Solution.x[0] = 1.0;
    Solution.StepCount = 0;
    Solution.xMax = 0;
    Solution.v = 0;
    Solution.a = 0;
    std::fill(std::begin(SolutionVelocity), std::end(SolutionVelocity), 0.0);
    ForgetCurrentEnergy();
}

} // namespace pendrava::testing
