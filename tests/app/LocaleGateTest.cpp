#include "app/LocaleGate.h"

#include "platform/NumberFormat.h"
#include "platform/RecordingMessageBox.h"
#include "support/ChildUnderLocale.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace pendrava {
namespace {

constexpr const char* PlainCaption = "Pendrava";
constexpr const char* PlainMessage = "Pendrava cannot be run with the locale settings of this user account.";

TEST(LocaleGate, RefusesExactlyTheListedIdentifiers)
{
    const std::set<std::uint16_t> listed = {
        0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001, // Arabic
        0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001, // Arabic
        0x0402, 0x0405, 0x0415, 0x0418, 0x0419, 0x041A, 0x0C1A, 0x041B,
        0x041C, 0x041F, 0x0422, 0x0423, 0x0424, 0x081A, 0x0429,
    };
    // A set swallows duplicates silently, so the count exposes an identifier typed twice: 16
    // Arabic ones and 15 others.
    ASSERT_EQ(listed.size(), 31u);
    // The counter has 32 bits because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (std::uint32_t id = 0; id <= 0xFFFF; ++id)
        ASSERT_EQ(IsBlockedLanguageId(static_cast<std::uint16_t>(id)), listed.contains(static_cast<std::uint16_t>(id)))
            << std::hex << id;
}

TEST(LocaleGate, NeighboursOfListedIdentifiersPass)
{
    // The whole 16-bit value must match: 0x0819 and 0x0019 share the low byte of the listed
    // 0x0419, and 0x4401 continues the Arabic series one step past 0x4001.
    for (std::uint16_t id : {0x0819, 0x0407, 0x0409, 0x0019, 0x4401, 0x0001, 0x1C1A, 0x0000, 0xFFFF})
        EXPECT_FALSE(IsBlockedLanguageId(id)) << std::hex << id;
}

TEST(LocaleGate, LanguageIdFromTextKeepsTheLow16BitsOfTheHexNumber)
{
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"0419", 0x0419},  {"0c1a", 0x0C1A},     {"0C1A", 0x0C1A}, {"419", 0x0419},
        {"10419", 0x0419}, {"FFFFFFFF", 0xFFFF}, {"0000", 0x0000},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(LanguageIdFromText(text), id) << text;
    // The text is what follows "0x": no second prefix, no sign, no blank, at most eight digits.
    for (const char* text : {"", "0x0419", "-419", "+419", " 419", "0419 ", "G419", "123456789"})
        EXPECT_THROW(LanguageIdFromText(text), ConversionError) << text;
}

TEST(LocaleGate, ScramblingRoundTrips)
{
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    for (const std::string& plain : {std::string("A"), std::string("Pendrava"), everyByte, std::string(PlainMessage)}) {
        std::string text = ScrambleText(plain);
        // Without this check a pair of functions that change nothing would pass the round trip.
        EXPECT_NE(text, plain);
        UnscrambleText(text);
        EXPECT_EQ(text, plain);
    }
}

TEST(LocaleGate, ScrambledFormFollowsTheClosedRule)
{
    // plain[1] = NOT stored[1]; plain[i] = NOT (stored[i] XOR stored[i-1])
    const std::string stored = ScrambleText("Hi!");
    ASSERT_EQ(stored.size(), 3u);
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(stored[i]); };
    // The operator ~ widens its operand to int, so the result is cut back to one byte before
    // comparing. "Hi!" is stored as B7 21 FF: NOT B7 = 48 'H', NOT (21 XOR B7) = 69 'i', NOT (FF
    // XOR 21) = 21 '!'.
    EXPECT_EQ(static_cast<unsigned char>(~at(0)), 'H');
    EXPECT_EQ(static_cast<unsigned char>(~(at(1) ^ at(0))), 'i');
    EXPECT_EQ(static_cast<unsigned char>(~(at(2) ^ at(1))), '!');
}

TEST(LocaleGate, StoredTextsUnscrambleWhole)
{
    // A zero byte in a stored form would cut the text short when it is copied at start.
    for (const auto& [stored, plain] : {std::pair{GateCaption, PlainCaption}, std::pair{GateMessage, PlainMessage}}) {
        EXPECT_EQ(stored, ScrambleText(plain));
        EXPECT_EQ(std::ranges::count(stored, '\0'), 0);
        // UnscrambleText works in place, so it gets a copy.
        std::string text = stored;
        UnscrambleText(text);
        EXPECT_EQ(text, plain);
    }
}

// Run in a child process under a given locale: the locale is read once per process.
TEST(LocaleGate, DISABLED_ChildRunsTheGate)
{
    RecordingMessageBox boxes;
    const bool refused = LocaleGate();
    // The texts are compared after the gate has run, so plain=1 shows that the gate itself
    // unscrambled them.
    std::printf("GATE refused=%d boxes=%zu plain=%d\n", refused ? 1 : 0, boxes.calls.size(),
                GateCaption == PlainCaption && GateMessage == PlainMessage ? 1 : 0);
    for (const auto& call : boxes.calls)
        std::printf("BOX text=%s|caption=%s|flags=%u\n", call.text.c_str(), call.caption.c_str(), call.flags);
    std::fflush(stdout);
}

std::string RunGateUnderLocale(const QString& locale)
{
    // The test name and the two line prefixes must match what the child test is called and prints.
    return testing::RunChildUnderLocale(locale, "LocaleGate.DISABLED_ChildRunsTheGate", {"GATE ", "BOX "});
}

TEST(LocaleGate, ARefusedLocaleShowsTheErrorBoxWithPlainTexts)
{
    EXPECT_EQ(RunGateUnderLocale("ru_RU.UTF-8"), std::string("GATE refused=1 boxes=1 plain=1\nBOX text=") +
                                                     PlainMessage + "|caption=" + PlainCaption + "|flags=16\n");
}

TEST(LocaleGate, OtherLocalesPassWithTheTextsStillScrambled)
{
    // ru_MD has the language of the refused ru_RU, so this also shows that the region counts.
    for (const char* locale : {"de_DE.UTF-8", "ru_MD.UTF-8", "en_US.UTF-8"})
        EXPECT_EQ(RunGateUnderLocale(locale), "GATE refused=0 boxes=0 plain=0\n") << locale;
}

} // namespace
} // namespace pendrava
