#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace pendrava {

namespace {

// Digits of a finite, non-negative double written out exactly in fixed notation: the integer
// part (at least "0") and as many fraction digits as the binary value has, but no fewer than
// minFractionDigits. Asking to_chars for the full exact precision means it never has to round,
// so every rounding decision below is ours and is made on the true value.
struct ExactFixed {
    std::string integerDigits;
    std::string fractionDigits;
};

ExactFixed ExactDigits(double magnitude, int minFractionDigits)
{
    int fractionDigits = minFractionDigits;
    if (magnitude != 0.0) {
        // magnitude = mantissa * 2^(exponent2 - 53) with an integer mantissa; each binary place
        // after the point needs exactly one decimal place.
        int exponent2 = 0;
        const double fraction = std::frexp(magnitude, &exponent2);
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int lowestBit = exponent2 - 53 + std::countr_zero(mantissa);
        fractionDigits = std::max(fractionDigits, -lowestBit);
    }
    // 309 integer digits, the point and 1074 fraction digits at the most.
    std::array<char, 1400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed,
                                      fractionDigits);
    if (result.ec != std::errc{})
        throw ConversionError("number too long to format");
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto point = text.find('.');
    if (point == std::string_view::npos)
        return {std::string(text), std::string(static_cast<std::size_t>(minFractionDigits), '0')};
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one unit in the last place of a string of decimal digits; returns true when the carry
// ran off the front and a leading "1" was added.
bool IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

const char* NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

int PatternDecimals(std::string_view pattern)
{
    struct Pattern {
        std::string_view text;
        int decimals;
    };
    static constexpr std::array<Pattern, 5> patterns{{
        {"0.00", 2},
        {"#0.00", 2},
        {"#0.000", 3},
        {"#0.0000", 4},
        {"0.0", 1},
    }};
    for (const auto& p : patterns)
        if (p.text == pattern)
            return p.decimals;
    throw ConversionError("unknown number pattern \"" + std::string(pattern) + "\"");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    throw ConversionError("\"" + std::string(text) + "\" is not a valid number");
}

// Decimal exponent of the first significant digit of a text in the accepted grammar whose
// mantissa is not all zeros, saturated far outside the double range. Only needed to tell an
// overflow from an underflow, since from_chars reports both the same way.
std::int64_t LeadingExponent(std::string_view mantissa, std::string_view exponent)
{
    constexpr std::int64_t limit = 1'000'000'000'000;
    std::int64_t exponentValue = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-'))
        negative = exponent[i++] == '-';
    for (; i < exponent.size(); ++i)
        exponentValue = std::min(limit, exponentValue * 10 + (exponent[i] - '0'));
    if (negative)
        exponentValue = -exponentValue;

    // The first non-zero digit stands (digits before the separator) - 1 - (leading zeros) places
    // from the units.
    const auto separator = std::find_if_not(mantissa.begin(), mantissa.end(), IsDigit);
    std::int64_t place = separator - mantissa.begin();
    for (char c : mantissa) {
        if (c == '0')
            --place;
        else if (IsDigit(c))
            break;
    }
    return place - 1 + exponentValue;
}

} // namespace

std::string FormatFloat(std::string_view pattern, double value, char decimalSeparator)
{
    const int decimals = PatternDecimals(pattern);
    if (!std::isfinite(value))
        return NonFiniteText(value);

    ExactFixed exact = ExactDigits(std::fabs(value), decimals + 1);
    // Half away from zero: the digit after the last kept one decides alone, because a tie
    // (a 5 followed by zeros only) rounds up just like a 5 followed by anything else.
    const bool roundUp = exact.fractionDigits[static_cast<std::size_t>(decimals)] >= '5';
    std::string digits = exact.integerDigits + exact.fractionDigits.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp)
        IncrementDigits(digits);

    std::string text;
    text.reserve(digits.size() + 2);
    // A value that rounds to zero loses its sign, -0.0 included: a field never shows "-0.00".
    const bool allZero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    if (std::signbit(value) && !allZero)
        text += '-';
    text.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
    text += decimalSeparator;
    text.append(digits, digits.size() - static_cast<std::size_t>(decimals));
    return text;
}

