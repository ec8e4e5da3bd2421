/*
 * Checks how a Qt locale becomes a 16-bit Windows language identifier, how that identifier is
 * written as text, and which decimal separator a user's environment leads to. Two tables of locale
 * names drive the mapping in one direction; the first also serves the reverse check, which walks
 * the locales Qt knows and looks for strays. The last part sets the locale variables row by row
 * and reads the results back. They belong to the whole process, so a fixture saves and restores
 * them.
 */
#include "platform/qt/SystemLocale.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pendrava {
namespace {

struct NamedLocale {
    const char* name; // as Qt reads it from LANG and its kin
    std::uint16_t id;
};

// clang-format off
// The German identifiers and every refused one, each from its own locale.
const std::vector<NamedLocale> GermanAndRefused = {
    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de_LI", 0x1407},
    {"ar_SA", 0x0401}, {"ar_IQ", 0x0801}, {"ar_EG", 0x0C01}, {"ar_LY", 0x1001}, {"ar_DZ", 0x1401},
    {"ar_MA", 0x1801}, {"ar_TN", 0x1C01}, {"ar_OM", 0x2001}, {"ar_YE", 0x2401}, {"ar_SY", 0x2801},
    {"ar_JO", 0x2C01}, {"ar_LB", 0x3001}, {"ar_KW", 0x3401}, {"ar_AE", 0x3801}, {"ar_BH", 0x3C01},
    {"ar_QA", 0x4001}, {"bg_BG", 0x0402}, {"cs_CZ", 0x0405}, {"pl_PL", 0x0415}, {"ro_RO", 0x0418},
    {"ru_RU", 0x0419}, {"hr_HR", 0x041A}, {"sr_Cyrl_RS", 0x0C1A}, {"sk_SK", 0x041B}, {"sq_AL", 0x041C},
    {"tr_TR", 0x041F}, {"uk_UA", 0x0422}, {"be_BY", 0x0423}, {"sl_SI", 0x0424}, {"sr_Latn_RS", 0x081A},
    {"fa_IR", 0x0429},
    // Serbian goes by its script in Montenegro and Kosovo too.
    {"sr_Cyrl_ME", 0x0C1A}, {"sr_Latn_ME", 0x081A}, {"sr_Cyrl_XK", 0x0C1A}, {"sr_Latn_XK", 0x081A},
};
// clang-format on

const std::vector<NamedLocale> Neighbours = {
    {"ru_MD", 0x0819}, {"ro_MD", 0x0818}, {"ru_UA", 0x1000}, {"ar_SD", 0x1000},      {"ar_PS", 0x1000},
    {"ar_MR", 0x1000}, {"de_BE", 0x1000}, {"de_IT", 0x1000}, {"sr_Cyrl_BA", 0x1C1A}, {"sr_Latn_BA", 0x181A},
    {"hr_BA", 0x101A}, {"sq_MK", 0x1000}, {"tr_CY", 0x1000}, {"fa_AF", 0x048C},      {"en_US", 0x0409},
    {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_IE", 0x1809},      {"en_NZ", 0x1409},
    {"en_ZA", 0x1C09}, {"en_DE", 0x1000}, {"fr_FR", 0x040C}, {"fr_CH", 0x100C},      {"es_ES", 0x0C0A},
    {"es_MX", 0x080A}, {"it_IT", 0x0410}, {"nl_NL", 0x0413}, {"pt_BR", 0x0416},      {"pt_PT", 0x0816},
    {"sv_SE", 0x041D}, {"da_DK", 0x0406}, {"nb_NO", 0x0414}, {"fi_FI", 0x040B},      {"el_GR", 0x0408},
    {"hu_HU", 0x040E}, {"he_IL", 0x040D}, {"ja_JP", 0x0411}, {"zh_CN", 0x0804},      {"zh_TW", 0x0404},
    {"ko_KR", 0x0412}, {"hi_IN", 0x0439}, {"C", 0x0409},     {"POSIX", 0x0409},
};

TEST(WindowsLanguageId, MapsEachLocaleToItsIdentifier)
{
    for (const auto* table : {&GermanAndRefused, &Neighbours})
        for (const auto& [name, id] : *table)
            EXPECT_EQ(WindowsLanguageId(QLocale(QString::fromLatin1(name))), id) << name;
}

TEST(WindowsLanguageId, TerritoryOutsideTheTableIsNoListedLocale)
{
    // Qt has no such locales, so they are given by their parts.
    EXPECT_EQ(WindowsLanguageId(QLocale::German, QLocale::Brazil, QLocale::LatinScript), 0x1000);
    EXPECT_EQ(WindowsLanguageId(QLocale::Russian, QLocale::Germany, QLocale::CyrillicScript), 0x1000);
    // Language and territory do not decide alone: Serbian in Serbia has 0x0C1A in Cyrillic and
    // 0x081A in Latin script, and a third script gets neither.
    EXPECT_EQ(WindowsLanguageId(QLocale::Serbian, QLocale::Serbia, QLocale::ArabicScript), 0x1000);
    EXPECT_EQ(WindowsLanguageId(QLocale::C, QLocale::AnyTerritory, QLocale::AnyScript), 0x0409);
}

TEST(WindowsLanguageId, GermanAndRefusedIdentifiersComeOnlyFromTheirOwnLocales)
{
    struct Parts {
        QLocale::Language language;
        QLocale::Territory territory;
        QLocale::Script script;
        bool operator<(const Parts& other) const
        {
            // The script has to take part in the order. Without it, sr_Latn_RS wrongly giving
            // 0x0C1A would be taken for sr_Cyrl_RS and pass.
            return std::tie(language, territory, script) < std::tie(other.language, other.territory, other.script);
        }
    };
    // A set for each identifier, since Serbian locales share them: 0x0C1A belongs to the Cyrillic
    // ones of Serbia, Montenegro and Kosovo.
    std::map<std::uint16_t, std::set<Parts>> owners;
    for (const auto& [name, id] : GermanAndRefused) {
        const QLocale locale(QString::fromLatin1(name));
        // Stores what Qt made of the name, not the name itself: de_DE names no script, yet its
        // locale has one, and the comparison below needs it.
        owners[id].insert({locale.language(), locale.territory(), locale.script()});
    }
    int checked = 0;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const auto owner = owners.find(WindowsLanguageId(locale));
        // Identifiers outside the first table, such as 0x0409 and 0x1000, have no owner here and
        // are not counted.
        if (owner == owners.end())
            continue;
        ++checked;
        EXPECT_TRUE(owner->second.contains({locale.language(), locale.territory(), locale.script()}))
            << locale.bcp47Name().toStdString() << " gives " << LanguageIdText(owner->first);
    }
    // The loop alone would pass if a listed locale no longer gave its identifier, or if Qt did not
    // know it. The count closes that gap: the 40 rows must be met by 40 locales, the three sharing
    // 0x0C1A counting as three.
    EXPECT_EQ(checked, static_cast<int>(GermanAndRefused.size()));
}

// clang-format off
TEST(LanguageIdText, FourUpperCaseHexDigits)
{
    // Small values keep their leading zeros, so 0x0407 still has four digits; the last two pairs
    // are the ends of the 16-bit range.
    const std::array<std::pair<std::uint16_t, const char*>, 5> cases{{
        {0x0407, "0407"}, {0x0C1A, "0C1A"}, {0x1000, "1000"}, {0x0000, "0000"}, {0xFFFF, "FFFF"},
    }};
    for (const auto& [id, text] : cases)
        EXPECT_EQ(LanguageIdText(id), text);
}
// clang-format on

// The environment variables that name locales, saved and restored around each case.
class UserLocaleEnvironment : public testing::Test {
protected:
    // SetUp, TearDown and Use depend on this list; a locale variable left out of it would reach
    // the cases from the machine running them.
    static constexpr std::array<const char*, 5> Variables{"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"};

