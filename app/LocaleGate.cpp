#include "app/LocaleGate.h"

#include "platform/MessageBox.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "platform/qt/SystemLocale.h"

#include <algorithm>

namespace pendrava {

namespace {

// "Pendrava" and "Pendrava cannot be run with the locale settings of this user account.", scrambled.
constexpr const char StoredGateCaption[] = "\xAF\x35\xA4\x3F\xB2\x2C\xA5\x3B";
constexpr const char StoredGateMessage[] =
    "\xAF\x35\xA4\x3F\xB2\x2C\xA5\x3B\xE4\x78\xE6\x77\xE6\x76\xFD\x22\xBF\x25\xFA\x77\xFD\x6C\xB3"
    "\x3B\xAD\x26\xB1\x6E\xE5\x72\xE8\x37\xA4\x34\xA8\x36\xA5\x3F\xE0\x6C\xF6\x7D\xF6\x60\xF1\x69"
    "\xE5\x3A\xAA\x33\xEC\x67\xF0\x66\xEA\x35\xBF\x33\xA9\x24\xFB\x65\xF9\x65\xF5\x7F\xEE\x65\xB4";

unsigned char Complement(unsigned char c) { return static_cast<unsigned char>(~c); }

} // namespace

std::string GateCaption = StoredGateCaption;
std::string GateMessage = StoredGateMessage;

bool IsBlockedLanguageId(std::uint16_t languageId)
{
    return std::ranges::find(BlockedLanguageIds, languageId) != BlockedLanguageIds.end();
}

std::uint16_t LanguageIdFromText(const std::string& text)
{
    return static_cast<std::uint16_t>(StrToInt("0x" + text) & 0xFFFF);
}

bool IsBlockedLocale() { return IsBlockedLanguageId(LanguageIdFromText(LocaleLanguageText())); }

void UnscrambleText(std::string& text)
{
    // Backwards, so that the byte before each one still holds its stored value.
    for (std::size_t i = text.size(); i-- > 1;)
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^
                                    Complement(static_cast<unsigned char>(text[i - 1])));
    if (!text.empty())
        text[0] = static_cast<char>(Complement(static_cast<unsigned char>(text[0])));
}

std::string ScrambleText(std::string_view plain)
{
    std::string stored(plain);
    if (!stored.empty())
        stored[0] = static_cast<char>(Complement(static_cast<unsigned char>(plain[0])));
    for (std::size_t i = 1; i < stored.size(); ++i)
        stored[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^
                                      Complement(static_cast<unsigned char>(stored[i - 1])));
    return stored;
}

bool LocaleGate()
{
    if (!IsBlockedLocale())
        return false;
    UnscrambleText(GateCaption);
    UnscrambleText(GateMessage);
    MessageBox(GateMessage, GateCaption, MB_ICONERROR);
    // Ending the application is the caller's: it returns at once without creating the window.
    return true;
}

} // namespace pendrava
