// The read-out cursor's arithmetic: columns to times and samples as the curve maps them, the values a
// view reads, the kept runs' values, and the maxima, minima and zero crossings a jump goes to.
#include "GraphFixture.h"
#include "graph/Comparison.h"
#include "graph/Readout.h"
#include "graph/Renderer.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"
#include "simulation/RunMeasures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAreArray;

// Fixture for the tests that need a computed run. The tests of FindFeatures, NextFeature and
// NearestSample use plain TEST instead, since they hand in their own numbers and touch no shared
// state.
class ReadoutTest : public GraphFixture {
protected:
    // Fills the shared parameters and then integrates, in that order, because IntegrateSolution
    // takes no arguments and works from what is set here. The step follows from the other two
    // values, so the last sample lies at tMax: 20 s in 2000 steps gives dt = 0.01. `steps` must
    // not be 0, as it is the divisor.
    static void Integrate(double tMax, std::int32_t steps, double k = 0.3)
    {
        OscillatorParameters.k = k;
        OscillatorParameters.tMax = tMax;
        OscillatorParameters.dt = tMax / steps;
        Solution.StepCount = steps;
        IntegrateSolution();
    }
};

// These have to be constants, not variables, because they also serve as case labels in a switch
// further down.
constexpr auto Max = FeatureKind::Maximum;
constexpr auto Min = FeatureKind::Minimum;
constexpr auto Zero = FeatureKind::ZeroCrossing;

TEST(FindFeatures, TurnsAndCrossingsOfSmallSeries)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> series;
        std::vector<RunFeature> expected;
    };
    // The expected features stand in order of sample, with a turn before a crossing at the same
    // sample, and each kind counts its own numbers from 1. In the first series the sign changes
    // between 0.4 and -0.2, and -0.2 is nearer zero, so the crossing is sample 2; between -0.5 and
    // 0.1 it is sample 4.
    const Case cases[] = {
        {"a start at the top is maximum 1; the crossing is the sample nearer zero",
         {1, 0.4, -0.2, -0.5, 0.1, 0.3},
         {{Max, 0, 1}, {Zero, 2, 1}, {Min, 3, 1}, {Zero, 4, 2}}},
        {"a start rising is minimum 1; the last sample never turns", {-1, 0, 2}, {{Min, 0, 1}, {Zero, 1, 1}}},
        {"a flat top counts once, at its first sample", {0.1, 0.5, 0.5, 0.5, 0.2}, {{Min, 0, 1}, {Max, 1, 1}}},
        {"a flat start then a fall: the start is the maximum", {2, 2, 1}, {{Max, 0, 1}}},
        {"touching zero and going back is no crossing", {1, 0, 0, 1}, {{Max, 0, 1}, {Min, 1, 1}}},
        {"zeros between opposite signs: the first of them", {1, 0, 0, -1}, {{Max, 0, 1}, {Zero, 1, 1}}},
        {"a tie is the earlier sample", {0.5, -0.5, 0.5}, {{Max, 0, 1}, {Zero, 0, 1}, {Min, 1, 1}, {Zero, 1, 2}}},
        {"a start at zero is no crossing", {0, 1, 2, 1}, {{Min, 0, 1}, {Max, 2, 1}}},
        {"the scan ends at a value that is no number", {1, 0.5, 1, nan, -1, 1}, {{Max, 0, 1}, {Min, 1, 1}}},
        {"a resting mass has none", {0.3, 0.3, 0.3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is the index of the last sample, not a count, hence the size less
        // one.
        EXPECT_THAT(FindFeatures(c.series, static_cast<std::int32_t>(c.series.size()) - 1),
                    ElementsAreArray(c.expected));
    }
    // Samples beyond `last` are not read; a series without samples has no features.
    EXPECT_THAT(FindFeatures(std::vector<double>{1, 0.5, 2}, 1), ElementsAreArray({RunFeature{Max, 0, 1}}));
    // `last` is 5 here although nothing is stored, so the scan must be bounded by the series' size
    // as well as by `last`.
    EXPECT_TRUE(FindFeatures({}, 5).empty());
}

TEST(NextFeature, ForwardAndBackFromASample)
{
    const std::vector<RunFeature> features = {{Max, 0, 1}, {Zero, 2, 1}, {Min, 3, 1}, {Zero, 4, 2}, {Max, 6, 2}};
    struct Case {
        FeatureKind kind;
        std::int32_t from;
        bool forward;
        std::optional<std::int32_t> sample;
    };
    // The search is strict in both directions: from sample 0 the next maximum is 6, not the one at
    // 0 itself, so repeated jumps move on. A start of -1 stands before the first sample and finds
    // the minimum at 3. Where nothing lies further on, the result is empty; it does not wrap
    // round.
    const Case cases[] = {{Max, 0, true, 6},  {Max, 6, true, {}},  {Max, 6, false, 0}, {Max, 0, false, {}},
                          {Zero, 2, true, 4}, {Zero, 3, false, 2}, {Min, -1, true, 3}, {Min, 3, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.kind) << " from " << c.from << (c.forward ? " on" : " back"));
        const std::optional<RunFeature> found = NextFeature(features, c.kind, c.from, c.forward);
        // This must stop the test on a mismatch, because the block below dereferences both
        // optionals after testing only `found`.
        ASSERT_EQ(found.has_value(), c.sample.has_value());
        if (found) {
            EXPECT_EQ(found->sample, *c.sample);
            EXPECT_EQ(found->kind, c.kind);
        }
    }
}

