/*
 * Feeds seven parameter texts to CalculateSolution and checks the parameters, the rewritten texts,
 * the recorded beeps and the samples that result. FieldTable takes the place of the window, and
 * the fixture resets the shared globals before each test because they outlive it. The path is
 * read, repair, derive the step count from tMax / dt, integrate. A text that is no number ends the
 * reading but not the run; a quotient beyond the range of a double ends the call with an
 * exception.
 */
#include "platform/Locale.h"
#include "platform/RecordingSound.h"
#include "simulation/Intake.h"
#include "simulation/Oscillator.h"
#include "support/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pendrava {
namespace {

// The seven texts as the window would hold them, with a log of what the intake rewrote.
class FieldTable : public ParameterFields {
public:
    FieldTable(std::array<std::string, 7> texts) : texts_(std::move(texts)) {}

    std::string FieldText(ParameterField field) const override { return texts_[Index(field)]; }
    void SetFieldText(ParameterField field, const std::string& text) override
    {
        texts_[Index(field)] = text;
        ++rewrites;
    }
    const std::string& operator[](ParameterField field) const { return texts_[Index(field)]; }

    int rewrites = 0;

private:
    // The enumerator's value is the position in the array, so the texts must be listed in
    // enumerator order: mass, friction, spring constant, tMax, deltaT, x0, v0.
    static std::size_t Index(ParameterField field) { return static_cast<std::size_t>(field); }
    std::array<std::string, 7> texts_;
};

using F = ParameterField;

class IntakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ResetSimulationState();
        DecimalSeparator = '.';
    }
    // The separator is a global and one test sets a comma; left in place, it would reach tests of
    // other fixtures.
    void TearDown() override { DecimalSeparator = '.'; }

    // Checks each tone while counting, so a test that compares the count also rules out other
    // tones. It uses EXPECT because ASSERT needs a function returning void.
    std::size_t BeepCount() const
    {
        for (const auto& tone : sound.beeps)
            EXPECT_EQ(tone, (RecordingSoundSink::Tone{1000, 100}));
        return sound.beeps.size();
    }

    RecordingSoundSink sound;
};

TEST_F(IntakeTest, TheTextsOfTheDefaultsGiveAThousandStepsWithoutABeep)
{
    FieldTable fields({"1.00", "1.00", "10.00", "10.00", "0.01", "1.00", "0.00"});
    CalculateSolution(fields);
    EXPECT_EQ(BeepCount(), 0u);
    EXPECT_EQ(fields.rewrites, 0);
    EXPECT_EQ(Solution.StepCount, 1000);
    EXPECT_EQ(Solution.x[1], 1.0);
    EXPECT_DOUBLE_EQ(Solution.x[2], 0.998505);
}

TEST_F(IntakeTest, EveryFieldGoesToItsParameter)
{
    // Neither the default 0.1 nor the field's 3, so a stray write to mue would show.
    OscillatorParameters.mue = 0.5;
    FieldTable fields({"2", "3", "4", "5", "0.5", "-6", "7"});
    CalculateSolution(fields);
    const TOscillatorParameters& P = OscillatorParameters;
    EXPECT_EQ(P.m, 2.0);
    EXPECT_EQ(P.k, 3.0);
    EXPECT_EQ(P.mue, 0.5); // friction law 1 reads the field into k
    EXPECT_EQ(P.D, 4.0);
    EXPECT_EQ(P.tMax, 5.0);
    EXPECT_EQ(P.dt, 0.5);
    EXPECT_EQ(P.x0, -6.0);
    EXPECT_EQ(P.v0, 7.0);
    EXPECT_EQ(Solution.StepCount, 10);
    EXPECT_EQ(Solution.x[0], -6.0);
}

TEST_F(IntakeTest, DryFrictionReadsTheFrictionFieldIntoMue)
{
    OscillatorParameters.FrictionPower = 0;
    FieldTable fields({"1", "0.3", "10", "10", "0.01", "1", "0"});
    CalculateSolution(fields);
    EXPECT_EQ(OscillatorParameters.mue, 0.3);
    EXPECT_EQ(OscillatorParameters.k, 1.0);
}

