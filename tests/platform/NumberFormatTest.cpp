// The number texts under both decimal separators, run once in the "C" locale and once more with a
// German glibc locale active, where printf and strtod would use a decimal comma.
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pendrava {
namespace {

// Checks the conversions between numbers and text against tables of exact expected results and
// against random values. Each expected text is written once with a decimal point, and ForSeparator
// turns it into the decimal comma form, so one table serves both separators passed as an argument.
// The fixture sets the process locale before each test and puts it back afterwards, which shows
// that the results depend on that argument and not on the C library. The random tests feed the
// formatting functions' output back through StrToFloat, so the writers and the reader are checked
// against each other as well as against the tables.
constexpr char separators[] = {'.', ','};

// Tables are written with "." as the separator and "," as the foreign one; for the decimal comma
// the two trade places.
std::string ForSeparator(std::string text, char separator)
{
    // Both characters are exchanged in a single pass. Two replacements one after the other would
    // merge them: "1,5" would become "1.5" and then "1,5" again. Texts with neither character,
    // such as "NAN" or "1E15", come back unchanged.
    if (separator == ',')
        for (char& c : text)
            c = c == '.' ? ',' : c == ',' ? '.' : c;
    return text;
}

// The parameter is the name of the locale to run under, so each TEST_P body below runs once per
// locale in the instantiation.
class NumberFormatTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // A null second argument only asks for the current locale. The answer must be copied
        // before the next setlocale call, which may overwrite the storage it points to.
        savedLocale_ = std::setlocale(LC_ALL, nullptr);
        // No skip: scripts/bootstrap generates de_DE.UTF-8, so a missing locale is a broken machine.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << "locale " << GetParam() << " is missing; run scripts/bootstrap";
        if (std::string(GetParam()) != "C") {
            // Make sure the locale really changes what the C library does with numbers.
            ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        }
    }
    // GoogleTest calls this even when an assertion in SetUp has failed, and the name is saved
    // before the first assertion, so there is a locale to go back to. The locale belongs to the
    // whole process, so without this step it would leak into later tests.
    void TearDown() override { std::setlocale(LC_ALL, savedLocale_.c_str()); }

private:
    std::string savedLocale_;
};

// Test names may hold only letters, digits and underscores, so "de_DE.UTF-8" cannot serve as a
// suffix itself. The choice looks at the first letter only: a further locale would be named "C" or
// "German" too and clash with an existing name, so extend this function along with the list.
INSTANTIATE_TEST_SUITE_P(Locales, NumberFormatTest, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.param)[0] == 'C' ? "C" : "German"; });

// 1e300 has no exact double. These are all the digits of the nearest one, which is why they stop
// being zeros after the 16th place; fixed notation has to print them and not pad with zeros.
const char* const Exact1e300 =
    "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
    "0437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689"
    "53234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160";