    void SetUp() override
    {
        // qgetenv returns an empty array for an unset variable as well as for an empty one, so
        // being set is asked separately and an unset variable is kept as nullopt.
        for (const char* variable : Variables)
            saved_[variable] = qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt;
    }
    void TearDown() override
    {
        for (const auto& [variable, value] : saved_)
            value ? qputenv(variable, *value) : qunsetenv(variable);
    }
    // Makes the listed variables match the map exactly: a name missing from it is unset, so
    // nothing from the previous row stays behind.
    void Use(const std::map<std::string, std::string>& environment)
    {
        for (const char* variable : Variables) {
            const auto found = environment.find(variable);
            found == environment.end() ? qunsetenv(variable) : qputenv(variable, found->second.c_str());
        }
    }

private:
    // The keys compare by address, not by text. That suffices because they are the pointers held
    // in Variables, and TearDown only iterates over the map.
    std::map<const char*, std::optional<QByteArray>> saved_;
};

// clang-format off
// The language comes from the locale of messages, the separator from the locale of numbers.
TEST_F(UserLocaleEnvironment, IdentifierFollowsTheLanguageAndTheSeparatorTheNumbers)
{
    struct Case {
        std::map<std::string, std::string> environment;
        const char* text;
        char separator;
    };
    // With LC_NUMERIC and LC_ALL unset the numbers fall back to LANG: LANG=en_GB with German
    // messages gives 0407 but a decimal point.
    const std::vector<Case> cases = {
        {{}, "0409", '.'},
        {{{"LANG", "C.UTF-8"}}, "0409", '.'},
        {{{"LANG", "de_DE.UTF-8"}}, "0407", ','},
        {{{"LANG", "de_CH.UTF-8"}}, "0807", '.'},
        {{{"LANG", "ru_RU.UTF-8"}}, "0419", ','},
        {{{"LANG", "ru_MD.UTF-8"}}, "0819", ','},
        // English with German numbers: English, with a decimal comma.
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_AT.UTF-8"}}, "0409", ','},
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, "0409", ','},
        // German with English numbers: German, with a decimal point.
        {{{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}}, "0407", '.'},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, "0407", '.'},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_CH.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}}, "0807", ','},
        // Polish numbers in an English session are no Polish session, and the other way round.
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "pl_PL.UTF-8"}}, "0409", ','},
        {{{"LANG", "pl_PL.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}}, "0415", '.'},
        // LC_ALL overrides both.
        {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         "0415", ','},
        // An empty variable counts as unset.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "fr_FR.UTF-8"}}, "040C", ','},
        {{{"LANG", "sr_RS.UTF-8"}}, "0C1A", ','},
        {{{"LANG", "sr_RS.UTF-8@latin"}}, "081A", ','},
        {{{"LANG", "sr_RS@latin"}}, "081A", ','},
        {{{"LANG", "de_DE@euro"}}, "0407", ','},
        // No Latin Belarusian in Qt: the locale stays Belarusian in Belarus.
        {{{"LANG", "be_BY@latin"}}, "0423", ','},
        // The Arabic decimal separator is no ASCII character.
        {{{"LANG", "ar_SD.UTF-8"}}, "1000", '.'},
    };
    for (const auto& [environment, text, separator] : cases) {
        // Comes before both calls below, which are expected to follow the environment of this row
        // and not one seen earlier.
        Use(environment);
        std::string first = environment.empty() ? std::string("(none)") : std::string();
        for (const auto& [variable, value] : environment)
            first += variable + "=" + value + " ";
        EXPECT_EQ(LocaleLanguageText(), text) << first;
        EXPECT_EQ(SystemDecimalSeparator(), separator) << first;
    }
}
// clang-format on

} // namespace
} // namespace pendrava
