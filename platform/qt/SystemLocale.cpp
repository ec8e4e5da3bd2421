#include "platform/qt/SystemLocale.h"

#include <initializer_list>

namespace pendrava {

namespace {

// Identifier of a locale that has none of its own; it is no listed language of any kind.
constexpr std::uint16_t UnlistedLocaleId = 0x1000;
// Stands for the C locale, which is a language of its own in Qt and has no row in the table; the
// value equals the row for English in the United States.
constexpr std::uint16_t EnglishUnitedStates = 0x0409;

// One row of the table. The low ten bits of an identifier name the language and the bits above
// them its variant: 0x0407, German in Germany, is 1 * 1024 + 7, and 0x0807, German in Switzerland,
// is 2 * 1024 + 7.
struct LanguageIdEntry {
    QLocale::Language language;
    // No row holds AnyTerritory, so a language passed with that value finds nothing. A QLocale
    // made from a bare "de" has already settled on a territory.
    QLocale::Territory territory;
    QLocale::Script script; // AnyScript: every script of the language in that territory
    // Not unique: three Serbian rows share 0x0C1A, so an identifier does not lead back to one
    // territory.
    std::uint16_t id;
};

using L = QLocale;

// Serbian is told apart by script alone: Cyrillic is 0x0C1A and Latin 0x081A, the identifiers of
// Serbia and Montenegro as one country, for Serbia, Montenegro and Kosovo alike.
constexpr LanguageIdEntry LanguageIds[] = {
    // Arabic
    {L::Arabic, L::SaudiArabia, L::AnyScript, 0x0401},
    {L::Arabic, L::Iraq, L::AnyScript, 0x0801},
    {L::Arabic, L::Egypt, L::AnyScript, 0x0C01},
    {L::Arabic, L::Libya, L::AnyScript, 0x1001},
    {L::Arabic, L::Algeria, L::AnyScript, 0x1401},
    {L::Arabic, L::Morocco, L::AnyScript, 0x1801},
    {L::Arabic, L::Tunisia, L::AnyScript, 0x1C01},
    {L::Arabic, L::Oman, L::AnyScript, 0x2001},
    {L::Arabic, L::Yemen, L::AnyScript, 0x2401},
    {L::Arabic, L::Syria, L::AnyScript, 0x2801},
    {L::Arabic, L::Jordan, L::AnyScript, 0x2C01},
    {L::Arabic, L::Lebanon, L::AnyScript, 0x3001},
    {L::Arabic, L::Kuwait, L::AnyScript, 0x3401},
    {L::Arabic, L::UnitedArabEmirates, L::AnyScript, 0x3801},
    {L::Arabic, L::Bahrain, L::AnyScript, 0x3C01},
    {L::Arabic, L::Qatar, L::AnyScript, 0x4001},
    // Central and eastern Europe, Turkey, Iran
    {L::Bulgarian, L::Bulgaria, L::AnyScript, 0x0402},
    {L::Czech, L::CzechRepublic, L::AnyScript, 0x0405},
    {L::Polish, L::Poland, L::AnyScript, 0x0415},
    {L::Romanian, L::Romania, L::AnyScript, 0x0418},
    {L::Romanian, L::Moldova, L::AnyScript, 0x0818},
    {L::Russian, L::Russia, L::AnyScript, 0x0419},
    {L::Russian, L::Moldova, L::AnyScript, 0x0819},
    {L::Croatian, L::Croatia, L::AnyScript, 0x041A},
    {L::Croatian, L::BosniaAndHerzegowina, L::AnyScript, 0x101A},
    {L::Serbian, L::Serbia, L::CyrillicScript, 0x0C1A},
    {L::Serbian, L::Montenegro, L::CyrillicScript, 0x0C1A},
    {L::Serbian, L::Kosovo, L::CyrillicScript, 0x0C1A},
    {L::Serbian, L::Serbia, L::LatinScript, 0x081A},
    {L::Serbian, L::Montenegro, L::LatinScript, 0x081A},
    {L::Serbian, L::Kosovo, L::LatinScript, 0x081A},
    {L::Serbian, L::BosniaAndHerzegowina, L::CyrillicScript, 0x1C1A},
    {L::Serbian, L::BosniaAndHerzegowina, L::LatinScript, 0x181A},
    {L::Bosnian, L::BosniaAndHerzegowina, L::LatinScript, 0x141A},
    {L::Bosnian, L::BosniaAndHerzegowina, L::CyrillicScript, 0x201A},
    {L::Slovak, L::Slovakia, L::AnyScript, 0x041B},
    {L::Albanian, L::Albania, L::AnyScript, 0x041C},
    {L::Turkish, L::Turkey, L::AnyScript, 0x041F},
    {L::Ukrainian, L::Ukraine, L::AnyScript, 0x0422},
    {L::Belarusian, L::Belarus, L::AnyScript, 0x0423},
    {L::Slovenian, L::Slovenia, L::AnyScript, 0x0424},
    {L::Persian, L::Iran, L::AnyScript, 0x0429},
    {L::Persian, L::Afghanistan, L::AnyScript, 0x048C},
    {L::Hungarian, L::Hungary, L::AnyScript, 0x040E},
    {L::Estonian, L::Estonia, L::AnyScript, 0x0425},
    {L::Latvian, L::Latvia, L::AnyScript, 0x0426},
    {L::Lithuanian, L::Lithuania, L::AnyScript, 0x0427},
    {L::Macedonian, L::Macedonia, L::AnyScript, 0x042F},
    {L::Greek, L::Greece, L::AnyScript, 0x0408},
    // German
    {L::German, L::Germany, L::AnyScript, 0x0407},
    {L::German, L::Switzerland, L::AnyScript, 0x0807},
    {L::German, L::Austria, L::AnyScript, 0x0C07},
    {L::German, L::Luxembourg, L::AnyScript, 0x1007},
    {L::German, L::Liechtenstein, L::AnyScript, 0x1407},
    // English
    {L::English, L::UnitedStates, L::AnyScript, 0x0409},
    {L::English, L::UnitedKingdom, L::AnyScript, 0x0809},
    {L::English, L::Australia, L::AnyScript, 0x0C09},
    {L::English, L::Canada, L::AnyScript, 0x1009},
    {L::English, L::NewZealand, L::AnyScript, 0x1409},
    {L::English, L::Ireland, L::AnyScript, 0x1809},
    {L::English, L::SouthAfrica, L::AnyScript, 0x1C09},
    {L::English, L::Jamaica, L::AnyScript, 0x2009},
    {L::English, L::Belize, L::AnyScript, 0x2809},
    {L::English, L::TrinidadAndTobago, L::AnyScript, 0x2C09},
    {L::English, L::Zimbabwe, L::AnyScript, 0x3009},
    {L::English, L::Philippines, L::AnyScript, 0x3409},
    {L::English, L::HongKong, L::AnyScript, 0x3C09},
    {L::English, L::India, L::AnyScript, 0x4009},
    {L::English, L::Malaysia, L::AnyScript, 0x4409},
    {L::English, L::Singapore, L::AnyScript, 0x4809},
    // French
    {L::French, L::France, L::AnyScript, 0x040C},
    {L::French, L::Belgium, L::AnyScript, 0x080C},
    {L::French, L::Canada, L::AnyScript, 0x0C0C},
    {L::French, L::Switzerland, L::AnyScript, 0x100C},
    {L::French, L::Luxembourg, L::AnyScript, 0x140C},
    {L::French, L::Monaco, L::AnyScript, 0x180C},
    {L::French, L::Reunion, L::AnyScript, 0x200C},
    {L::French, L::CongoKinshasa, L::AnyScript, 0x240C},
    {L::French, L::Senegal, L::AnyScript, 0x280C},
    {L::French, L::Cameroon, L::AnyScript, 0x2C0C},
    {L::French, L::IvoryCoast, L::AnyScript, 0x300C},
    {L::French, L::Mali, L::AnyScript, 0x340C},
    {L::French, L::Morocco, L::AnyScript, 0x380C},
    {L::French, L::Haiti, L::AnyScript, 0x3C0C},
    // Spanish (Spain with the modern sort order)
    {L::Spanish, L::Spain, L::AnyScript, 0x0C0A},
    {L::Spanish, L::Mexico, L::AnyScript, 0x080A},
    {L::Spanish, L::Guatemala, L::AnyScript, 0x100A},
    {L::Spanish, L::CostaRica, L::AnyScript, 0x140A},
    {L::Spanish, L::Panama, L::AnyScript, 0x180A},
    {L::Spanish, L::DominicanRepublic, L::AnyScript, 0x1C0A},
    {L::Spanish, L::Venezuela, L::AnyScript, 0x200A},
    {L::Spanish, L::Colombia, L::AnyScript, 0x240A},
    {L::Spanish, L::Peru, L::AnyScript, 0x280A},
    {L::Spanish, L::Argentina, L::AnyScript, 0x2C0A},
    {L::Spanish, L::Ecuador, L::AnyScript, 0x300A},
    {L::Spanish, L::Chile, L::AnyScript, 0x340A},
    {L::Spanish, L::Uruguay, L::AnyScript, 0x380A},
    {L::Spanish, L::Paraguay, L::AnyScript, 0x3C0A},
    {L::Spanish, L::Bolivia, L::AnyScript, 0x400A},
    {L::Spanish, L::ElSalvador, L::AnyScript, 0x440A},
    {L::Spanish, L::Honduras, L::AnyScript, 0x480A},
    {L::Spanish, L::Nicaragua, L::AnyScript, 0x4C0A},
    {L::Spanish, L::PuertoRico, L::AnyScript, 0x500A},
    {L::Spanish, L::UnitedStates, L::AnyScript, 0x540A},
    {L::Spanish, L::LatinAmerica, L::AnyScript, 0x580A},
    {L::Spanish, L::Cuba, L::AnyScript, 0x5C0A},
    // Other languages of western and northern Europe
    {L::Italian, L::Italy, L::AnyScript, 0x0410},
    {L::Italian, L::Switzerland, L::AnyScript, 0x0810},
    {L::Dutch, L::Netherlands, L::AnyScript, 0x0413},
    {L::Dutch, L::Belgium, L::AnyScript, 0x0813},
    {L::Portuguese, L::Brazil, L::AnyScript, 0x0416},
    {L::Portuguese, L::Portugal, L::AnyScript, 0x0816},
    {L::Swedish, L::Sweden, L::AnyScript, 0x041D},
    {L::Swedish, L::Finland, L::AnyScript, 0x081D},
    {L::Danish, L::Denmark, L::AnyScript, 0x0406},
    {L::NorwegianBokmal, L::Norway, L::AnyScript, 0x0414},
    {L::NorwegianNynorsk, L::Norway, L::AnyScript, 0x0814},
    {L::Finnish, L::Finland, L::AnyScript, 0x040B},
    {L::Icelandic, L::Iceland, L::AnyScript, 0x040F},
    {L::Faroese, L::FaroeIslands, L::AnyScript, 0x0438},
    {L::Catalan, L::Spain, L::AnyScript, 0x0403},
    {L::Basque, L::Spain, L::AnyScript, 0x042D},
    {L::Galician, L::Spain, L::AnyScript, 0x0456},
    {L::Welsh, L::UnitedKingdom, L::AnyScript, 0x0452},
    {L::Irish, L::Ireland, L::AnyScript, 0x083C},
    {L::Maltese, L::Malta, L::AnyScript, 0x043A},
    {L::Luxembourgish, L::Luxembourg, L::AnyScript, 0x046E},
    {L::Romansh, L::Switzerland, L::AnyScript, 0x0417},
    {L::WesternFrisian, L::Netherlands, L::AnyScript, 0x0462},
    // Middle East, Caucasus, central Asia
    {L::Hebrew, L::Israel, L::AnyScript, 0x040D},
    {L::Georgian, L::Georgia, L::AnyScript, 0x0437},
    {L::Armenian, L::Armenia, L::AnyScript, 0x042B},
    {L::Azerbaijani, L::Azerbaijan, L::LatinScript, 0x042C},
    {L::Azerbaijani, L::Azerbaijan, L::CyrillicScript, 0x082C},
    {L::Kazakh, L::Kazakhstan, L::AnyScript, 0x043F},
    {L::Uzbek, L::Uzbekistan, L::LatinScript, 0x0443},
    {L::Uzbek, L::Uzbekistan, L::CyrillicScript, 0x0843},
    {L::Kyrgyz, L::Kyrgyzstan, L::AnyScript, 0x0440},
    {L::Tajik, L::Tajikistan, L::AnyScript, 0x0428},
    {L::Turkmen, L::Turkmenistan, L::AnyScript, 0x0442},
    {L::Tatar, L::Russia, L::AnyScript, 0x0444},
    {L::Mongolian, L::Mongolia, L::AnyScript, 0x0450},
    // South and east Asia
    {L::Hindi, L::India, L::AnyScript, 0x0439},
    {L::Bangla, L::India, L::AnyScript, 0x0445},
    {L::Bangla, L::Bangladesh, L::AnyScript, 0x0845},
    {L::Punjabi, L::India, L::GurmukhiScript, 0x0446},
    {L::Gujarati, L::India, L::AnyScript, 0x0447},
    {L::Tamil, L::India, L::AnyScript, 0x0449},
    {L::Telugu, L::India, L::AnyScript, 0x044A},
    {L::Kannada, L::India, L::AnyScript, 0x044B},
    {L::Malayalam, L::India, L::AnyScript, 0x044C},
    {L::Marathi, L::India, L::AnyScript, 0x044E},
    {L::Urdu, L::Pakistan, L::AnyScript, 0x0420},
    {L::Urdu, L::India, L::AnyScript, 0x0820},
    {L::Nepali, L::Nepal, L::AnyScript, 0x0461},
    {L::Sinhala, L::SriLanka, L::AnyScript, 0x045B},
    {L::Thai, L::Thailand, L::AnyScript, 0x041E},
    {L::Lao, L::Laos, L::AnyScript, 0x0454},
    {L::Khmer, L::Cambodia, L::AnyScript, 0x0453},
    {L::Vietnamese, L::Vietnam, L::AnyScript, 0x042A},
    {L::Indonesian, L::Indonesia, L::AnyScript, 0x0421},
    {L::Malay, L::Malaysia, L::AnyScript, 0x043E},
    {L::Malay, L::Brunei, L::AnyScript, 0x083E},
    {L::Filipino, L::Philippines, L::AnyScript, 0x0464},
    {L::Japanese, L::Japan, L::AnyScript, 0x0411},
    {L::Korean, L::SouthKorea, L::AnyScript, 0x0412},
    {L::Chinese, L::Taiwan, L::AnyScript, 0x0404},
    {L::Chinese, L::China, L::AnyScript, 0x0804},
    {L::Chinese, L::HongKong, L::AnyScript, 0x0C04},
    {L::Chinese, L::Singapore, L::AnyScript, 0x1004},
    {L::Chinese, L::Macao, L::AnyScript, 0x1404},
    // Africa
    {L::Afrikaans, L::SouthAfrica, L::AnyScript, 0x0436},
    {L::Zulu, L::SouthAfrica, L::AnyScript, 0x0435},
    {L::Xhosa, L::SouthAfrica, L::AnyScript, 0x0434},
    {L::Swahili, L::Kenya, L::AnyScript, 0x0441},
    {L::Amharic, L::Ethiopia, L::AnyScript, 0x045E},
};

} // namespace

namespace {

// The locale that the first set and non-empty variable names, in the C library's order.
QLocale LocaleNamedBy(std::initializer_list<const char*> variables)
{
    QString name;
    for (const char* variable : variables) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    const QLocale locale(name);
    // Qt ignores the modifier; glibc names the script of Serbian, Uzbek and others by it.
    const qsizetype at = name.indexOf(u'@');
    if (at < 0 || locale.language() == QLocale::C)
        return locale;
    const QStringView modifier = QStringView(name).mid(at + 1);
    const QLocale::Script script = modifier == u"latin"      ? QLocale::LatinScript
                                   : modifier == u"cyrillic" ? QLocale::CyrillicScript
                                                             : QLocale::AnyScript;
    if (script == QLocale::AnyScript)
        return locale;
    // Qt finds the nearest locale it has; only the same language in the same territory will do.
    const QLocale scripted(locale.language(), script, locale.territory());
    return scripted.language() == locale.language() && scripted.territory() == locale.territory() ? scripted : locale;
}

} // namespace

QLocale UserLocale() { return LocaleNamedBy({"LC_ALL", "LC_MESSAGES", "LANG"}); }

QLocale NumberLocale() { return LocaleNamedBy({"LC_ALL", "LC_NUMERIC", "LANG"}); }

// Searches the table from top to bottom for the language and territory, then settles the script.
// Serbian in Serbia gives 0x0C1A in Cyrillic and 0x081A in Latin; German in Austria gives 0x0C07
// in whatever script is passed.
std::uint16_t WindowsLanguageId(QLocale::Language language, QLocale::Territory territory, QLocale::Script script)
{
    // Comes before the search, which would find no row for C and report it as unlisted.
    if (language == QLocale::C)
        return EnglishUnitedStates;
    // An entry for the very script wins over one for every script.
    const LanguageIdEntry* anyScript = nullptr;
    // The search does not stop at a row for every script, since one for the very script may stand
    // further down.
    for (const LanguageIdEntry& entry : LanguageIds) {
        if (entry.language != language || entry.territory != territory)
            continue;
        // Holds as well when the caller passes AnyScript and the row has it. Serbian passed with
        // AnyScript matches neither test, because its rows name Cyrillic or Latin, and comes out
        // as 0x1000.
        if (entry.script == script)
            return entry.id;
        // The first such row is kept, so a later duplicate would not change the answer.
        if (entry.script == QLocale::AnyScript && !anyScript)
            anyScript = &entry;
    }
    // There is no step to another territory of the same language: German in Belgium gives 0x1000,
    // although German has five rows.
    return anyScript ? anyScript->id : UnlistedLocaleId;
}

// The script is the one QLocale settled on, even where the name gave none, so rows that name a
// script can match a plain "sr_RS".
std::uint16_t WindowsLanguageId(const QLocale& locale)
{
    return WindowsLanguageId(locale.language(), locale.territory(), locale.script());
}

// Writes the identifier as four upper-case digits without a prefix, leading zeros included: 0x0C1A
// becomes "0C1A".
std::string LanguageIdText(std::uint16_t id)
{
    // Indexed by a value from 0 to 15, so the closing null of the literal is never picked.
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    // Fills from the right, taking the lowest four bits each time: 0x0409 yields 9, 0, 4 and 0.
    // Four rounds use up all sixteen bits.
    for (int i = 3; i >= 0; --i, id >>= 4)
        text[static_cast<std::size_t>(i)] = Digits[id & 0xF];
    return text;
}

std::string LocaleLanguageText() { return LanguageIdText(WindowsLanguageId(UserLocale())); }

// Follows the number locale and not the language of the messages. The result is one printable
// ASCII character, so it can be put into UTF-8 text as it is.
char SystemDecimalSeparator()
{
    // Our texts are UTF-8 and the number formats take one byte; a separator outside ASCII (the Arabic
    // decimal separator, for one) cannot be that byte, so such a locale types and shows a point.
    const QString point = NumberLocale().decimalPoint();
    // The length is tested first, so at(0) is not reached on an empty string. The bounds leave out
    // the space, the control characters and DEL; a German comma, 0x2C, passes.
    if (point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7F)
        return static_cast<char>(point.at(0).unicode());
    // Reached for an empty separator, one of several code units, or one outside those bounds.
    return '.';
}

} // namespace pendrava