TEST_P(NumberFormatTest, FormatFloatRoundsTheExactValueHalfAwayFromZero)
{
    struct Case {
        const char* pattern;
        double value;
        // A std::string and not a pointer, because the rows for 1e300 are put together at run time
        // and must own their text.
        std::string expected;
    };
    const std::vector<Case> cases = {
        // typical values, one per pattern
        {"0.00", 1.0, "1.00"},
        {"#0.00", 3.14159, "3.14"},
        {"#0.000", 0.001, "0.001"},
        {"#0.0000", 0.0001, "0.0001"},
        {"0.0", 20.0, "20.0"},
        {"0.00", 0.5, "0.50"},
        {"#0.00", 123456.789, "123456.79"},
        // exact binary halves go away from zero; decimal "halves" that are below it in binary do not
        {"#0.00", 0.125, "0.13"},
        {"0.0", 0.25, "0.3"},
        {"0.0", 2.5, "2.5"},
        {"#0.000", 0.0625, "0.063"},
        {"#0.0000", 0.03125, "0.0313"},
        {"0.00", 123456789.125, "123456789.13"},
        {"0.00", 1.005, "1.00"}, // 1.00499999999999989...
        {"0.00", 2.675, "2.67"}, // 2.67499999999999982...
        {"0.0", 0.35, "0.3"},    // 0.34999999999999997...
        {"0.0", 0.45, "0.5"},    // 0.45000000000000001...
        {"0.0", 0.05, "0.1"},    // 0.05000000000000000277...
        {"#0.0000", 0.00005, "0.0001"},
        // a carry through every digit
        {"0.00", 9.9999, "10.00"},
        {"#0.000", 999.9999, "1000.000"},
        {"0.0", 0.96, "1.0"},
        // negatives
        {"0.00", -1.5, "-1.50"},
        {"#0.00", -0.125, "-0.13"},
        {"0.0", -0.25, "-0.3"},
        {"0.00", -0.005, "-0.01"},
        {"0.0", -0.05, "-0.1"},
        {"#0.0000", -12.34567, "-12.3457"},
        // values that round to zero drop their sign
        {"0.00", -0.001, "0.00"},
        {"0.00", -0.0049, "0.00"},
        {"0.0", -0.04, "0.0"},
        {"#0.0000", -0.00004, "0.0000"},
        {"0.00", -0.0, "0.00"},
        {"0.00", 0.0, "0.00"},
        {"0.00", 5e-324, "0.00"},
        // large values stay in full fixed notation
        {"0.00", 1e22, "10000000000000000000000.00"},
        {"#0.00", 1e300, std::string(Exact1e300) + ".00"},
        {"0.0", -1e300, "-" + std::string(Exact1e300) + ".0"},
        // never reached by the program, but defined
        {"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0.00", std::numeric_limits<double>::infinity(), "INF"},
        {"0.00", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (char separator : separators)
        for (const auto& c : cases)
            EXPECT_EQ(FormatFloat(c.pattern, c.value, separator), ForSeparator(c.expected, separator))
                << c.pattern << " of " << c.value << " with '" << separator << "'";

    // The largest double has 309 digits before the separator; the separator and two decimals make
    // up the other three characters.
    EXPECT_EQ(FormatFloat("0.00", DBL_MAX, '.').size(), 309u + 3u);
}

TEST_P(NumberFormatTest, MeasuredValueTextKeepsThreeSignificantDigitsBelowOneHundredth)
{
    // The value before rounding selects the form. 0.0099996 lies below 0.01, so it gets three
    // significant digits and carries to "0.0100", while 0.01 itself gets three decimals, "0.010".
    const struct {
        double value;
        std::string expected;
    } cases[] = {
        // three decimals from 0.01 on, and for zero
        {2.0049, "2.005"},
        {0.15, "0.150"},
        {0.01, "0.010"},
        {1234.5678, "1234.568"},
        {0.0, "0.000"},
        {-0.0, "0.000"},
        {-0.956, "-0.956"},
        // below 0.01 three significant digits, halves away from zero, zeros kept
        {0.0099949, "0.00999"},
        {0.0099996, "0.0100"},
        {0.00123, "0.00123"},
        {0.005, "0.00500"},
        {0.0000994, "0.0000994"},
        {0.00009935, "0.0000994"}, // 9.9350000000000000025...E-5
        {-0.00123456, "-0.00123"},
        {0.00001, "0.0000100"},
        // below 0.00001 with an exponent
        {0.00000994, "9.94E-6"},
        {-1.5e-20, "-1.50E-20"},
        {5e-324, "4.94E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (char separator : separators)
        for (const auto& c : cases)
            EXPECT_EQ(MeasuredValueText(c.value, separator), ForSeparator(c.expected, separator))
                << c.value << " with '" << separator << "'";
}

// clang-format off
// What a listener hears of a number: three significant digits, no trailing zeros.
TEST_P(NumberFormatTest, SpokenNumberKeepsThreeSignificantDigits)
{
    // Rounding comes first and the zeros go afterwards: 9.996 rounds to 10.0 and is spoken as
    // "10", 2.0049 rounds to 2.00 and becomes "2". In 1234567 the dropped digits before the
    // separator turn into zeros, "1230000", since they carry the magnitude.
    const struct {
        double value;
        const char* spoken;
    } numbers[] = {{0, "0"}, {-0.0, "0"}, {1234567, "1230000"}, {0.000123456, "0.000123"}, {2.0049, "2"},
                   {9.996, "10"}, {1e300, "1E300"}, {-1.5e-7, "-1.5E-7"},
                   {-std::numeric_limits<double>::infinity(), "-INF"}, {std::numeric_limits<double>::quiet_NaN(), "NAN"}};
    for (char separator : separators)
        for (const auto& row : numbers)
            EXPECT_EQ(SpokenNumber(row.value, separator), ForSeparator(row.spoken, separator))
                << row.value << " with '" << separator << "'";
}
// clang-format on

TEST_P(NumberFormatTest, FormatFloatRefusesUnknownPatterns)
{
    // The match is strict: "#0.000" is a known pattern but "0.000" is not, and one trailing space
    // is enough for a refusal. Patterns are written with a point whatever the output separator is,
    // so "0,00" is refused too.
    for (const char* pattern : {"", "0.000", "#.##", "0,00", "0.00 ", "#0.00000", "0"})
        EXPECT_THROW(FormatFloat(pattern, 1.0, '.'), ConversionError) << '"' << pattern << '"';
}

// Every pattern keeps its text within half a unit of its last decimal of the value.
TEST_P(NumberFormatTest, FormatFloatStaysWithinHalfAUnitOverRandomValues)
{
    struct Pattern {
        const char* text;
        int decimals;
    };
    const Pattern patterns[] = {{"0.00", 2}, {"#0.00", 2}, {"#0.000", 3}, {"#0.0000", 4}, {"0.0", 1}};
    // A fixed seed gives the same values on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 8);
    for (int i = 0; i < 20000; ++i) {
        // The magnitude stays below 10 * 10^8 = 1e9, which keeps the rounding error of the
        // comparison below far smaller than half a unit of four decimals.
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const char separator = separators[i % 2];
        for (const auto& p : patterns) {
            const std::string text = FormatFloat(p.text, value, separator);
            const auto point = text.find(separator);
            ASSERT_NE(point, std::string::npos) << text;
            // Counts what follows the separator: in "-12.35" the separator is at index 3 of 6
            // characters, so 6 - 3 - 1 = 2 decimals.
            ASSERT_EQ(text.size() - point - 1, static_cast<std::size_t>(p.decimals)) << text;
            ASSERT_NE(text.find_first_of("0123456789"), point) << "no digit before the separator: " << text;
            const double unit = std::pow(10.0, -p.decimals);
            // For two decimals the unit is 0.01 and the text may be 0.005 away. The factor 1 +
            // 1e-9 and the term relative to the value allow for rounding in reading the text back
            // and in the subtraction; at 1e9 that term is 1e-6.
            ASSERT_LE(std::fabs(StrToFloat(text, separator) - value), unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15)
                << p.text << " of " << value << " gave " << text;
            // A negative value that rounds to zero must not keep its sign, so "-0.00" is ruled out
            // for two decimals. The separator is wrapped in a string because adding a char to the
            // literal would be pointer arithmetic.
            ASSERT_NE(text, "-0" + std::string(1, separator) + std::string(p.decimals, '0'));
        }
    }
}

// clang-format off
TEST_P(NumberFormatTest, StrToFloatAcceptsExactlyTheGrammar)
{
    struct Case {
        // A std::string carries its length, so the row with an embedded zero byte reaches
        // StrToFloat with all three characters. As a C string it would end after "1" and be
        // accepted. The literal in that row is split so that the 5 is not read as part of the
        // octal escape.
        std::string text;
        bool accepted;
        double value;
    };
    // Out of range is not symmetrical: a result too small for a double becomes zero, one too large
    // is refused. The size of the exponent alone does not decide, as "0E99999999999999999999" is
    // still zero. The mantissa needs at least one digit on either side of the separator, and the
    // exponent mark is a capital E followed by at least one digit.
    const std::vector<Case> cases = {
        {"1", true, 1.0},
        {"-1.5", true, -1.5},
        {"+2", true, 2.0},
        {".5", true, 0.5},
        {"-.5", true, -0.5},
        {"5.", true, 5.0},
        {"0.1", true, 0.1},
        {"00012.50", true, 12.5},
        {"1E3", true, 1000.0},
        {"1E-3", true, 0.001},
        {"1E+3", true, 1000.0},
        {"-2.5E-2", true, -0.025},
        {"1.E2", true, 100.0},
        {".5E1", true, 5.0},
        {"1E0003", true, 1000.0},
        {"123456789012345678901234567890", true, 123456789012345678901234567890.0},
        {"9007199254740993", true, 9007199254740992.0}, // a binary tie, rounded to even
        {"1.7976931348623157E308", true, DBL_MAX},
        {"1E-310", true, 1e-310},
        {"4.9406564584124654E-324", true, 5e-324},
        {"2.4703282292062328E-324", true, 5e-324}, // just above half the smallest denormal
        {"2.4703282292062327E-324", true, 0.0},    // just below: underflow to zero
        {"1E-400", true, 0.0},
        {"-1E-400", true, 0.0},
        {"1E-99999999999999999999", true, 0.0},
        {"0E99999999999999999999", true, 0.0},
        {"0.00000000000000000000000000000000000000000001E44", true, 1.0},
        // refused
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {".", false, 0},
        {"-.", false, 0},
        {"E5", false, 0},
        {"-E5", false, 0},
        {".E5", false, 0},
        {"1E", false, 0},
        {"1E+", false, 0},
        {"1E-", false, 0},
        {"1e3", false, 0},
        {"1E+-3", false, 0},
        {"1EE3", false, 0},
        {"1E3E3", false, 0},
        {"1E3.5", false, 0},
        {"1E5.", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1 000", false, 0},
        {"1.2.3", false, 0},
        {"1,5", false, 0}, // the foreign separator
        {"1.5,", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"1-", false, 0},
        {"abc", false, 0},
        {"inf", false, 0},
        {"INF", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {std::string("1\0" "5", 3), false, 0},
        {"1E400", false, 0},
        {"-1E400", false, 0},
        {"1E99999999999999999999", false, 0},
        {"1.79769313486232E308", false, 0},
    };
    for (char separator : separators)
        for (const auto& c : cases) {
            // Refused texts are converted as well: "1,5" becomes "1.5" for the decimal comma, so
            // it holds the foreign separator in both rounds.
            const std::string text = ForSeparator(c.text, separator);
            if (c.accepted)
                EXPECT_EQ(StrToFloat(text, separator), c.value) << '"' << text << "\" with '" << separator << "'";
            else
                EXPECT_THROW(StrToFloat(text, separator), ConversionError) << '"' << text << "\" with '" << separator << "'";
        }
    // Negative zero compares equal to zero, so the table row for this text cannot show that the
    // sign survives underflow; only the sign bit can.
    EXPECT_TRUE(std::signbit(StrToFloat("-1E-400", '.')));
}
// clang-format on

TEST_P(NumberFormatTest, StrToFloatTakesVeryLongTexts)
{
    const std::string zeros(100000, '0');
    // 10^100000 times 10^-100000 is 1. The mantissa alone is far beyond the range of a double, so
    // the range can be judged only after the exponent is applied.
    EXPECT_EQ(StrToFloat("1" + zeros + "E-100000", '.'), 1.0);
    // After 100000 zeros the 2 stands in decimal place 100001, and the exponent moves it just in
    // front of the separator: 2.5.
    EXPECT_EQ(StrToFloat("0," + zeros + "25E100001", ','), 2.5);
    EXPECT_EQ(StrToFloat(zeros + "7", '.'), 7.0);
    // Digits far beyond the 17th still decide the rounding.
    EXPECT_EQ(StrToFloat("9007199254740993." + zeros + "1", '.'), 9007199254740994.0);
    // About 1e400, too large without any exponent in the text. The next line is the opposite case,
    // 1e-401, which becomes zero.
    EXPECT_THROW(StrToFloat(std::string(400, '9'), '.'), ConversionError);
    EXPECT_EQ(StrToFloat("0." + std::string(400, '0') + "1", '.'), 0.0);
    // A wrong character is found even after 100000 valid digits.
    EXPECT_THROW(StrToFloat(zeros + "x", '.'), ConversionError);
}

TEST_P(NumberFormatTest, FloatToStrWritesAGeneralFormatOfFifteenDigits)
{
    struct Case {
        double value;
        std::string expected;
    };
    // The notation follows the value after rounding to 15 digits: plain from 0.0001 up to below
    // 1E15, with an exponent outside. So 999999999999999.9 rounds up and is written "1E15", and
    // the double just below 0.0001 is still written "0.0001". Exponents have no plus sign and no
    // leading zeros.
    const std::vector<Case> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.3, "0.3"},
        {12.5, "12.5"},
        {-123.456, "-123.456"},
        {0.01, "0.01"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.000123456, "0.000123456"},
        {0.00001, "1E-5"},
        {0.0000123, "1.23E-5"},
        {1.5e-7, "1.5E-7"},
        {-2.5e-10, "-2.5E-10"},
        {1e-300, "1E-300"},
        {5e-324, "4.94065645841247E-324"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {9007199254740992.0, "9.00719925474099E15"},
        {1e20, "1E20"},
        {-1.5e300, "-1.5E300"},
        {DBL_MAX, "1.79769313486232E308"},
        // rounding up can carry into a new leading digit and change the notation
        {std::nextafter(1.0, 0.0), "1"},
        {99999.99999999999, "100000"},
        {999999999999999.9, "1E15"},
        {std::nextafter(0.0001, 0.0), "0.0001"},
        // an exact tie at the 15th digit goes away from zero
        {100000000000000.5, "100000000000001"},
        {-100000000000000.5, "-100000000000001"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (char separator : separators)
        for (const auto& c : cases)
            EXPECT_EQ(FloatToStr(c.value, separator), ForSeparator(c.expected, separator)) << c.value;
}

// The settings file stores reals with FloatToStr and reads them with StrToFloat: the text must come
// back unchanged, and the value within the 15 digits.
TEST_P(NumberFormatTest, FloatToStrReadsBackOverRandomDoubles)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> ordinary(-1000.0, 1000.0);
    std::uniform_int_distribution<int> scale(-30, 30);
    // Only these round up past the double maximum at 15 digits.
    constexpr double beyondMaximumAfterRounding = 1.797693134862315e308;
    int checked = 0;
    for (int i = 0; i < 100000; ++i) {
        double value = 0;
        if (i % 2 == 0) {
            // every bit pattern: denormals, huge and tiny values included
            const std::uint64_t bits = random();
            // Copying the bytes is the well-defined way to view an integer's bits as a double.
            std::memcpy(&value, &bits, sizeof value);
            // NaN and infinity have no number text to read back, and values at or past the limit
            // would round to a text that StrToFloat refuses.
            if (!std::isfinite(value) || std::fabs(value) >= beyondMaximumAfterRounding)
                continue;
        } else {
            value = ordinary(random) * std::pow(10.0, scale(random));
        }
        // Even and odd i already choose the source of the value. Halving i first gives each source
        // both separators: 0 and 1 use the point, 2 and 3 the comma.
        const char separator = separators[(i / 2) % 2];
        const std::string text = FloatToStr(value, separator);
        double back = 0;
        ASSERT_NO_THROW(back = StrToFloat(text, separator)) << text;
        // The text is compared, not the value: 1/3 is written "0.333333333333333", which reads
        // back as a slightly different double but must give the same text again.
        ASSERT_EQ(FloatToStr(back, separator), text) << value;
        // Rounding to 15 digits changes a value by at most 5 parts in 10^15, so the bound leaves a
        // factor of two. For the tiniest denormals the bound itself underflows to zero and the
        // value must come back exactly, which 15 digits are enough for.
        ASSERT_LE(std::fabs(back - value), std::fabs(value) * 1e-14) << value << " -> " << text;
        ++checked;
    }
    // Keeps the skipping from emptying the test. About one bit pattern in 2048 is NaN or infinite,
    // so some 25 of the 50000 are expected to drop out.
    EXPECT_GT(checked, 99000);
    // At 15 digits 1.7976931348623157E308 rounds up to 1.79769313486232E308, which is above the
    // largest double, so this text cannot be read back.
    EXPECT_THROW(StrToFloat(FloatToStr(DBL_MAX, '.'), '.'), ConversionError);
}

TEST_P(NumberFormatTest, StrToIntTakesDecimalAndHexadecimal)
{
    struct Case {
        const char* text;
        bool accepted;
        std::int32_t value;
    };
    // Decimal texts are held to the signed 32-bit range, while hexadecimal ones give the 32-bit
    // pattern, so "0xFFFFFFFF" is -1. Hexadecimal takes no sign and at most eight digits, counting
    // leading zeros: "0x000000001" is refused although its value would be 1.
    const Case cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"-45", true, -45},
        {"+7", true, 7},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"0x10", true, 16},
        {"0x0407", true, 0x0407},
        {"0X1f", true, 31},
        {"$FF", true, 255},
        {"0x00000001", true, 1},
        {"0x7FFFFFFF", true, 2147483647},
        {"0x80000000", true, std::numeric_limits<std::int32_t>::min()},
        {"0xFFFFFFFF", true, -1},
        // refused
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"0x", false, 0},
        {"0X", false, 0},
        {"$", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"0x100000000", false, 0},
        {"0x000000001", false, 0},
        {"0xG", false, 0},
        {"0x1G", false, 0},
        {"-0x10", false, 0},
        {"0x-1", false, 0},
        {"0x 1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1.0", false, 0},
        {"1E3", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"-+1", false, 0},
        {"abc", false, 0},
        {"x10", false, 0},
        {"10h", false, 0},
    };
    for (const auto& c : cases) {
        if (c.accepted)
            EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
        else
            EXPECT_THROW(StrToInt(c.text), ConversionError) << '"' << c.text << '"';
    }
}

TEST_P(NumberFormatTest, IntToStrWritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(1234567), "1234567");
    EXPECT_EQ(IntToStr(-300), "-300");
    // The range here is 64 bits, wider than the 32 bits StrToInt accepts, so not every text
    // written can be read back by it.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    // The smallest value has no positive counterpart in 64 bits, so a conversion that negates
    // first in the signed type would overflow here.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

} // namespace
} // namespace pendrava
