#include "mainwindow/HelpTexts.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pendrava {
namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

struct HelpCase {
    int language;
    const char* title;
    const char* firstWords;
    const char* lastWords;
    std::vector<int> blanksAtLineEnds; // of every line, paragraphs one after the other
    std::vector<const char*> passages;
};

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
    EXPECT_EQ(paragraphs.size(), 5u);
    std::vector<int> blanks;
    for (const std::string& paragraph : paragraphs) {
        for (const std::string& line : Split(paragraph, "\n")) {
            EXPECT_FALSE(line.empty());
            blanks.push_back(static_cast<int>(line.size() - line.find_last_not_of(' ') - 1));
        }
    }
    EXPECT_EQ(blanks, c.blanksAtLineEnds);

    EXPECT_FALSE(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).contains(QChar::ReplacementCharacter));
    for (const char* passage : c.passages)
        EXPECT_NE(text.find(passage), std::string::npos) << passage;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpText,
    testing::Values(HelpCase{0,
                             "Help",
                             "This program simulates the oscillation",
                             "and as a bitmap graphic.",
                             {2, 2, 2, 2, 2, 2, 3, 2, 2, 3, 2, 0, 2, 2, 2, 2, 0, 2, 0},
                             {"m\u00b7d \u00b2x/dt\u00b2 + k\u00b7dx/dt + D\u00b7x = 0", "F = \u00b5\u00b7m\u00b7g",
                              "F = k\u00b7v \u00b2", "F = D\u00b7x \u00b3  (a mass", "friction \u00b5, the"}},
                    HelpCase{1,
                             "Hilfe",
                             "Diese Programm simuliert",
                             "Vektorgrafik als auch als Bitmap.",
                             {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 0},
                             {"aufgeh\u00e4ngt", "R\u00fcckholkraft", "Au\u00dfer", "k\u00f6nnen",
                              "Gleitreibungszahl \u00b5,",
                              "DGL  m\u00b7d \u00b2x/dt\u00b2 + k\u00b7dx/dt + D\u00b7x = 0  eines"}}));

} // namespace
} // namespace pendrava
