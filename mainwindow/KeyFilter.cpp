#include "KeyFilter.h"

#include <algorithm>

namespace pendrava {

namespace {

constexpr char16_t Minus = u'-';
constexpr char16_t ExponentMark = u'E';

bool IsDigit(char16_t key) { return key >= u'0' && key <= u'9'; }

bool Contains(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

// The text from the 1-based position `from` to the end. The window's caret always lies within the
// text; a position outside it is clamped so that a wrong caller cannot read past the text.
std::u16string_view From(std::u16string_view text, long long from)
{
    const long long length = static_cast<long long>(text.size());
    return text.substr(static_cast<std::size_t>(std::clamp(from - 1, 0LL, length)));
}

// The characters from which a number with sign, separator and exponent can be typed, and the
// editing keys that reach the filter.
bool IsAdmitted(char16_t key, char16_t decimalSeparator)
{
    return IsDigit(key) || key == decimalSeparator || key == Minus || key == ExponentMark || key == KeyBackspace ||
           key == KeyCopy || key == KeyPaste;
}

// True when the rule for this key refuses it. T is text, P the 1-based position where the key lands,
// e the 1-based position of the first "E" (0 when there is none).
bool Refused(std::u16string_view text, long long P, char16_t key, bool isTimeField, char16_t decimalSeparator)
{
    const long long L = static_cast<long long>(text.size());
    const std::size_t found = text.find(ExponentMark);
    const long long e = found == std::u16string_view::npos ? 0 : static_cast<long long>(found) + 1;

    // Digits, copy and paste go anywhere; what a paste brings is left to the intake.
    if (IsDigit(key) || key == KeyCopy || key == KeyPaste)
        return false;

    // One separator per field, wherever it stands, also after the "E".
    if (key == decimalSeparator)
        return Contains(text, decimalSeparator);

    if (key == Minus) {
        // No exponent yet: a leading minus, once; never for a time.
        if (e == 0)
            return isTimeField || P > 1 || Contains(text, Minus);
        // At or before the "E": the mantissa's leading minus, once; never for a time.
        if (P <= e)
            return isTimeField || P > 1 || Contains(text.substr(0, static_cast<std::size_t>(e - 1)), Minus);
        // After the "E": the exponent's minus, only directly behind the "E", once; in every field.
        return P > e + 1 || Contains(text.substr(static_cast<std::size_t>(e)), Minus);
    }

    // One exponent mark, never first, never right behind a leading minus, never in front of the separator.
    if (key == ExponentMark)
        return e > 0 || P == 1 || (P == 2 && text.starts_with(Minus)) || Contains(From(text, P), decimalSeparator);

    // The "E" cannot be deleted while the exponent's minus follows it.
    if (key == KeyBackspace)
        return e > 0 && P == e + 1 && L >= P && text[static_cast<std::size_t>(P - 1)] == Minus;

    return true;
}

} // namespace

KeyDecision FilterKey(std::u16string_view text, int selStart, char16_t key, bool isTimeField, char16_t decimalSeparator,
                      char16_t altDecimalSeparator)
{
    if (key == KeyEnter)
        return {KeyVerdict::Enter, 0};

    // The other separator stands for the locale's, and a small "e" for the exponent mark.
    if (key == altDecimalSeparator)
        key = decimalSeparator;
    if (key == u'e')
        key = ExponentMark;

    const long long P = static_cast<long long>(selStart) + 1;
    if (!IsAdmitted(key, decimalSeparator) || Refused(text, P, key, isTimeField, decimalSeparator))
        return {KeyVerdict::Refuse, 0};
    return {KeyVerdict::Accept, key};
}

char16_t AltDecimalSeparatorFor(char16_t decimalSeparator) { return decimalSeparator == u'.' ? u',' : u'.'; }

} // namespace pendrava
