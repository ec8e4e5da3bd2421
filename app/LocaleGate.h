#pragma once
// The locale gate: before anything else the program refuses to run, with an error box, when the
// user's default locale has one of a fixed list of language identifiers. The box's two texts are
// kept scrambled until the gate refuses.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrava {

// 16-bit language identifiers (low 10 bits the primary language, high 6 bits the sublanguage),
// searched in this order; only an exact match refuses.
inline constexpr std::array<std::uint16_t, 31> BlockedLanguageIds = {
    0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01,
    0x3001, 0x3401, 0x3801, 0x3C01, 0x4001, 0x0402, 0x0405, 0x0415, 0x0418, 0x0419, 0x041A,
    0x0C1A, 0x041B, 0x041C, 0x041F, 0x0422, 0x0423, 0x0424, 0x081A, 0x0429,
};

bool IsBlockedLanguageId(std::uint16_t languageId);

// The language identifier a locale's text stands for: the text read as a hexadecimal number with
// "0x" before it, of which the low 16 bits count ("0419" gives 0x0419, "10419" too). Anything but one
// to eight hexadecimal digits raises ConversionError.
std::uint16_t LanguageIdFromText(const std::string& text);

// Whether the user's default locale is refused. A locale text that is no hexadecimal number raises
// ConversionError.
bool IsBlockedLocale();

// Caption and message of the refusal box, process-wide, in their stored scrambled form until the
// gate refuses.
extern std::string GateCaption;
extern std::string GateMessage;

// Stored form to plain text, in place, byte for byte: the first byte is complemented, every later
// one is XORed with the complement of the stored byte before it.
void UnscrambleText(std::string& text);
// Plain text to stored form, the inverse of UnscrambleText. A text whose stored form holds a zero
// byte cannot be kept as a zero-terminated string.
std::string ScrambleText(std::string_view plain);

// True when the program must end at once: the locale is refused and the error box has been shown
// (its texts are then plain). False, and nothing happens, otherwise.
bool LocaleGate();

} // namespace pendrava
