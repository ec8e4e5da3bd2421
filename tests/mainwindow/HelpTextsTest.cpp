/*
 * Checks the help texts in both languages and the way their hand-wrapped lines are joined for
 * reading aloud. One parameterised suite pins the shown text down to the blanks at its line ends,
 * and a plain table test drives the joining function with small inputs. A second suite compares
 * the stored reading with the shown text by reducing both to their bare characters, and the last
 * test opens the help through a replaced message box handler. The language number indexes the text
 * arrays throughout, and that last test also sets the global Language.
 */
#include "mainwindow/HelpTexts.h"

#include "mainwindow/LanguageTexts.h"
#include "platform/MessageBox.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace pendrava {
namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    // Always returns at least one part: text without the separator comes back whole, and an empty
    // text gives one empty part. The separator must not be empty, because start would then never
    // move on and the loop would not end.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The expected words are UTF-8 fragments compared byte by byte, so the blanks and line feeds
// inside them count too.
struct HelpCase {
    int language;
    const char* title;
    const char* firstWords;
    const char* lastWords;
    std::vector<int> blanksAtLineEnds; // of every line, paragraphs one after the other
    std::vector<const char*> passages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HelpCase. Without it a failing case would be reported as raw bytes instead of its title.
void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.title; }

class HelpText : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpText, IsJoinedFromItsPieces)
{
    const HelpCase& c = GetParam();
    const std::string& text = HelpTexts[c.language];
    EXPECT_EQ(HelpTitles[c.language], c.title);
    EXPECT_TRUE(text.starts_with(c.firstWords));
    EXPECT_TRUE(text.ends_with(c.lastWords)); // and so without a line feed

    const std::vector<std::string> paragraphs = Split(text, "\n\n");
    EXPECT_EQ(paragraphs.size(), 6u);
    std::vector<int> blanks;
    for (const std::string& paragraph : paragraphs) {
        // Three line feeds in a row would leave a paragraph that begins with an empty line, which
        // the check below reports.
        for (const std::string& line : Split(paragraph, "\n")) {
            EXPECT_FALSE(line.empty());
            // For "ab  " this is 4 - 1 - 1 = 2. A line of blanks alone also counts right:
            // find_last_not_of gives npos, and the unsigned arithmetic wraps round to the line's
            // size.
            blanks.push_back(static_cast<int>(line.size() - line.find_last_not_of(' ') - 1));
        }
    }
    // Comparing the whole list fixes the number of lines as well as the blanks, so rewrapping a
    // text means updating its list.
    EXPECT_EQ(blanks, c.blanksAtLineEnds);

    // fromUtf8 puts the replacement character wherever the bytes are not valid UTF-8, so finding
    // none shows that the pieces were joined without splitting or garbling a character.
    EXPECT_FALSE(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).contains(QChar::ReplacementCharacter));
    for (const char* passage : c.passages)
        EXPECT_NE(text.find(passage), std::string::npos) << passage;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpText,
    testing::Values(
        HelpCase{0,
                 "Help",
                 "This program simulates the oscillation",
                 "and Space plays the motion.",
                 {2, 2, 2, 2, 2, 2, 3, 2, 2, 3, 2, 0, 2, 2, 2, 2, 0, 2, 0, 2, 2, 2, 0},
                 {"m\u00b7d \u00b2x/dt\u00b2 + k\u00b7dx/dt + D\u00b7x = 0", "F = \u00b5\u00b7m\u00b7g",
                  "F = k\u00b7v \u00b2", "F = D\u00b7x \u00b3  (a mass", "friction \u00b5, the",
                  "and as a bitmap graphic.\n\nWhen the graph has the focus", "+ and \u2212 zoom"}},
        HelpCase{1,
                 "Hilfe",
                 "Diese Programm simuliert",
                 "und die Leertaste  \nspielt die Bewegung ab.",
                 {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 0, 2, 2, 2, 2, 0},
                 {"aufgeh\u00e4ngt", "R\u00fcckholkraft", "Au\u00dfer", "k\u00f6nnen", "Gleitreibungszahl \u00b5,",
                  "DGL  m\u00b7d \u00b2x/dt\u00b2 + k\u00b7dx/dt + D\u00b7x = 0  eines",
                  "als Bitmap.\n\nHat die Grafik den Fokus", "zum n\u00e4chsten Maximum", "+ und \u2212 zoomen"}}));