double StrToFloat(std::string_view text, char decimalSeparator)
{
    // Check the grammar ourselves: from_chars would also take "inf", "nan", a small "e" and more.
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    bool haveDigit = false;
    bool haveSeparator = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            haveDigit = true;
        else if (text[i] == decimalSeparator && !haveSeparator)
            haveSeparator = true;
        else
            break;
    }
    if (!haveDigit)
        ThrowNotANumber(text);
    const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
    std::string_view exponent;
    if (i < text.size() && text[i] == 'E') {
        const std::size_t exponentStart = ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t digitsStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == digitsStart)
            ThrowNotANumber(text);
        exponent = text.substr(exponentStart, i - exponentStart);
    }
    if (i != text.size())
        ThrowNotANumber(text);

    // from_chars takes "." as the point and no "+" sign; it rounds correctly however long the text.
    std::string normalised;
    normalised.reserve(text.size() + 1);
    if (negative)
        normalised += '-';
    for (char c : mantissa)
        normalised += c == decimalSeparator ? '.' : c;
    if (!exponent.empty()) {
        normalised += 'E';
        normalised += exponent;
    }

    double value = 0.0;
    const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // libstdc++ reports a value too small for even the smallest denormal as out of range too
        // (leaving value untouched); that one quietly becomes zero, only a too-large one is refused.
        if (LeadingExponent(mantissa, exponent) < 0)
            return negative ? -0.0 : 0.0;
        throw ConversionError("\"" + std::string(text) + "\" is out of range");
    }
    if (result.ec != std::errc{} || result.ptr != normalised.data() + normalised.size())
        ThrowNotANumber(text);
    return value;
}

namespace {

// The significant digits of a nonzero magnitude, rounded to at most count of them from the exact
// value (halves away from zero, as everywhere else in the program), trailing zeros dropped, with the
// decimal exponent of the first: magnitude = d.ddd * 10^exponent.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

SignificantDigits RoundedDigits(double magnitude, std::size_t count)
{
    const ExactFixed exact = ExactDigits(magnitude, 0);
    std::string digits = exact.integerDigits + exact.fractionDigits;
    const std::size_t leadingZeros = digits.find_first_not_of('0');
    int exponent = static_cast<int>(exact.integerDigits.size()) - static_cast<int>(leadingZeros) - 1;
    digits.erase(0, leadingZeros);
    if (digits.size() > count) {
        const bool roundUp = digits[count] >= '5';
        digits.resize(count);
        if (roundUp && IncrementDigits(digits)) {
            digits.pop_back(); // 999...9 became 1000...0: one digit more, one place higher
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {std::move(digits), exponent};
}

// One digit, the separator and the rest of the digits where there are more, then "E" and the exponent.
void AppendMantissaAndExponent(std::string& text, const std::string& digits, int exponent, char decimalSeparator)
{
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text.append(digits, 1);
    }
    text += 'E';
    text += IntToStr(exponent);
}

} // namespace

std::string FloatToStr(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0.0)
        return "0";

    constexpr std::size_t precision = 15;
    auto [digits, exponent] = RoundedDigits(std::fabs(value), precision);

    std::string text;
    if (value < 0)
        text += '-';
    // Fixed notation from 0.0001 up to 15 integer digits, as a general format with precision 15 does.
    if (exponent >= -4 && exponent < static_cast<int>(precision)) {
        if (exponent < 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const auto integerCount = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerCount) {
                text += digits;
                text.append(integerCount - digits.size(), '0');
            } else {
                text.append(digits, 0, integerCount);
                text += decimalSeparator;
                text.append(digits, integerCount);
            }
        }
        return text;
    }
    AppendMantissaAndExponent(text, digits, exponent, decimalSeparator);
    return text;
}

std::string MeasuredValueText(double value, char decimalSeparator)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude == 0 || magnitude >= 0.01)
        return FormatFloat("#0.000", value, decimalSeparator);
    constexpr std::size_t significant = 3;
    auto [digits, exponent] = RoundedDigits(magnitude, significant);
    digits.resize(significant, '0'); // "0.00500": the zeros are digits the value has
    std::string text;
    if (value < 0)
        text += '-';
    if (exponent >= -5) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        AppendMantissaAndExponent(text, digits, exponent, decimalSeparator);
    }
    return text;
}

std::string SpokenNumber(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return FloatToStr(value, decimalSeparator);
    double rounded = value;
    if (value != 0) {
        const int digitsBefore = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
        const double scale = std::pow(10.0, 3 - digitsBefore);
        if (std::isfinite(scale) && scale != 0 && std::isfinite(value * scale))
            rounded = std::round(value * scale) / scale;
    }
    return FloatToStr(rounded, decimalSeparator);
}

