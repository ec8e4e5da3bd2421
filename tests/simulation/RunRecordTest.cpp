// The record of a run: made once after a calculation, with the measures of the samples the run
// computed and the closed form where the laws have one.
#include "simulation/Integrator.h"
#include "simulation/RunRecord.h"
#include "support/SimulationState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pendrava {
namespace {

class RunRecordTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetSimulationState(); }
    void TearDown() override { testing::ResetSimulationState(); }

    static void Run(std::int32_t steps)
    {
        Solution.StepCount = steps;
        IntegrateSolution();
    }
};

TEST_F(RunRecordTest, AWholeRunIsMeasuredOnceOnAllItsSamples)
{
    Run(1000);
    const RunRecord run = RecordRun();
    EXPECT_FALSE(run.EndedEarly());
    EXPECT_EQ(run.ComputedSteps(), 1000);
    ASSERT_EQ(run.samples.size(), 1001u);
    EXPECT_EQ(run.samples.data(), Solution.x);
    const OscillationMeasures measured = MeasureOscillation(run.samples, OscillatorParameters.dt);
    EXPECT_EQ(run.measures.ZeroCrossings, measured.ZeroCrossings);
    EXPECT_EQ(run.measures.Period, measured.Period);
    ASSERT_TRUE(run.exact.has_value()); // F = k·v with F = D·x
    EXPECT_NEAR(run.exact->Period, 2.0 * 3.14159265358979 / std::sqrt(10 - 0.25), 1e-12);

    OscillatorParameters.ElongationPower = 3;
    Run(1000);
    EXPECT_FALSE(RecordRun().exact.has_value());
}

TEST_F(RunRecordTest, ARunThatEndedEarlyIsMeasuredOnlyWhereItRan)
{
    // The first step's acceleration leaves the range of numbers: only sample 0 was computed.
    OscillatorParameters.m = 1e-310;
    Run(1000);
    RunRecord run = RecordRun();
    EXPECT_TRUE(run.EndedEarly());
    EXPECT_EQ(run.ComputedSteps(), 0);
    EXPECT_EQ(run.samples.size(), 1001u); // the window still draws the zeros behind the break
    EXPECT_EQ(run.measures.ZeroCrossings, 0);

    // A run of no steps computes one and is whole.
    testing::ResetSimulationState();
    Run(0);
    run = RecordRun();
    EXPECT_FALSE(run.EndedEarly());
    EXPECT_EQ(run.ComputedSteps(), 0);
    EXPECT_EQ(run.samples.size(), 1u);
}

} // namespace
} // namespace pendrava
