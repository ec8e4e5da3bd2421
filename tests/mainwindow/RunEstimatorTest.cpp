// The window's accuracy estimates: the record of the last run reported comes back with the estimate
// of its own parameters, never one of an older run; a run is estimated only where that is wanted, and
// never twice.
#include "mainwindow/RunEstimator.h"
#include "mainwindow/WindowReports.h"
#include "simulation/AccuracyEstimate.h"
#include "support/SimulationState.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pendrava {
namespace {

class RunEstimatorTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetSimulationState(); }
    void TearDown() override { testing::ResetSimulationState(); }

    // A record as the estimator reads it: the parameters and the step count.
    static RunRecord Record(double k, double tMax, double dt)
    {
        RunRecord run;
        run.parameters = OscillatorParameters;
        run.parameters.k = k;
        run.parameters.tMax = tMax;
        run.parameters.dt = dt;
        run.stepCount = static_cast<std::int32_t>(tMax / dt + 0.5);
        return run;
    }

    static void ExpectSameEstimate(const AccuracyEstimate& shown, const AccuracyEstimate& expected)
    {
        EXPECT_EQ(shown.Available, expected.Available);
        EXPECT_EQ(shown.Deviation, expected.Deviation);
        EXPECT_EQ(shown.RelativeDeviation, expected.RelativeDeviation);
        EXPECT_EQ(shown.Unstable, expected.Unstable);
        EXPECT_EQ(shown.LargestGoodStep, expected.LargestGoodStep);
    }

    WindowReports reports;
    QSignalSpy estimated{&reports, &WindowReports::RunEstimated};
};

TEST_F(RunEstimatorTest, TheLastRunComesBackWithItsOwnEstimateAndAnOlderOneIsDropped)
{
    RunEstimator estimator(reports, nullptr);
    estimator.wanted = [] { return true; };
    // An estimate of 200 000 steps, and the next run while its thread is at it or has just posted it.
    emit reports.RunCalculated(Record(300, 20, 0.0001));
    EXPECT_TRUE(estimator.Pending());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const RunRecord next = Record(1, 10, 0.01);
    emit reports.RunCalculated(next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !estimated.isEmpty(); }, 30000));
    QTest::qWait(300); // anything of the first still on its way arrives now, and is dropped
    ASSERT_EQ(estimated.count(), 1);
    const RunRecord run = estimated.first().first().value<RunRecord>();
    EXPECT_EQ(run.parameters.k, 1);
    EXPECT_EQ(run.stepCount, 1000);
    ASSERT_TRUE(run.accuracy.has_value());
    const AccuracyEstimate expected = EstimateAccuracy(next.parameters, next.stepCount);
    ExpectSameEstimate(*run.accuracy, expected);
    EXPECT_FALSE(estimator.Pending());
    ASSERT_TRUE(estimator.Last() && estimator.Last()->accuracy);
    ExpectSameEstimate(*estimator.Last()->accuracy, expected);
}

TEST_F(RunEstimatorTest, ARunIsEstimatedWhereWantedAndOnlyOnce)
{
    bool wanted = false;
    RunEstimator estimator(reports, nullptr);
    estimator.wanted = [&wanted] { return wanted; };
    estimator.EstimateLast(); // no run yet: nothing to estimate
    EXPECT_FALSE(estimator.Pending());

    const RunRecord run = Record(1, 10, 0.01);
    emit reports.RunCalculated(run);
    EXPECT_FALSE(estimator.Pending());
    QTest::qWait(100);
    EXPECT_TRUE(estimated.isEmpty());

    // Asked for, the run at hand is estimated; asked again once its estimate is in, it is told again
    // at once.
    estimator.EstimateLast();
    EXPECT_TRUE(estimator.Pending());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    estimator.EstimateLast(); // under way already, or posted
    ASSERT_TRUE(QTest::qWaitFor([&] { return !estimated.isEmpty(); }, 30000));
    QTest::qWait(100);
    ASSERT_EQ(estimated.count(), 1);
    estimator.EstimateLast();
    EXPECT_FALSE(estimator.Pending());
    ASSERT_EQ(estimated.count(), 2);
    const RunRecord first = estimated[0][0].value<RunRecord>();
    const RunRecord again = estimated[1][0].value<RunRecord>();
    ASSERT_TRUE(first.accuracy && again.accuracy);
    ExpectSameEstimate(*again.accuracy, *first.accuracy);
    ExpectSameEstimate(*first.accuracy, EstimateAccuracy(run.parameters, run.stepCount));

    // A new run starts without the estimate of the one before; wanted, it is estimated at once.
    wanted = true;
    emit reports.RunCalculated(Record(1, 10, 0.05));
    EXPECT_FALSE(estimator.Last()->accuracy.has_value());
    EXPECT_TRUE(estimator.Pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return estimated.count() == 3; }, 30000));
    EXPECT_EQ(estimated[2][0].value<RunRecord>().parameters.dt, 0.05);
}

} // namespace
} // namespace pendrava