std::int32_t StrToInt(std::string_view text)
{
    std::string_view hexDigits;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        hexDigits = text.substr(2);
    else if (!text.empty() && text[0] == '$')
        hexDigits = text.substr(1);
    else {
        // from_chars takes a "-" but no "+", so the sign is checked here and a "+" dropped.
        std::string_view digits = text;
        if (!digits.empty() && digits[0] == '+')
            digits.remove_prefix(1);
        const std::string_view unsignedDigits = !text.empty() && text[0] == '-' ? digits.substr(1) : digits;
        if (unsignedDigits.empty() || !std::all_of(unsignedDigits.begin(), unsignedDigits.end(), IsDigit))
            ThrowNotANumber(text);
        std::int32_t value = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size())
            throw ConversionError("\"" + std::string(text) + "\" is not a valid integer");
        return value;
    }

    // Up to eight hex digits are a 32-bit pattern: 0xFFFFFFFF is -1.
    if (hexDigits.empty() || hexDigits.size() > 8 || !std::all_of(hexDigits.begin(), hexDigits.end(), IsHexDigit))
        ThrowNotANumber(text);
    std::uint32_t pattern = 0;
    std::from_chars(hexDigits.data(), hexDigits.data() + hexDigits.size(), pattern, 16);
    return static_cast<std::int32_t>(pattern);
}

std::string IntToStr(std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

namespace {

// The value rounded to the given number of decimals, half away from zero, as FormatFloat does.
std::string FixedText(double value, int decimals, char decimalSeparator)
{
    ExactFixed exact = ExactDigits(std::fabs(value), decimals + 1);
    const bool roundUp = exact.fractionDigits[static_cast<std::size_t>(decimals)] >= '5';
    std::string digits = exact.integerDigits + exact.fractionDigits.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp)
        IncrementDigits(digits);
    std::string text;
    if (std::signbit(value) && digits.find_first_not_of('0') != std::string::npos)
        text += '-';
    text.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        text += decimalSeparator;
        text.append(digits, digits.size() - static_cast<std::size_t>(decimals));
    }
    return text;
}

// The value rounded to the given number of significant digits, half away from zero, as a mantissa
// and an "E" exponent, with trailing zeros dropped: one digit before the separator ("1.5E-7"), or
// with integerMantissa all digits and no separator ("15E-8").
std::string ExponentText(double value, std::size_t significantDigits, char decimalSeparator,
                         bool integerMantissa = false)
{
    const auto [digits, exponent] = RoundedDigits(std::fabs(value), significantDigits);
    std::string text;
    if (std::signbit(value))
        text += '-';
    if (integerMantissa) {
        text += digits;
        text += 'E';
        text += IntToStr(exponent - static_cast<int>(digits.size()) + 1);
        return text;
    }
    AppendMantissaAndExponent(text, digits, exponent, decimalSeparator);
    return text;
}

// How far the number a text reads back lies from the value; infinite for a text that is no number.
long double ReadBackError(const std::string& text, double value, char decimalSeparator)
{
    try {
        return std::fabs(static_cast<long double>(StrToFloat(text, decimalSeparator)) - value);
    } catch (const ConversionError&) {
        return std::numeric_limits<long double>::infinity();
    }
}

} // namespace

std::string ParameterText(double value, char decimalSeparator)
{
    // Two decimals wherever they keep the number within the field: every value with at most two
    // decimals that is not too large for them ("1E300" has 301 integer digits).
    constexpr std::size_t FieldLength = 12;
    const std::string twoDecimals = FormatFloat("0.00", value, decimalSeparator);
    if (!std::isfinite(value) ||
        (twoDecimals.size() <= FieldLength && ReadBackError(twoDecimals, value, decimalSeparator) == 0))
        return twoDecimals;

    // Otherwise the shortest text that keeps it within the field's length: fewer or more decimals
    // while the fixed notation fits ("123456789012"), then a mantissa and an exponent. Where none keeps it, the closest.
    std::string closest = twoDecimals;
    long double closestError = ReadBackError(twoDecimals, value, decimalSeparator);
    const auto keeps = [&](const std::string& text) {
        const long double error = ReadBackError(text, value, decimalSeparator);
        if (error < closestError || closest.size() > FieldLength) {
            closest = text;
            closestError = error;
        }
        return error == 0;
    };
    for (int decimals = 0;; ++decimals) {
        const std::string text = FixedText(value, decimals, decimalSeparator);
        if (text.size() > FieldLength)
            break;
        if (keeps(text))
            return text;
    }
    for (std::size_t digits = 1; digits <= 17; ++digits) {
        const std::string text = ExponentText(value, digits, decimalSeparator);
        if (text.size() > FieldLength)
            break;
        if (keeps(text))
            return text;
    }
    // A mantissa without separator saves a character where the exponent keeps its length ("12345678E-99").
    for (std::size_t digits = 1; digits <= 17; ++digits) {
        const std::string text = ExponentText(value, digits, decimalSeparator, true);
        if (text.size() > FieldLength)
            break;
        if (keeps(text))
            return text;
    }
    return closest;
}

} // namespace pendrava
