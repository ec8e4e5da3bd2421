// The one table of laws: each code finds its law, codes outside the table find none, and the forces
// point against the elongation and the motion with the size each law gives.
#include "simulation/ForceLaws.h"

#include <gtest/gtest.h>

#include <string>

namespace pendrava {
namespace {

TEST(ForceLaws, EachCodeFindsItsLawAndNoOtherCodeFindsOne)
{
    for (std::int32_t code = -1; code <= 4; ++code) {
        const ForceLaw* friction = FrictionLawOf(code);
        const ForceLaw* spring = SpringLawOf(code);
        EXPECT_EQ(friction != nullptr, code >= 0 && code <= 2) << code;
        EXPECT_EQ(spring != nullptr, code >= 1 && code <= 3) << code;
        if (friction) {
            EXPECT_EQ(friction->code, code);
        }
        if (spring) {
            EXPECT_EQ(spring->code, code);
        }
    }
    // The button sets the power apart; the formula in a line of text does not.
    EXPECT_EQ(std::string(FrictionLawOf(2)->caption), "F = k·v ²");
    EXPECT_EQ(std::string(FrictionLawOf(2)->formula), "F = k·v²");
    EXPECT_EQ(std::string(SpringLawOf(3)->commandLineName), "d-x3");
    EXPECT_EQ(std::string(FrictionLawOf(0)->unit), "");
}

TEST(ForceLaws, ForcesOpposeTheElongationAndTheMotion)
{
    const struct {
        std::int32_t law;
        double value, force;
    } springs[] = {{1, -2, 20}, {2, -2, 40}, {2, 2, -40}, {3, -2, 80}, {3, 0.5, -1.25}, {0, 3, 0}, {4, 3, 0}};
    for (const auto& c : springs)
        EXPECT_DOUBLE_EQ(SpringForce(c.law, 10, c.value), c.force) << c.law << " at " << c.value;

    // clang-format off
    const struct {
        std::int32_t law;
        double v;
        int direction;
        double force;
    } frictions[] = {{0, 0, 1, -0.1 * 2 * 9.81}, {0, 0, -1, 0.1 * 2 * 9.81}, {1, 3, 1, -1.5}, {1, -3, -1, 1.5},
                     {2, 3, 1, -4.5},           {2, -3, -1, 4.5},           {3, 3, 1, 0}};
    for (const auto& c : frictions)
        EXPECT_DOUBLE_EQ(FrictionForce(c.law, 0.1, 2, 0.5, c.v, c.direction), c.force) << c.law << " at " << c.v;
}
// clang-format on

} // namespace
} // namespace pendrava
