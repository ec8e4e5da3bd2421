#pragma once
// The user's locale as the program sees it: the language of its messages, as a 16-bit Windows
// language identifier (low 10 bits the primary language, high 6 bits the sublanguage) mapped from its
// language, territory and script, and the decimal separator of its numbers.
#include <QLocale>

#include <cstdint>
#include <string>

namespace pendrava {

// The locale of the user's language: named by LC_ALL, else LC_MESSAGES, else LANG, in the C
// library's order. It decides the interface language and the locale gate. A "@latin" or "@cyrillic"
// modifier chooses the script, as in "sr_RS@latin". Read from the environment at each call.
QLocale UserLocale();

// The locale of the user's numbers: named by LC_ALL, else LC_NUMERIC, else LANG. It gives the decimal
// separator of the fields, the labels and the settings file.
QLocale NumberLocale();

// The identifier of a language, territory and script, from our table.
std::uint16_t WindowsLanguageId(QLocale::Language language, QLocale::Territory territory, QLocale::Script script);
std::uint16_t WindowsLanguageId(const QLocale& locale);

// An identifier as four upper-case hexadecimal digits.
std::string LanguageIdText(std::uint16_t id);

// The identifier of UserLocale() as four upper-case hexadecimal digits, such as "0407".
std::string LocaleLanguageText();

// The decimal separator of NumberLocale() ('.' or ',', or whatever single ASCII character it uses;
// '.' where it uses a character beyond ASCII).
char SystemDecimalSeparator();

} // namespace pendrava
