// The key filter of the parameter fields, one row per case. Positions are 0-based carets as the line
// edit reports them; the separator a row names is the locale's, and the other one is derived from it.
#include "mainwindow/KeyFilter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pendrava {

void PrintTo(KeyVerdict v, std::ostream* os)
{
    *os << (v == KeyVerdict::Enter ? "Enter" : v == KeyVerdict::Accept ? "Accept" : "Refuse");
}

namespace {

constexpr bool Time = true;   // Edit_tMax, Edit_deltaT
constexpr bool Other = false; // the five other fields
constexpr char16_t Escape = 27;
constexpr char16_t CtrlX = 24;
constexpr char16_t CtrlZ = 26;
constexpr char16_t ArabicSeparator = u'\u066B';

struct KeyCase {
    const char* name;
    std::u16string text;
    int caret;
    char16_t typed;
    bool timeField;
    char16_t separator;
    KeyVerdict verdict;
    char16_t inserted; // what the field receives when the key is accepted
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

constexpr KeyVerdict Accept = KeyVerdict::Accept;
constexpr KeyVerdict Refuse = KeyVerdict::Refuse;
constexpr KeyVerdict Enter = KeyVerdict::Enter;

const KeyCase Cases[] = {
    // Enter recalculates in every field, whatever it holds; nothing is inserted.
    {"EnterInMass", u"1.5", 3, KeyEnter, Other, u'.', Enter, 0},
    {"EnterInEmptyTimeField", u"", 0, KeyEnter, Time, u'.', Enter, 0},
    {"EnterInNonsense", u"-E-.", 2, KeyEnter, Time, u',', Enter, 0},

    // Digits, copy and paste: anywhere, in every field.
    {"DigitInFrontOfLeadingMinus", u"-1E-5", 0, u'7', Other, u'.', Accept, u'7'},
    {"DigitIntoFullField", u"123456789012", 12, u'9', Time, u'.', Accept, u'9'},
    {"CopyInTimeField", u"-", 1, KeyCopy, Time, u'.', Accept, KeyCopy},
    {"PasteAfterExponent", u"1E-", 3, KeyPaste, Other, u'.', Accept, KeyPaste},

    // The separator: once per field, anywhere, the other separator standing for the locale's.
    {"SeparatorIntoInteger", u"12", 1, u'.', Other, u'.', Accept, u'.'},
    {"SecondSeparatorAtStart", u"1.5", 0, u'.', Other, u'.', Refuse, 0},
    {"SecondSeparatorInFront", u"1.5", 1, u'.', Other, u'.', Refuse, 0},
    {"SecondSeparatorAtEnd", u"1.5", 3, u'.', Other, u'.', Refuse, 0},
    {"SeparatorAfterExponent", u"1E5", 3, u'.', Other, u'.', Accept, u'.'},
    {"CommaTypedInPointLocale", u"1", 1, u',', Other, u'.', Accept, u'.'},
    {"PointTypedInCommaLocale", u"1", 1, u'.', Other, u',', Accept, u','},
    {"CommaInCommaLocale", u"1", 1, u',', Other, u',', Accept, u','},
    {"PointTypedAsSecondCommaSeparator", u"1,5", 3, u'.', Other, u',', Refuse, 0},
    {"PointTypedInOtherLocale", u"1", 1, u'.', Other, ArabicSeparator, Accept, ArabicSeparator},
    {"CommaTypedInOtherLocale", u"1", 1, u',', Other, ArabicSeparator, Refuse, 0},

    // "-" without an "E": a leading minus, once, never in a time field.
    {"MinusIntoEmptyMass", u"", 0, u'-', Other, u'.', Accept, u'-'},
    {"MinusIntoEmptyTimeField", u"", 0, u'-', Time, u'.', Refuse, 0},
    {"MinusInFrontOfNumber", u"5", 0, u'-', Other, u'.', Accept, u'-'},
    {"MinusBehindDigit", u"5", 1, u'-', Other, u'.', Refuse, 0},
    {"SecondLeadingMinus", u"-5", 0, u'-', Other, u'.', Refuse, 0},
    {"MinusInFrontOfTime", u"5", 0, u'-', Time, u'.', Refuse, 0},

    // "-" at or before the "E": the mantissa's leading minus, once, never in a time field.
    {"MinusInFrontOfMantissa", u"1E5", 0, u'-', Other, u'.', Accept, u'-'},
    {"SecondMinusInFrontOfMantissa", u"-1E5", 0, u'-', Other, u'.', Refuse, 0},
    {"MinusDirectlyInFrontOfE", u"1E5", 1, u'-', Other, u'.', Refuse, 0},
    {"MantissaMinusIgnoresExponentMinus", u"1E-5", 0, u'-', Other, u'.', Accept, u'-'},
    {"MantissaMinusInTimeField", u"1E3", 0, u'-', Time, u'.', Refuse, 0},

    // "-" after the "E": only directly behind it, once, in every field.
    {"ExponentMinusAfterTypedE", u"1.5E", 4, u'-', Other, u'.', Accept, u'-'},
    {"SecondMinusAfterExponentMinus", u"1.5E-", 5, u'-', Other, u'.', Refuse, 0},
    {"SecondExponentMinusDirectlyBehindE", u"1.5E-", 4, u'-', Other, u'.', Refuse, 0},
    {"ExponentMinusInTimeStep", u"1E3", 2, u'-', Time, u'.', Accept, u'-'},
    {"ExponentMinusBehindDigit", u"1E35", 3, u'-', Other, u'.', Refuse, 0},
    {"ExponentMinusIgnoresMantissaMinus", u"-1E5", 3, u'-', Other, u'.', Accept, u'-'},

    // "E": one, never first, never behind a leading minus, never in front of the separator.
    {"EAtEnd", u"1.5", 3, u'E', Other, u'.', Accept, u'E'},
    {"SmallETypedGivesCapital", u"1.5", 3, u'e', Time, u'.', Accept, u'E'},
    {"SecondE", u"1.5E", 4, u'E', Other, u'.', Refuse, 0},
    {"SmallESecond", u"1E5", 3, u'e', Other, u'.', Refuse, 0},
    {"EFirst", u"15", 0, u'E', Other, u'.', Refuse, 0},
    {"EFirstInFrontOfSeparator", u"1.5", 0, u'E', Other, u'.', Refuse, 0},
    {"EIntoEmptyField", u"", 0, u'E', Other, u'.', Refuse, 0},
    {"EInFrontOfSeparator", u"1.5", 1, u'E', Other, u'.', Refuse, 0},
    {"EInFrontOfCommaSeparator", u"1,5", 1, u'e', Other, u',', Refuse, 0},
    {"EBehindSeparator", u"1.5", 2, u'E', Other, u'.', Accept, u'E'},
    {"EBehindLeadingMinus", u"-5", 1, u'E', Other, u'.', Refuse, 0},
    {"EBehindMinusAndDigit", u"-15", 2, u'E', Other, u'.', Accept, u'E'},
    {"SmallEInTextIsNoExponent", u"1e5", 3, u'E', Other, u'.', Accept, u'E'},

    // Backspace: everything except deleting the "E" while the exponent's minus follows it.
    {"BackspaceOfEBeforeMinus", u"1E-3", 2, KeyBackspace, Other, u'.', Refuse, 0},
    {"BackspaceOfEBeforeDigit", u"1E3", 2, KeyBackspace, Other, u'.', Accept, KeyBackspace},
    {"BackspaceOfExponentMinus", u"1E-3", 3, KeyBackspace, Other, u'.', Accept, KeyBackspace},
    {"BackspaceOfTrailingE", u"1.5E", 4, KeyBackspace, Other, u'.', Accept, KeyBackspace},
    {"BackspaceInFrontOfE", u"1E-3", 1, KeyBackspace, Other, u'.', Accept, KeyBackspace},
    {"BackspaceOfDigitBeforePastedMinus", u"1E5-", 3, KeyBackspace, Other, u'.', Accept, KeyBackspace},
    {"BackspaceInEmptyField", u"", 0, KeyBackspace, Time, u'.', Accept, KeyBackspace},

    // Everything else is refused.
    {"Letter", u"1", 1, u'a', Other, u'.', Refuse, 0},
    {"CapitalLetter", u"1", 1, u'X', Other, u'.', Refuse, 0},
    {"Blank", u"1", 1, u' ', Other, u'.', Refuse, 0},
    {"Plus", u"", 0, u'+', Other, u'.', Refuse, 0},
    {"PlusAfterExponent", u"1E", 2, u'+', Other, u'.', Refuse, 0},
    {"Escape", u"1", 1, Escape, Other, u'.', Refuse, 0},
    {"CtrlX", u"1", 1, CtrlX, Other, u'.', Refuse, 0},
    {"CtrlZ", u"1", 1, CtrlZ, Other, u'.', Refuse, 0},
    {"Umlaut", u"1", 1, u'\u00E4', Other, u'.', Refuse, 0},
    {"SurrogateHalf", u"1", 1, u'\xD83D', Other, u'.', Refuse, 0},

    // A caret beyond the text reads nothing past it.
    {"CaretBeyondText", u"1.5", 40, u'E', Other, u'.', Accept, u'E'},
};

class KeyFilterTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, JudgesKey)
{
    const KeyCase& c = GetParam();
    const KeyDecision d = FilterKey(c.text, c.caret, c.typed, c.timeField, c.separator,
                                    AltDecimalSeparatorFor(c.separator));
    EXPECT_EQ(d.verdict, c.verdict);
    EXPECT_EQ(static_cast<int>(d.key), static_cast<int>(c.inserted));
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyFilterTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pendrava
