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

// Formats value by one of the patterns "0.00", "#0.00", "#0.000", "#0.0000", "0.0": rounded to the
// pattern's decimals (halves away from zero), at least one digit before the separator, "-" for
// negatives, no grouping. Any other pattern raises ConversionError.
std::string FormatFloat(std::string_view pattern, double value, char decimalSeparator);

// Optional sign, digits with at most one separator, optional exponent "E"/"e" with optional sign.
// Anything else, the empty text included, raises ConversionError; so does a value beyond the double range.
double StrToFloat(std::string_view text, char decimalSeparator);

// At most 15 significant digits, no trailing zeros; fixed notation for ordinary magnitudes,
// "E" notation for very small or very large ones. Reads back through StrToFloat.
std::string FloatToStr(double value, char decimalSeparator);

// A decimal integer with optional sign, or "0x"/"$" hexadecimal. Raises ConversionError otherwise.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int64_t value);

} // namespace pendrava
