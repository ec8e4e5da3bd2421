#pragma once
// The user's locale as the program sees it: its decimal separator and its 16-bit Windows language
// identifier (low 10 bits the primary language, high 6 bits the sublanguage), mapped from the
// language, territory and script of the locale that LC_ALL, LC_NUMERIC or LANG names.
#include <QLocale>

#include <cstdint>
#include <string>

namespace pendrava {

// The user's default locale: the locale of number formats, named by LC_ALL, else LC_NUMERIC, else
// LANG, in the C library's order. QLocale::system() takes its language from LC_MESSAGES and LANGUAGE,
// the language of the messages, which need not be the user's locale. A "@latin" or "@cyrillic"
// modifier chooses the script, as in "sr_RS@latin". Read from the environment at each call.
QLocale UserLocale();

// The identifier of a language, territory and script, from our table.
std::uint16_t WindowsLanguageId(QLocale::Language language, QLocale::Territory territory, QLocale::Script script);
std::uint16_t WindowsLanguageId(const QLocale& locale);

// An identifier as four upper-case hexadecimal digits.
std::string LanguageIdText(std::uint16_t id);

// The identifier of UserLocale() as four upper-case hexadecimal digits, such as "0407".
std::string LocaleLanguageText();

// The decimal separator of UserLocale() ('.' or ',', or whatever single ASCII character it uses;
// '.' where it uses a character beyond ASCII).
char SystemDecimalSeparator();

} // namespace pendrava