// The joining, case by case: a word broken by a hyphen at a line's end is whole again, a real hyphen
// stays, every other line break is one blank, and the paragraphs stay apart.
TEST(JoinHandWrappedLines, JoinsWhatTheLinesBreakByHand)
{
    // What surrounds the hyphen decides: "re-  \nsistance" loses it before a small letter,
    // "Standard-\nEinstellungen" keeps it before a capital, and "10-\n20" keeps it after a digit.
    // Double blanks inside a line survive, while those before a line or paragraph break do not.
    const struct {
        const char* wrapped;
        const char* reading;
    } cases[] = {
        {"some frictional re-  \nsistance. It calculates", "some frictional resistance. It calculates"},
        {"die eine ge-  \nwisse Kraft", "die eine gewisse Kraft"},
        {"Schwingungs-Diffe-  \nrenzialgleichungen", "Schwingungs-Differenzialgleichungen"},
        {"der Ablauf seiner Si-  \nmulation", "der Ablauf seiner Simulation"},
        {"Au\u00df-\n\u00e4ugig", "Au\u00df\u00e4ugig"},                // letters beyond ASCII on both sides
        {"die Standard-\nEinstellungen", "die Standard-Einstellungen"}, // a compound broken at its hyphen
        {"die Standard-  \n  Einstellungen", "die Standard-Einstellungen"},
        {"F = D\u00b7x -\nk\u00b7v", "F = D\u00b7x - k\u00b7v"}, // a minus on its own
        {"from 10-\n20 s", "from 10-20 s"},                      // a hyphen after a figure binds
        {"the  \nmost prominent", "the most prominent"},
        {"a line   \n   and the next", "a line and the next"},
        {"m\u00b7d \u00b2x/dt\u00b2 + k\u00b7dx/dt + D\u00b7x = 0  describing",
         "m\u00b7d \u00b2x/dt\u00b2 + k\u00b7dx/dt + D\u00b7x = 0  describing"},
        {"re-trigger a timer", "re-trigger a timer"}, // within a line nothing changes
        {"in a fluid).  \n\nConcerning the", "in a fluid).\n\nConcerning the"},
        {"one si-  \nmulation.\n\nAnd a-  \nnother", "one simulation.\n\nAnd another"},
        {"no break", "no break"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinHandWrappedLines(c.wrapped), c.reading) << c.wrapped;
}

// Everything but blanks and the hyphens that broke words at a line's end, in order.
std::string Letters(const std::string& text)
{
    std::string letters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\n')
            continue;
        // In "re-  \nsistance" the next character that is no blank is the line feed and an "e"
        // stands before the hyphen, so it is skipped; in "re-trigger" it is kept. The shown texts
        // must not break a compound at its own hyphen, since that hyphen would vanish here but
        // stay in the reading.
        if (c == '-') {
            const std::size_t next = text.find_first_not_of(' ', i + 1);
            if (next != std::string::npos && text[next] == '\n' && i > 0 &&
                std::isalpha(static_cast<unsigned char>(text[i - 1])))
                continue;
        }
        letters += c;
    }
    return letters;
}

struct ReadingCase {
    int language;
    std::vector<const char*> joined; // words the box breaks over two lines, and real hyphens
    std::vector<const char*> keys;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << (c.language ? "German" : "English"); }

class HelpReadAloud : public testing::TestWithParam<ReadingCase> {};