TEST(NearestSample, RoundsAndKeepsToTheComputedSamples)
{
    struct Case {
        double t, dt;
        std::int32_t last, expected;
    };
    // Halves round up: 0.005 / 0.01 is 0.5 and gives sample 1. Times outside the run are held to 0
    // and `last`, so 5.0 asks for sample 500 and gets 100. A step of 0 or a `last` of -1 gives -1,
    // meaning no sample. 1e300 / 1e-300 overflows to infinity, so the limit has to apply before
    // the conversion to an integer.
    const Case cases[] = {{0.0, 0.01, 100, 0},   {0.004, 0.01, 100, 0}, {0.005, 0.01, 100, 1}, {0.26, 0.01, 100, 26},
                          {5.0, 0.01, 100, 100}, {-1.0, 0.01, 100, 0},  {0.5, 0.01, 10, 10},   {0.5, 0.0, 10, -1},
                          {0.5, 0.01, -1, -1},   {1e300, 1e-300, 7, 7}, {0.5, 0.25, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << " dt " << c.dt << " last " << c.last);
        EXPECT_EQ(NearestSample(c.t, c.dt, c.last), c.expected);
    }
}

// Each column of the plot reads the sample the curve draws in that column, or one beside it: the read-out
// speaks of the point under the cursor's line.
TEST_F(ReadoutTest, EachColumnReadsASampleTheCurveDrawsThere)
{
    Integrate(20.0, 2000);
    const ReadoutAxis axis = ReadoutAxisOf(GraphView::Elongation, {});
    const PlotAxisGeometry& horizontal = PlotGeometry.Horizontal;
    ASSERT_EQ(axis, (ReadoutAxis{horizontal.Origin, horizontal.Length, 20.0}));
    // Only `ox` and `length` enter the check below; the vertical values just complete the layout.
    const CurveLayout layout{horizontal.Origin, PlotGeometry.Vertical.Origin, horizontal.Length, 1.0};
    for (std::int32_t column = axis.origin; column <= axis.origin + axis.length; ++column) {
        const std::int32_t sample = NearestSample(TimeAtColumn(axis, column), OscillatorParameters.dt, 2000);
        // The integer division truncates, so the curve may stand one column to the left of the
        // cursor. With a length of 392, the column after the origin is 0.051 s, which reads sample
        // 5, and 392 * 5 / 2000 is 0. That is why the next line allows a difference of 1.
        const std::int64_t drawnAt = layout.ox + static_cast<std::int64_t>(layout.length) * sample / 2000;
        EXPECT_LE(std::llabs(drawnAt - column), 1) << "column " << column << " sample " << sample;
        // The way back has to be exact, so ColumnOfTime must round and not truncate: at a length
        // of 392, sample 5 lies at 0.98 columns and must return to column 1.
        EXPECT_EQ(ColumnOfTime(axis, sample * OscillatorParameters.dt), column) << "sample " << sample;
    }
    // Beyond the data range the ends; one column is span / length.
    EXPECT_EQ(TimeAtColumn(axis, axis.origin - 40), 0.0);
    EXPECT_EQ(TimeAtColumn(axis, axis.origin + axis.length + 40), 20.0);
    EXPECT_DOUBLE_EQ(ColumnDuration(axis), 20.0 / horizontal.Length);
}