TEST_F(IntakeTest, ReadingStopsAtTheFirstTextThatIsNoNumber)
{
    // The empty third text stops the reading. The four after it are valid and differ from the
    // defaults, so reading one of them would show below.
    FieldTable fields({"2.5", "3", "", "99", "0.5", "5", "6"});
    CalculateSolution(fields);
    EXPECT_EQ(BeepCount(), 1u);
    const TOscillatorParameters& P = OscillatorParameters;
    EXPECT_EQ(P.m, 2.5);
    EXPECT_EQ(P.k, 3.0);
    EXPECT_EQ(P.D, 10.0);
    EXPECT_EQ(P.tMax, 10.0);
    EXPECT_EQ(P.dt, 0.01);
    EXPECT_EQ(P.x0, 1.0);
    EXPECT_EQ(P.v0, 0.0);
    EXPECT_EQ(fields[F::SpringConstant], "");
    EXPECT_EQ(fields.rewrites, 0);
    EXPECT_EQ(Solution.StepCount, 1000); // the run goes on with the mix
}

// One input and its expected outcome. Each repair beeps once, and so does a text that is no
// number: mass 0, time step 0, a span of 30 and the text x make 4. The name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct RepairCase {
    const char* name;
    std::array<std::string, 7> texts;
    std::size_t beeps;
    std::int32_t stepCount;
    F rewritten;
    const char* newText; // nullptr: nothing rewritten
};