TEST_P(HelpReadAloud, IsTheShownTextJoinedWithTheKeysAfterIt)
{
    const ReadingCase& c = GetParam();
    const std::string& shown = HelpTexts[c.language];
    const std::string& reading = HelpTextsReadAloud[c.language];
    const std::vector<std::string> paragraphs = Split(reading, "\n\n");
    // This has to be an ASSERT, because the code below indexes paragraphs up to 6 and must not run
    // with fewer.
    ASSERT_EQ(paragraphs.size(), 7u) << "the help's six paragraphs and the keys";
    // The keys are left out of the rebuilt help, as the shown text has no counterpart for them.
    std::string help = paragraphs[0];
    for (std::size_t i = 1; i < 6; ++i)
        help += "\n\n" + paragraphs[i];
    // The same words in the same order; no line break within a paragraph, no blank at its ends.
    EXPECT_EQ(Letters(help), Letters(shown));
    // This runs over all seven paragraphs, the keys included. Splitting has used up the double
    // line feeds, so any line feed still found is a break that was not joined.
    for (const std::string& paragraph : paragraphs) {
        EXPECT_EQ(paragraph.find('\n'), std::string::npos) << paragraph;
        EXPECT_NE(paragraph.front(), ' ');
        EXPECT_NE(paragraph.back(), ' ');
    }
    // No hyphen of a broken word is left, and no real one is lost.
    EXPECT_EQ(help.find("- "), std::string::npos);
    const auto count = [](const std::string& text, char c) { return std::count(text.begin(), text.end(), c); };
    // Counts the hyphens in the shown text that have only blanks between them and the line feed;
    // these are the ones the joining takes out.
    std::size_t broken = 0;
    for (std::size_t at = shown.find('-'); at != std::string::npos; at = shown.find('-', at + 1))
        if (shown.find_first_not_of(' ', at + 1) != std::string::npos &&
            shown[shown.find_first_not_of(' ', at + 1)] == '\n')
            ++broken;
    // Makes sure the shown text really holds broken words, as the comparison below would otherwise
    // say nothing about removing hyphens.
    EXPECT_GT(broken, 0u);
    // A real hyphen lost in joining would make the left side smaller, a leftover one larger. The
    // cast matches the signed type that std::count returns.
    EXPECT_EQ(count(help, '-'), count(shown, '-') - static_cast<std::ptrdiff_t>(broken));
    for (const char* word : c.joined)
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // Searched in the last paragraph alone, so a key named within the help itself does not satisfy
    // the check.
    for (const char* key : c.keys)
        EXPECT_NE(paragraphs[6].find(key), std::string::npos) << key;
}

// The joined phrases mostly span places where the box breaks a line, so they are found only if the
// break became one blank or a split word was closed up.
INSTANTIATE_TEST_SUITE_P(
    Languages, HelpReadAloud,
    testing::Values(ReadingCase{0,
                                {"frictional resistance. It", "the total simulation time", "this simulation will",
                                 "Pendravas, the most prominent", "re-trigger", "(Hooke's law)",
                                 "(with Shift a tenth of the time shown)", "pans it, Ctrl with Up and Down"},
                                {"Ctrl+Ins", "menu key", "Shift+F10", "context menu"}},
                    ReadingCase{1,
                                {"eine gewisse Reibungskraft", "Schwingungs-Differenzialgleichungen",
                                 "eines harmonischen Oszillators", "physikalischer Modelle", "die Gesamtzeit",
                                 "numerischen Simulation", "Edit-Felder", "Tastendruck bewirkt",
                                 "(mit Umschalt um ein Zehntel", "und die Leertaste spielt die Bewegung ab."},
                                {"Strg+Einfg", "Men\u00fctaste", "Umschalt+F10", "Kontextmen\u00fc"}}));

// F1's box shows the text as it is and reads as its reading, in the window's language.
TEST(ShowHelp, ShowsTheTextAndReadsTheReading)
{
    for (const int language : {0, 1}) {
        Language = static_cast<std::uint8_t>(language);
        std::string shown, read;
        // The handler takes the place of the real box, so the test needs nobody to close it. It
        // captures shown and read by reference and must therefore be taken out again before they
        // go out of scope at the end of each round.
        const MessageBoxHandler previous = SetMessageBoxHandler([&](const std::string& text, const std::string&,
                                                                    unsigned) {
            shown = text;
            // The reading is looked up from the very text the box was given, while ShowHelp is
            // still running.
            read = MessageReadAloud(text);
            return 1;
        });
        ShowHelp();
        SetMessageBoxHandler(previous);
        EXPECT_EQ(shown, HelpTexts[language]);
        EXPECT_EQ(read, HelpTextsReadAloud[language]);
    }
    // Language is global and the loop leaves it at 1, so it is set back for the tests that run
    // after this one.
    Language = 0;
}

} // namespace
} // namespace pendrava
