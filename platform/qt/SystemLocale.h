#pragma once
// The user's locale as the program sees it: its decimal separator and its 16-bit Windows language
// identifier (low 10 bits the primary language, high 6 bits the sublanguage), mapped from the
// language, territory and script that Qt reads from LC_ALL, LC_NUMERIC / LC_MESSAGES and LANG.
#include <QLocale>

#include <cstdint>
#include <string>

namespace pendrava {

// The identifier of a language, territory and script, from our table.
std::uint16_t WindowsLanguageId(QLocale::Language language, QLocale::Territory territory, QLocale::Script script);
std::uint16_t WindowsLanguageId(const QLocale& locale);

// An identifier as four upper-case hexadecimal digits.
std::string LanguageIdText(std::uint16_t id);

// The identifier of the user's default locale as four upper-case hexadecimal digits, such as "0407".
std::string LocaleLanguageText();

// The decimal separator of the user's locale ('.' or ',', or whatever single character it uses).
char SystemDecimalSeparator();

} // namespace pendrava
