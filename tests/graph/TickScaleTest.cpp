// The elongation scale: tick step, tick count and the label rule, as tables.
#include "graph/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pendrava {
namespace {

std::vector<std::string> Labels(double M, char separator)
{
    const TickScale ticks = ComputeTickScale(M);
    std::vector<std::string> labels;
    for (std::int32_t j = -ticks.n; j <= ticks.n; ++j)
        labels.push_back(ElongationLabel(j, ticks, separator));
    return labels;
}

struct LabelCase {
    const char* name;
    double M;
    char separator;
    std::int32_t e;
    std::int32_t n;
    std::vector<std::string> labels; // bottom to top
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << "M = " << c.M << ", '" << c.separator << "'"; }
};

class LabelRule : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelRule, GivesTheTicksAndTheirTexts)
{
    const LabelCase& c = GetParam();
    const TickScale ticks = ComputeTickScale(c.M);
    EXPECT_EQ(ticks.e, c.e);
    EXPECT_EQ(ticks.n, c.n);
    EXPECT_DOUBLE_EQ(ticks.T, ticks.n * ticks.u);
    EXPECT_EQ(Labels(c.M, c.separator), c.labels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, LabelRule,
    ::testing::Values(
        // The replacement of an all-zero solution.
        LabelCase{"all_zero", 1e-300, '.', -300, 1, {"-1.0E-300", "0.0", "1.0E-300"}},
        LabelCase{"one", 1.0, '.', 0, 1, {"-1.0", "0.0", "1.0"}},
        // M/u comes out a hair above 7: still 7 ticks, not 8.
        LabelCase{"hair_above_seven", 0.07, '.', -2, 7,
                  {"-7.0E-2", "-6.0E-2", "-5.0E-2", "-4.0E-2", "-3.0E-2", "-2.0E-2", "-1.0E-2", "0.0", "1.0E-2",
                   "2.0E-2", "3.0E-2", "4.0E-2", "5.0E-2", "6.0E-2", "7.0E-2"}},
        LabelCase{"fixed_tenths", 0.5, '.', -1, 5,
                  {"-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        LabelCase{"scientific_hundredths", 0.05, '.', -2, 5,
                  {"-5.0E-2", "-4.0E-2", "-3.0E-2", "-2.0E-2", "-1.0E-2", "0.0", "1.0E-2", "2.0E-2", "3.0E-2",
                   "4.0E-2", "5.0E-2"}},
        LabelCase{"two_and_a_half", 2.5, '.', 0, 3, {"-3.0", "-2.0", "-1.0", "0.0", "1.0", "2.0", "3.0"}},
        LabelCase{"nine_and_a_half", 9.5, '.', 0, 10,
                  {"-10.0", "-9.0", "-8.0", "-7.0", "-6.0", "-5.0", "-4.0", "-3.0", "-2.0", "-1.0", "0.0",
                   "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"}},
        // The fixed form ends at e = 3.
        LabelCase{"fixed_up_to_e3", 1500.0, '.', 3, 2, {"-2000.0", "-1000.0", "0.0", "1000.0", "2000.0"}},
        LabelCase{"scientific_from_e4", 20000.0, '.', 4, 2, {"-2.0E4", "-1.0E4", "0.0", "1.0E4", "2.0E4"}},
        // The largest magnitude a start value can bring.
        LabelCase{"start_value_1E300", 1e300, '.', 300, 1, {"-1.0E300", "0.0", "1.0E300"}},
        // A comma where the locale has one, except in the literal zero label of the scientific form.
        LabelCase{"comma_fixed", 0.5, ',', -1, 5,
                  {"-0,5", "-0,4", "-0,3", "-0,2", "-0,1", "0,0", "0,1", "0,2", "0,3", "0,4", "0,5"}},
        LabelCase{"comma_scientific", 0.02, ',', -2, 2, {"-2,0E-2", "-1,0E-2", "0.0", "1,0E-2", "2,0E-2"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
// The time ticks keep "#0.00" while it fits a parameter field, and then read as the field does.
TEST(TimeLabel, TwoDecimalsWhileTheyFitElseAsTheTimeSpanFieldShowsIt)
{
    const struct {
        double t;
        const char* dot;
        const char* comma;
    } cases[] = {
        {5.0, "5.00", "5,00"},         {0.005, "0.01", "0,01"},          {123456789.0, "123456789.00", "123456789,00"},
        {1e10, "10000000000", "10000000000"}, {5e299, "5E299", "5E299"}, {1e300, "1E300", "1E300"},
        {2.5e-301, "0.00", "0,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeLabel(c.t, '.'), c.dot) << c.t;
        EXPECT_EQ(TimeLabel(c.t, ','), c.comma) << c.t;
    }
}
// clang-format on

TEST(TickScale, RejectsMagnitudesWithoutAnExponent)
{
    // Not reachable from the integrator (xMax is a magnitude and 0 is replaced first); an error, not a crash.
    EXPECT_THROW(ComputeTickScale(0.0), GraphError);
    EXPECT_THROW(ComputeTickScale(-1.0), GraphError);
    EXPECT_THROW(ComputeTickScale(std::numeric_limits<double>::infinity()), GraphError);
    EXPECT_THROW(ComputeTickScale(std::numeric_limits<double>::quiet_NaN()), GraphError);
}

TEST(TickScale, CoversDenormalMagnitudes)
{
    // The double nearest 1E-310 lies a little below it, so the step is the coarser denormal 1E-311
    // and ten ticks reach the top.
    const TickScale ticks = ComputeTickScale(1e-310);
    EXPECT_EQ(ticks.e, -311);
    EXPECT_EQ(ticks.n, 10);
    EXPECT_NEAR(ticks.T / 1e-310, 1.0, 1e-12);
    // Below the smallest step, 1E-324 becomes 0 as a double: M/u divides by zero.
    EXPECT_THROW(ComputeTickScale(std::numeric_limits<double>::denorm_min()), GraphError);
}

} // namespace
} // namespace pendrava
