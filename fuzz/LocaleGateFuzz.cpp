// The locale gate on arbitrary input. The first byte picks what is fed:
//   0: the rest as the locale name in LC_ALL: the user's locale, its 16-bit language identifier,
//      the identifier's text and the gate's conversion of that text back (LanguageIdFromText), and
//      the gate's verdict;
//   1: the rest as a locale's text for LanguageIdFromText: a number or a ConversionError;
//   2: the rest as the language, territory and script codes of a locale (three 16-bit values);
//   3: the rest as a plain text, scrambled and unscrambled.
#include "app/LocaleGate.h"
#include "platform/NumberFormat.h"
#include "platform/qt/SystemLocale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace pendrava;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsIdText(const std::string& text)
{
    return text.size() == 4 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

void CheckLocaleName(const std::string& name)
{
    setenv("LC_ALL", name.c_str(), 1);
    const QLocale locale = UserLocale();
    const std::uint16_t id = WindowsLanguageId(locale);
    const std::string text = LocaleLanguageText();
    Check(IsIdText(text));
    Check(text == LanguageIdText(id));
    Check(LanguageIdFromText(text) == id);
    Check(IsBlockedLocale() == IsBlockedLanguageId(id));
    const char separator = SystemDecimalSeparator();
    Check(separator > 0x20 && separator < 0x7F);
}

void CheckConversion(const std::string& text)
{
    bool hex = !text.empty() && text.size() <= 8;
    for (char c : text)
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
    // Only ConversionError may leave the conversion; one to eight hex digits always convert.
    try {
        const std::uint16_t id = LanguageIdFromText(text);
        if (hex)
            Check(id == (std::stoul(text, nullptr, 16) & 0xFFFF));
    } catch (const ConversionError&) {
        Check(!hex);
    }
}

void CheckCodes(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return;
    const auto language = static_cast<QLocale::Language>(data[0] | data[1] << 8);
    const auto territory = static_cast<QLocale::Territory>(data[2] | data[3] << 8);
    const auto script = static_cast<QLocale::Script>(data[4] | data[5] << 8);
    const std::uint16_t id = WindowsLanguageId(language, territory, script);
    Check(LanguageIdFromText(LanguageIdText(id)) == id);
    // A locale the table does not list gets an identifier of no listed language: never refused.
    if (id == 0x1000)
        Check(!IsBlockedLanguageId(id));
    // A script of its own is looked up before the entry for every script, never instead of it.
    if (id == 0x1000)
        Check(WindowsLanguageId(language, territory, QLocale::AnyScript) == 0x1000);
}

void CheckScrambling(const std::string& plain)
{
    std::string text = ScrambleText(plain);
    Check(text.size() == plain.size());
    UnscrambleText(text);
    Check(text == plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] & 3) {
    case 0:
        // An environment value ends at its first zero byte.
        CheckLocaleName(rest.substr(0, rest.find('\0')));
        break;
    case 1: CheckConversion(rest); break;
    case 2: CheckCodes(data + 1, size - 1); break;
    default: CheckScrambling(rest); break;
    }
    return 0;
}
