/*
 * Checks the window's texts in English and German, and how the language is chosen. The text tests
 * pass a language code straight to TextsFor, so they neither read nor change the global Language.
 * Detection does change it, so it runs in a child process for each locale: the child prints the
 * code before and after DetectLanguage, and the parent compares that line.
 */
#include "mainwindow/LanguageTexts.h"
#include "support/ChildUnderLocale.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pendrava {
namespace {

TEST(LanguageTexts, GermanAreExactlyTheFiveIdentifiers)
{
    std::vector<std::uint16_t> german;
    // The counter is wider than the identifiers: a 16-bit one would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (std::uint32_t id = 0; id <= 0xFFFF; ++id)
        if (IsGermanLanguageId(static_cast<std::uint16_t>(id)))
            german.push_back(static_cast<std::uint16_t>(id));
    // All five share the low ten bits 0x007, with 1 to 5 above them; a check of the low bits alone
    // would also let 0x1807 through and fail here.
    EXPECT_EQ(german, (std::vector<std::uint16_t>{0x0407, 0x0807, 0x0C07, 0x1007, 0x1407}));
}

// clang-format off
std::vector<std::string> AllTexts(const LanguageTexts& t)
{
    // The expected lists below follow this order, and a text left out here is compared by neither
    // of them.
    return {t.HintMass, t.HintFrictionConstant, t.HintSpringConstant, t.HintTMax, t.HintDeltaT, t.HintX0, t.HintV0,
            t.HintFrictionPower, t.HintElongationPower, t.HintRestoreDefaults, t.CaptionRestoreDefaults,
            t.CaptionPopupMenuCopy, t.CaptionPopupMenuHelp};
}
// clang-format on

TEST(LanguageTexts, EnglishTexts)
{
    EXPECT_EQ(AllTexts(TextsFor(0)),
              (std::vector<std::string>{
                  "Mass", "Friction force constant", "Spring constant", "Maximum time", "Time interval",
                  "Initial elongation", "Initial velocity", "Friction force law", "Spring restoring force law",
                  "Restore default parameters", std::string(6, ' ') + "Restore defaults",
                  "Copy graphic" + std::string(5, ' ') + "Ctrl+Ins", "Help" + std::string(19, ' ') + "F1"}));
}

TEST(LanguageTexts, GermanTexts)
{
    EXPECT_EQ(AllTexts(TextsFor(1)),
              (std::vector<std::string>{
                  "Masse", "Reibungskraftkonstante", "Federkonstante", "max. Zeit", "Zeitintervall",
                  "Anfangsauslenkung", "Anfangsgeschwindigkeit", "Reibungskraftgesetz", "Federkraftgesetz",
                  "Standard-Parameter wiederherstellen", "Standard-Einstellungen",
                  "Grafik kopieren" + std::string(6, ' ') + "Strg+Einfg", "Hilfe" + std::string(24, ' ') + "F1"}));
}

qsizetype Characters(const std::string& text)
{
    // Counts code points, not UTF-8 bytes, so an umlaut is one character instead of two.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4().size();
}

TEST(LanguageTexts, ShortcutNamesEndAtOnePlaceWithinALanguage)
{
    // English: 12 + 5 + 8 for copy and 4 + 19 + 2 for help both give 25; German: 15 + 6 + 10 and 5
    // + 24 + 2 give 31.
    for (const auto& [language, menuLength] : {std::pair{0, 25}, std::pair{1, 31}}) {
        const LanguageTexts& texts = TextsFor(static_cast<std::uint8_t>(language));
        EXPECT_EQ(Characters(texts.CaptionPopupMenuCopy), menuLength) << language;
        EXPECT_EQ(Characters(texts.CaptionPopupMenuHelp), menuLength) << language;
        EXPECT_EQ(Characters(texts.CaptionRestoreDefaults), 22) << language;
    }
}

TEST(LanguageTexts, AnyOtherCodeSpeaksEnglish)
{
    // Addresses are compared, so an equal copy of the English texts would not pass.
    EXPECT_EQ(&TextsFor(2), &TextsFor(0));
    EXPECT_EQ(&TextsFor(255), &TextsFor(0));
}

// Run in a child process under a given locale: the locale is read once per process.
TEST(LanguageTexts, DISABLED_ChildDetectsTheLanguage)
{
    const std::uint8_t before = Language;
    DetectLanguage();
    std::printf("LANGUAGE before=%d after=%d\n", before, Language);
    std::fflush(stdout);
}

std::string DetectUnderLocale(const QString& locale)
{
    return testing::RunChildUnderLocale(locale, "LanguageTexts.DISABLED_ChildDetectsTheLanguage", {"LANGUAGE "});
}

TEST(LanguageTexts, DetectLanguageFromTheLocale)
{
    // The leading 0 shows that the child started in English, so the 1 comes from DetectLanguage.
    for (const char* locale : {"de_DE.UTF-8", "de_CH.UTF-8", "de_LI.UTF-8"})
        EXPECT_EQ(DetectUnderLocale(locale), "LANGUAGE before=0 after=1\n") << locale;
    for (const char* locale : {"en_US.UTF-8", "fr_FR.UTF-8", "C"})
        EXPECT_EQ(DetectUnderLocale(locale), "LANGUAGE before=0 after=0\n") << locale;
}

} // namespace
} // namespace pendrava