// Where a part of the run is shown, a column reads the sample the zoomed curve draws there.
TEST_F(ReadoutTest, APartShownIsReadWhereItsCurveIsDrawn)
{
    // The step is 0.001 s so that the 1.5 s shown hold 1500 samples, several for each column at a
    // length of 392. With 2000 steps there would be only 150, and a column could be further than 1
    // from its nearest sample.
    Integrate(20.0, 20000);
    GraphShown shown;
    shown.time = AxisSpan{3.0, 4.5};
    const ReadoutAxis axis = ReadoutAxisOf(GraphView::Elongation, {}, shown.time);
    ASSERT_EQ(axis.from, 3.0);
    // `span` is the time at the right end of the axis, not the length of the part. The duration
    // shown is span - from, here 1.5 s, as the check of ColumnDuration below relies on.
    ASSERT_EQ(axis.span, 4.5);
    std::int32_t checked = 0;
    for (std::int32_t column = axis.origin; column <= axis.origin + axis.length; column += 7) {
        const double t = TimeAtColumn(axis, column);
        ASSERT_GE(t, 3.0);
        ASSERT_LE(t, 4.5);
        const std::int32_t sample = NearestSample(t, OscillatorParameters.dt, 20000);
        const std::optional<CanvasPoint> drawn = ViewPointOf(shown, sample, 1.0);
        ASSERT_TRUE(drawn) << "column " << column;
        EXPECT_LE(std::abs(drawn->X - column), 1) << "column " << column << " sample " << sample;
        EXPECT_EQ(ColumnOfTime(axis, t), column);
        ++checked;
    }
    // Guards against a loop that passes because it hardly ran: with a stride of 7, the axis must
    // be at least 70 columns long to get here.
    EXPECT_GT(checked, 10);
    // Beyond the part its ends; a column is the part's length over the axis's.
    EXPECT_EQ(TimeAtColumn(axis, axis.origin - 40), 3.0);
    EXPECT_EQ(TimeAtColumn(axis, axis.origin + axis.length + 40), 4.5);
    EXPECT_DOUBLE_EQ(ColumnDuration(axis), 1.5 / axis.length);
    // A part that is no span reads the whole run.
    EXPECT_EQ(ReadoutAxisOf(GraphView::Elongation, {}, AxisSpan{2.0, 2.0}), ReadoutAxisOf(GraphView::Elongation, {}));
}

TEST_F(ReadoutTest, TheAxisCoversTheLongestRunTheViewShows)
{
    Integrate(10.0, 1000);
    ComparedRun longer = RecordCurrentRun(0);
    // Only the parameter changes, the samples stay those of 10 s: the axis takes a kept run's
    // duration from its tMax, not from its number of samples.
    longer.parameters.tMax = 30.0;
    ComparedRun withoutVelocities = longer;
    withoutVelocities.parameters.tMax = 50.0;
    // Without velocities a run cannot appear in the velocity or phase view, so its 50 s count for
    // the elongation alone and the other two fall back to 30.
    withoutVelocities.velocities.clear();
    const std::vector<ComparedRun> kept = {longer, withoutVelocities};
    EXPECT_EQ(ReadoutAxisOf(GraphView::Elongation, kept).span, 50.0);
    EXPECT_EQ(ReadoutAxisOf(GraphView::Velocity, kept).span, 30.0);
    EXPECT_EQ(ReadoutAxisOf(GraphView::Energy, kept).span, 10.0); // the energy view draws no kept run
    const ReadoutAxis phase = ReadoutAxisOf(GraphView::Phase, kept);
    EXPECT_EQ(phase.span, 30.0);
    // Twice the half length is not always the full length: an odd 393 halves to 196 and gives 392.
    EXPECT_EQ(phase.length, 2 * PlotGeometry.Horizontal.HalfLength);
}