class RepairTest : public IntakeTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, BeepsAndRewrites)
{
    const RepairCase& c = GetParam();
    FieldTable fields(c.texts);
    CalculateSolution(fields);
    EXPECT_EQ(BeepCount(), c.beeps);
    // The rounded quotient decides: 200000.4 gives 200000 and passes, 200000.5 gives 200001 and is
    // limited. A zero span or a negative time step is not repaired, so the count can be 0 or
    // -1000.
    EXPECT_EQ(Solution.StepCount, c.stepCount);
    if (c.newText) {
        EXPECT_EQ(fields[c.rewritten], c.newText);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Repairs, RepairTest,
    ::testing::Values(
        RepairCase{"ZeroTimeStep", {"1", "1", "10", "10", "0", "1", "0"}, 1, 100000, F::deltaT, "0.0001"},
        RepairCase{"NegativeZeroTimeStep", {"1", "1", "10", "10", "-0", "1", "0"}, 1, 100000, F::deltaT, "0.0001"},
        RepairCase{"ZeroMass", {"0", "1", "10", "10", "0.01", "1", "0"}, 1, 1000, F::Mass, "0.001"},
        RepairCase{"NegativeZeroMass", {"-0", "1", "10", "10", "0.01", "1", "0"}, 1, 1000, F::Mass, "0.001"},
        RepairCase{"NegativeMassPasses", {"-1", "1", "10", "10", "0.01", "1", "0"}, 0, 1000, F::Mass, "-1"},
        RepairCase{"QuotientJustBelowTheLimitHalf", {"1", "1", "10", "200000.4", "1", "1", "0"}, 0, 200000, F::tMax, "200000.4"},
        RepairCase{"QuotientRoundingAboveTheLimit", {"1", "1", "10", "200000.5", "1", "1", "0"}, 1, 200000, F::tMax, "200000.00"},
        RepairCase{"QuotientBeyond32Bits", {"1", "1", "10", "100000", "0.00001", "1", "0"}, 1, 200000, F::tMax, "2.00"},
        // 200 000 steps of 1E300 s: two decimals would give 306 characters, which the field cuts short.
        RepairCase{"LimitedSpanTooLongForTwoDecimals", {"1", "1", "10", "1E307", "1E300", "1", "0"}, 1, 200000, F::tMax, "2E305"},
        RepairCase{"ZeroSpan", {"1", "1", "10", "0", "0.01", "1", "0"}, 0, 0, F::tMax, "0"},
        RepairCase{"NegativeTimeStepPasses", {"1", "1", "10", "10", "-0.01", "1", "0"}, 0, -1000, F::deltaT, "-0.01"},
        RepairCase{"AllThreeRepairsAndAFailure", {"0", "1", "10", "30", "0", "1", "x"}, 4, 200000, F::tMax, "20.00"}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(IntakeTest, AZeroTimeStepWithALongSpanBeepsTwice)
{
    // The time step is repaired before the quotient is formed: 30 / 0.0001 = 300000 steps exceed
    // MaxSteps, so tMax becomes 200000 · 0.0001 = 20.
    FieldTable fields({"1", "1", "10", "30", "0", "1", "0"});
    CalculateSolution(fields);
    EXPECT_EQ(BeepCount(), 2u);
    EXPECT_EQ(OscillatorParameters.dt, 0.0001);
    EXPECT_EQ(OscillatorParameters.tMax, 20.0);
    EXPECT_EQ(Solution.StepCount, MaxSteps);
    EXPECT_EQ(fields[F::deltaT], "0.0001");
    EXPECT_EQ(fields[F::tMax], "20.00");
    EXPECT_EQ(fields.rewrites, 2);
}

TEST_F(IntakeTest, RepairedTextsUseTheLocaleSeparator)
{
    DecimalSeparator = ',';
    FieldTable fields({"0", "1,5", "10", "30", "0", "1", "0"});
    CalculateSolution(fields);
    EXPECT_EQ(OscillatorParameters.k, 1.5);
    EXPECT_EQ(fields[F::Mass], "0,001");
    EXPECT_EQ(fields[F::deltaT], "0,0001");
    EXPECT_EQ(fields[F::tMax], "20,00");
    EXPECT_EQ(BeepCount(), 3u);
}

TEST_F(IntakeTest, AnOverflowingQuotientReachesTheCallerAndKeepsTheLastRun)
{
    FieldTable defaults({"1", "1", "10", "10", "0.01", "1", "0"});
    CalculateSolution(defaults);
    const double x2 = Solution.x[2];

    FieldTable fields({"0", "2", "10", "1E300", "1E-300", "0.5", "0"});
    EXPECT_THROW(CalculateSolution(fields), StepQuotientOverflow);
    EXPECT_EQ(Solution.StepCount, 1000);
    EXPECT_EQ(Solution.x[0], 1.0);
    EXPECT_EQ(Solution.x[2], x2);
    // what was read and repaired before keeps its new value
    EXPECT_EQ(OscillatorParameters.m, 0.001);
    EXPECT_EQ(OscillatorParameters.k, 2.0);
    EXPECT_EQ(OscillatorParameters.tMax, 1E300);
    // x0 comes after dt in the field order, so its new value shows that the reading was complete
    // before the division 1E300 / 1E-300 failed. Solution.x[0] still holds the old 1.0.
    EXPECT_EQ(OscillatorParameters.x0, 0.5);
    EXPECT_EQ(fields[F::Mass], "0.001");
}

TEST_F(IntakeTest, AnyTextGivesAValueABeepOrARepairButNeverAnInfinity)
{
    const char* texts[] = {"",   "-",     "E",           "1E",      "1e5",   "abc",    "1.5.5",
                           " 1", "1E999", "-1E999",      "1E-999",  "1E308", "-1E308", "1E-308",
                           "0",  "-0",    "12345678901", "0.00001", "-0.01"};
    for (const char* text : texts)
        for (std::size_t field = 0; field < 7; ++field) {
            // Without a reset per case, a text that stops the reading would leave parameters of
            // the previous case in force.
            testing::ResetSimulationState();
            std::array<std::string, 7> values{"1", "1", "10", "10", "0.01", "1", "0"};
            values[field] = text;
            FieldTable fields(values);
            // A huge span or a tiny time step can overflow the quotient: 1E308 / 0.01 and 10 /
            // 1E-308 both do.
            try {
                CalculateSolution(fields);
            } catch (const StepQuotientOverflow&) {
                continue; // reported to the user by the window
            }
            // One step is computed even for a count of 0 or below, such as -1000 for the time step
            // -0.01, so samples 0 and 1 are checked in any case.
            const std::int32_t last = std::max(Solution.StepCount, 1);
            for (std::int32_t i = 0; i <= last; ++i)
                ASSERT_TRUE(std::isfinite(Solution.x[i])) << text << " in field " << field;
        }
}

} // namespace
} // namespace pendrava
