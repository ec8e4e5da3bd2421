#pragma once
// The decision of the parameter fields' key filter, apart from the window: which typed characters a
// field admits, where a sign, the exponent mark and the separator may go, and which character the
// field finally inserts. Texts are UTF-16 because the line edit counts caret positions in UTF-16 units.
#include <string_view>

namespace pendrava {

// The character codes the window hands to the filter besides printable text.
inline constexpr char16_t KeyBackspace = 8;
inline constexpr char16_t KeyCopy = 3; // Ctrl+C
inline constexpr char16_t KeyEnter = 13;
inline constexpr char16_t KeyPaste = 22; // Ctrl+V

enum class KeyVerdict {
    Enter,  // recalculate at once; nothing is inserted and nothing beeps
    Accept, // the field takes the key and the calculation timer restarts
    Refuse  // beep; text, caret and timer stay as they were
};

struct KeyDecision {
    KeyVerdict verdict;
    char16_t key; // what the field receives: the key as replaced, or 0 for Enter and a refused key
};

// Judges one key typed into a parameter field holding text, with the selection starting at selStart
// (counted from 0; the selection's length plays no part). isTimeField marks the fields for tMax and
// the time step, which never take a leading minus. A typed altDecimalSeparator counts as the
// decimalSeparator and a small "e" as "E".
KeyDecision FilterKey(std::u16string_view text, int selStart, char16_t key, bool isTimeField, char16_t decimalSeparator,
                      char16_t altDecimalSeparator);

// The separator that is taken for the locale's while typing: "," where the locale uses ".", else ".".
char16_t AltDecimalSeparatorFor(char16_t decimalSeparator);

} // namespace pendrava
