// Feeds arbitrary bytes to the number texts. The first byte picks the decimal separator; the rest is
// the text. Checks what must hold for any input: no crash, only ConversionError, StrToFloat accepting
// exactly its grammar, FloatToStr / FormatFloat texts that read back, and parameter texts that fit
// their field.
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

using namespace pendrava;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The grammar written a second way, for the "." separator. libstdc++'s regex recurses per
// character, so long texts are not judged by it.
bool InGrammar(const std::string& text)
{
    static const std::regex grammar(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)(E[+-]?[0-9]+)?)");
    return std::regex_match(text, grammar);
}

void CheckFloatText(const std::string& text, char separator)
{
    std::string dotted = text;
    for (char& c : dotted) {
        if (c == separator)
            c = '.';
        else if (c == '.')
            c = 'x'; // a "." that is not the separator is no number
    }
    const bool judged = text.size() <= 200;
    double value = 0;
    try {
        value = StrToFloat(text, separator);
    } catch (const ConversionError&) {
        // Refused texts are outside the grammar, or so large that they overflow.
        if (judged && InGrammar(dotted))
            Check(text.find('E') != std::string::npos);
        return;
    }
    Check(!judged || InGrammar(dotted));
    Check(std::isfinite(value));
    if (std::fabs(value) < 1.797693134862315e308) {
        const std::string written = FloatToStr(value, separator);
        Check(FloatToStr(StrToFloat(written, separator), separator) == written);
    }
}

void CheckValue(double value, char separator)
{
    if (!std::isfinite(value))
        return;
    struct Pattern {
        const char* text;
        double halfUnit;
    };
    for (const Pattern p : {Pattern{"0.00", 0.005}, Pattern{"#0.00", 0.005}, Pattern{"#0.000", 0.0005},
                            Pattern{"#0.0000", 0.00005}, Pattern{"0.0", 0.05}}) {
        const std::string text = FormatFloat(p.text, value, separator);
        Check(std::fabs(StrToFloat(text, separator) - value) <= p.halfUnit * (1 + 1e-9) + std::fabs(value) * 1e-15);
    }
    if (std::fabs(value) < 1.797693134862315e308) {
        const std::string text = FloatToStr(value, separator);
        Check(FloatToStr(StrToFloat(text, separator), separator) == text);
    }
    // A parameter's text always fits its field and is a number.
    const std::string field = ParameterText(value, separator);
    Check(field.size() <= 12);
    StrToFloat(field, separator);
}

void CheckIntText(const std::string& text)
{
    try {
        const std::int32_t value = StrToInt(text);
        const bool plainDecimal = !text.empty() && text[0] != '0' && text[0] != '$' && text[0] != '+' &&
                                  text.rfind("-0", 0) != 0;
        if (plainDecimal)
            Check(IntToStr(value) == text);
    } catch (const ConversionError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = data[0] & 1 ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckFloatText(text, separator);
    CheckIntText(text);
    if (text.size() == sizeof(double)) {
        double value = 0;
        std::memcpy(&value, text.data(), sizeof value);
        CheckValue(value, separator);
    }
    return 0;
}