TEST_F(ReadoutTest, EachViewReadsItsQuantities)
{
    // The small values test the number format: 0.3125 shortens to 0.31, while -0.00123 and 0.004
    // keep their digits, since two decimals would show them as zero.
    const std::vector<double> x = {1.0, 0.3125, -0.00123, -0.5};
    const std::vector<double> v = {0.0, -1.25, -2.0, 0.004};
    EnergySeries energy;
    energy.kinetic = {0, 0.78125, 2, 0.000008};
    energy.spring = {0.5, 0.05, 0.0000008, 0.125};
    energy.friction = {0, 0.1, 0.2, 0.3};
    energy.total = {0.5, 0.93125, 2.2, 0.425};
    // With a step of 0.5 s, sample 3 is read as t = 1.50 s. The run's last sample is 3, so 4 and
    // -1 below are the nearest indices outside it.
    const ReadoutRun run{x, v, &energy, 0.5, 3};
    ReadoutWords german;
    german.energies = {"kinetisch", "Feder", "Reibung", "gesamt", ""};
    struct Case {
        GraphView view;
        std::int32_t sample;
        char separator;
        const ReadoutWords* words;
        const char* expected;
    };
    const ReadoutWords english;
    const Case cases[] = {
        {GraphView::Elongation, 1, '.', &english, "t = 0.50 s, x = 0.31 m"},
        {GraphView::Elongation, 2, ',', &english, "t = 1,00 s, x = -0,00123 m"},
        {GraphView::Velocity, 1, '.', &english, "t = 0.50 s, v = -1.25 m/s"},
        {GraphView::Phase, 3, '.', &english, "t = 1.50 s, x = -0.50 m, v = 0.004 m/s"},
        {GraphView::Energy, 1, '.', &english,
         "t = 0.50 s, kinetic = 0.78 J, spring = 0.05 J, friction = 0.10 J, total = 0.93 J"},
        {GraphView::Energy, 2, ',', &german,
         "t = 1,00 s, kinetisch = 2,00 J, Feder = 8E-7 J, Reibung = 0,20 J, gesamt = 2,20 J"},
        {GraphView::Elongation, 4, '.', &english, ""}, // beyond the computed samples
        {GraphView::Elongation, -1, '.', &english, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ReadoutText(c.view, *c.words, run, c.sample, c.separator), c.expected);
    }
    // Without energies the energy view reads nothing; a finer step gives the time more decimals.
    EXPECT_EQ(ReadoutText(GraphView::Energy, english, {x, v, nullptr, 0.5, 3}, 1, '.'), "");
    EXPECT_EQ(ReadoutText(GraphView::Elongation, english, {x, v, nullptr, 0.005, 3}, 1, '.'),
              "t = 0.005 s, x = 0.31 m");
    EXPECT_EQ(ReadoutText(GraphView::Elongation, english, {x, v, nullptr, 0.0005, 3}, 3, '.'),
              "t = 0.0015 s, x = -0.50 m");
}

TEST_F(ReadoutTest, KeptRunsReadTheirNearestSampleWithinTheirSpan)
{
    Integrate(5.0, 500);
    const ComparedRun kept = RecordCurrentRun(0);
    // Both 0.262 and 0.258 are nearest to sample 26 at dt = 0.01. The expected texts are built
    // with ReadoutNumber, so this test checks which sample is chosen and not how numbers are
    // written.
    const double x26 = kept.samples[26], v26 = kept.velocities[26];
    const std::string x = "x = " + ReadoutNumber(x26, '.') + " m", v = "v = " + ReadoutNumber(v26, '.') + " m/s";
    EXPECT_EQ(KeptReadoutText(GraphView::Elongation, kept, 0.262, '.'), x);
    EXPECT_EQ(KeptReadoutText(GraphView::Velocity, kept, 0.258, '.'), v);
    EXPECT_EQ(KeptReadoutText(GraphView::Phase, kept, 0.26, '.'), x + ", " + v);
    EXPECT_EQ(KeptReadoutText(GraphView::Energy, kept, 0.26, '.'), "");
    // A kept run is readable up to half a step past its end: 5.004 s still rounds to sample 500,
    // while 5.006 s rounds to 501 and gives an empty text rather than the last value.
    EXPECT_EQ(KeptReadoutText(GraphView::Elongation, kept, 5.004, '.'),
              "x = " + ReadoutNumber(kept.samples[500], '.') + " m");
    EXPECT_EQ(KeptReadoutText(GraphView::Elongation, kept, 5.006, '.'), ""); // its span has ended
    ComparedRun withoutVelocities = kept;
    withoutVelocities.velocities.clear();
    EXPECT_EQ(KeptReadoutText(GraphView::Velocity, withoutVelocities, 0.26, '.'), "");
}

