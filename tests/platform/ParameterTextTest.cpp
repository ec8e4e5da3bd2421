// A parameter as a field shows it: what the next calculation reads back from the field must be the
// number that was stored or typed.
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace pendrava {
namespace {

struct Shown {
    double value;
    const char* text; // with "." as the separator
};

std::string WithComma(std::string text)
{
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// clang-format off
TEST(ParameterText, TwoDecimalsWhereTheyKeepTheNumberElseTheShortestTextThatDoes)
{
    const Shown cases[] = {
        // At most two decimals: as the window has always shown them, the defaults included.
        {1.0, "1.00"}, {0.1, "0.10"}, {10.0, "10.00"}, {0.01, "0.01"}, {0.0, "0.00"}, {-0.0, "0.00"},
        {30.0, "30.00"}, {-2.5, "-2.50"}, {0.13, "0.13"}, {123456789.5, "123456789.50"},
        // Two decimals that would not fit the field's 12 characters: the whole number where it fits,
        // else an exponent.
        {123456789012.0, "123456789012"}, {-12345678901.0, "-12345678901"}, {1e15, "1E15"}, {1e300, "1E300"},
        {-1e300, "-1E300"}, {2e305, "2E305"}, {1234567890.5, "1234567890.5"},
        // More decimals, in fixed notation while it fits the field.
        {0.001, "0.001"}, {0.126, "0.126"}, {0.0001, "0.0001"}, {-0.005, "-0.005"}, {1.0 / 1024, "0.0009765625"},
        {0.0000001, "0.0000001"}, {123.4567, "123.4567"}, {-0.00012345, "-0.00012345"},
        // Too many digits for fixed notation within 12 characters: a mantissa and an exponent.
        {1e-20, "1E-20"}, {1.25e-15, "1.25E-15"}, {-3e-300, "-3E-300"}, {1.234567e-10, "1.234567E-10"},
        {5e-324, "5E-324"},
        // Nothing of 12 characters reads back: the closest.
        {1.0 / 3, "0.3333333333"}, {0.1 + 0.2, "0.30"}, {-2.0 / 3, "-0.666666667"},
        {1.2345678901234e-300, "1234568E-306"},
        // Without a separator where the exponent form with one is a character too long.
        {12345678e-99, "12345678E-99"}, {1.2345678e-11, "12345678E-18"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ParameterText(value, '.'), text) << value;
        EXPECT_EQ(ParameterText(value, ','), WithComma(text)) << value;
    }
}
// clang-format on

TEST(ParameterText, EveryNumberTypedWithinTheFieldReadsBackUnchanged)
{
    // Texts of up to 12 characters as the field admits them: a sign, digits, a separator, an exponent.
    std::mt19937_64 random(20261216);
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        text += digits(1 + static_cast<int>(random() % 9));
        if (random() % 2)
            text += "." + digits(1 + static_cast<int>(random() % 8));
        if (random() % 2 == 0)
            text += "E" + std::string(random() % 2 ? "-" : "") + digits(1 + static_cast<int>(random() % 3));
        if (text.size() > 12)
            continue;
        double value = 0;
        try {
            value = StrToFloat(text, '.');
        } catch (const ConversionError&) {
            continue; // beyond the range of numbers
        }
        for (const char separator : {'.', ','}) {
            const std::string shown = ParameterText(value, separator);
            EXPECT_EQ(StrToFloat(shown, separator), value) << text << " shown as " << shown;
            EXPECT_LE(shown.size(), 12u) << text;
        }
        ++checked;
    }
    EXPECT_GT(checked, 10000);
}

TEST(ParameterText, NeverLongerThanTheField)
{
    for (const double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(), 1.0 / 7 * 1e200, -2.0 / 3 * 1e-200, 9.99e11,
                               1e12 + 0.5, 12345678901234.56})
        for (const char separator : {'.', ','})
            EXPECT_LE(ParameterText(value, separator).size(), 12u) << value;
}

} // namespace
} // namespace pendrava
