#pragma once
// The program's number texts. Every function takes the decimal separator as an argument and never
// consults the C library's locale, so the results are the same whatever setlocale() has done.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pendrava {

// Raised for a text that is no number in the accepted grammar, or whose value lies beyond the range.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Formats value by one of the patterns "0.00", "#0.00", "#0.000", "#0.0000", "0.0": the exact binary
// value rounded to the pattern's decimals (two, two, three, four, one) with halves away from zero, at
// least one digit before the separator, "-" for negatives, no grouping, and no switch to an exponent
// however large the value. A value that rounds to zero drops its sign ("-0.001" and -0.0 give "0.00"),
// so a field never shows "-0.00". NaN and the infinities give "NAN", "INF" and "-INF". Any other
// pattern raises ConversionError.
std::string FormatFloat(std::string_view pattern, double value, char decimalSeparator);

// A measured value as the measurements panel shows it and a listener hears it: three decimals as
// FormatFloat's "#0.000" gives them ("2.005", "0.150", "0.000"); a nonzero magnitude below 0.01 keeps
// three significant digits instead, rounded from the exact value with halves away from zero, in fixed
// notation down to 0.00001 ("0.00123", "0.0000994", "0.00500") and with mantissa and exponent below
// ("9.94E-6"), where fixed notation would outgrow the panel's column.
std::string MeasuredValueText(double value, char decimalSeparator);

// A number as it is read out: three significant digits (rounded as std::round does, halves away from
// zero) written as FloatToStr writes them, so without trailing zeros and with an exponent only below
// 0.0001 and beyond 15 digits ("1230000", "0.000123", "1.5E-7"). NaN and the infinities as FloatToStr.
std::string SpokenNumber(double value, char decimalSeparator);

// Optional "+" or "-", digits with at most one separator (at least one digit), then optionally a
// capital "E", an optional sign and at least one digit. Anything else (blanks, a small "e", "inf",
// the empty text) raises ConversionError; so does a magnitude beyond the double range. The result
// is correctly rounded however long the text; one too small even for a denormal gives zero.
double StrToFloat(std::string_view text, char decimalSeparator);

// At most 15 significant digits (rounded from the exact value, halves away from zero), no trailing
// zeros; fixed notation from 0.0001 up to 15 integer digits, otherwise mantissa and "E" exponent
// ("1E-5", "1.5E20"). 0 and -0 give "0". A finite result is in StrToFloat's grammar and reads back
// to a value with the same text, except the few values just below the double maximum that round up
// past it ("1.79769313486232E308"). NaN and the infinities give "NAN", "INF" and "-INF".
std::string FloatToStr(double value, char decimalSeparator);

// A decimal integer with optional sign in the 32-bit range, or "0x", "0X" or "$" followed by one to
// eight hex digits taken as a 32-bit pattern ("0xFFFFFFFF" is -1). Raises ConversionError otherwise.
std::int32_t StrToInt(std::string_view text);

// Plain decimal, "-" when negative.
std::string IntToStr(std::int64_t value);

// A parameter as a field shows it, in the window and in the command line's defaults: with two
// decimals where they read back to the same number and fit in the field's 12 characters (every value
// with at most two decimals below a billion, "0.50", "30.00"); otherwise the shortest text within the field's 12 characters that reads back to it, in
// fixed notation while that fits ("0.001", "0.126") and else with an exponent ("1E-20",
// "1.25E-15"); where no such text reads back to it, the closest of them ("0.3333333333").
std::string ParameterText(double value, char decimalSeparator);

} // namespace pendrava