// The default run's turns and crossings against the samples themselves and the run's own measures.
TEST_F(ReadoutTest, TheDefaultRunsFeaturesAreItsTurnsAndCrossings)
{
    Integrate(20.0, 2000);
    const ReadoutRun run = CurrentReadoutRun(GraphView::Elongation);
    ASSERT_EQ(run.last, 2000);
    const std::vector<RunFeature> features = FindFeatures(FeatureSeries(GraphView::Elongation, run), run.last);
    const OscillationMeasures measures = MeasureOscillation(run.x, run.dt);
    std::int32_t maxima = 0, crossings = 0;
    for (const RunFeature& f : features) {
        const std::size_t i = static_cast<std::size_t>(f.sample);
        switch (f.kind) {
        case Max:
            EXPECT_EQ(f.number, ++maxima);
            // Equality is allowed towards the next sample but not towards the previous one,
            // because a flat top is reported at its first sample. Reading i + 1 stays within the
            // run, as the last sample is never a turn.
            EXPECT_GE(run.x[i], run.x[i + 1]);
            if (i > 0) {
                EXPECT_GT(run.x[i], run.x[i - 1]);
            }
            break;
        case Min:
            // No test for i > 0 is needed as for the maxima: this run starts at its maximum, so a
            // minimum has a sample before it.
            EXPECT_LE(run.x[i], run.x[i + 1]);
            EXPECT_LT(run.x[i], run.x[i - 1]);
            break;
        case Zero:
            EXPECT_EQ(f.number, ++crossings);
            // The crossing is whichever sample is nearer zero, so the sign may change just before
            // or just after it. Comparing the two neighbours covers both cases.
            EXPECT_TRUE(std::signbit(run.x[i - 1]) != std::signbit(run.x[i + 1]) || run.x[i] == 0) << i;
            break;
        }
    }
    EXPECT_EQ(crossings, measures.ZeroCrossings);
    // Maximum 1 is the start, maximum 2 one period later.
    ASSERT_GE(maxima, 2);
    // Searching strictly after sample 0 skips maximum 1. The result is dereferenced unchecked,
    // which the assertion of at least two maxima above allows.
    const RunFeature second = *NextFeature(features, Max, 0, true);
    ASSERT_TRUE(measures.Period.has_value());
    // A maximum can only be placed on a whole sample, so the comparison leaves two steps, 0.02 s,
    // of room.
    EXPECT_NEAR(second.sample * run.dt, *measures.Period, 2 * run.dt);
    const std::string text = FeatureText(GraphView::Elongation, {}, run, second, '.');
    EXPECT_EQ(text, "maximum 2: " + ReadoutText(GraphView::Elongation, {}, run, second.sample, '.'));
    // In the velocity view the jumps go to v's turns: v starts at 0 and falls, so maximum 1 is the start.
    const std::vector<RunFeature> ofV = FindFeatures(FeatureSeries(GraphView::Velocity, run), run.last);
    ASSERT_FALSE(ofV.empty());
    EXPECT_EQ(ofV.front(), (RunFeature{Max, 0, 1}));
    EXPECT_EQ(FeatureText(GraphView::Velocity, {}, run, ofV.front(), '.'), "maximum 1: t = 0.00 s, v = 0.00 m/s");
}

TEST_F(ReadoutTest, TheEnergyViewReadsTheCurrentEnergies)
{
    Integrate(5.0, 500);
    const ReadoutRun run = CurrentReadoutRun(GraphView::Energy);
    // Without energies ReadoutText returns an empty text, so this stops the test with the actual
    // cause.
    ASSERT_NE(run.energy, nullptr);
    const EnergySeries& e = CurrentEnergy();
    const ReadoutWords words;
    EXPECT_EQ(ReadoutText(GraphView::Energy, words, run, 100, '.'),
              "t = 1.00 s, kinetic = " + ReadoutNumber(e.kinetic[100], '.') + " J, spring = " +
                  ReadoutNumber(e.spring[100], '.') + " J, friction = " + ReadoutNumber(e.friction[100], '.') +
                  " J, total = " + ReadoutNumber(e.total[100], '.') + " J");
}

} // namespace
} // namespace pendrava
