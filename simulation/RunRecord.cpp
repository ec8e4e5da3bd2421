/*
 * Gathers what the last calculation left in the globals into one record, copying the scalars but
 * only viewing the samples in Solution.x.
 */
#include "simulation/RunRecord.h"

#include "simulation/Integrator.h"
#include "simulation/Motion.h"

namespace pendrava {

RunRecord RecordRun()
{
    RunRecord run;
    run.parameters = OscillatorParameters;
    run.stepCount = Solution.StepCount;
    // Samples outnumber steps by one: a StepCount of -3 clamps to 0 and still gives x[0].
    run.samples = std::span<const double>(Solution.x,
                                          static_cast<std::size_t>(std::clamp(Solution.StepCount, 0, MaxSteps)) + 1);
    run.velocities = CurrentVelocities();
    run.lastComputed = LastComputedSample();
    run.xMax = Solution.xMax;
    // ComputedSteps reads stepCount and lastComputed, so both must be filled in before this.
    run.measures = MeasureOscillation(run.samples.first(static_cast<std::size_t>(run.ComputedSteps()) + 1),
                                      run.parameters.dt);
    const TOscillatorParameters& p = run.parameters;
    if (p.FrictionPower == 1 && p.ElongationPower == 1)
        run.exact = ExactLinearOscillation(p.m, p.k, p.D);
    return run;
}

} // namespace pendrava
