/*
 * Exercises the INI reader and writer, first on text in memory and at the end on real files.
 * SetText parses, the Read and Write methods look up or change values, and Text gives the content
 * in one normal form, which the tests compare exactly. Conversions to numbers fall back to the
 * caller's default when the text does not fit. Real numbers depend on the global DecimalSeparator,
 * which the test that changes it restores itself.
 */
#include "settings/IniFile.h"

#include "platform/Locale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace pendrava {
namespace {

struct ReadCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    // nullopt means that nothing was found, which differs from a key with an empty value: k= gives
    // an empty string.
    std::optional<std::string> expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

constexpr char NoiseBytes[] = {'\x01', '\xff', '[',  '\0', ']',  '\n', '[', 'S', ']',  '\n',
                               '=',    '\x80', '\n', 'k',  '\0', 'x',  '=', '1', '\n', '\xfe'};
// Built from both ends of the array: from a plain pointer the string would stop at the first null,
// after three bytes.
const std::string BinaryNoise(std::begin(NoiseBytes), std::end(NoiseBytes));

class IniFileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniFileRead, FindsTheValue)
{
    const ReadCase& c = GetParam();
    IniFile ini;
    ini.SetText(c.text);
    EXPECT_EQ(ini.ReadString(c.section, c.key), c.expected) << c.what;
}

// Only the first section of a name counts, names being compared without ASCII case: with j only in
// the later [s], the search in S finds nothing. A byte-order mark is dropped at the very start and
// otherwise belongs to the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileRead,
    testing::Values(ReadCase{"crlf", "[S]\r\nk=v\r\n", "S", "k", "v"}, ReadCase{"lf only", "[S]\nk=v\n", "S", "k", "v"},
                    ReadCase{"no final line end", "[S]\nk=v", "S", "k", "v"},
                    ReadCase{"cr only", "[S]\rk=v\r", "S", "k", "v"},
                    ReadCase{"cr ends the value", "[S]\rk=v\rw=x", "S", "k", "v"},
                    ReadCase{"mixed line ends", "[T]\r\n\r[S]\n\rj=1\r\nk=v\r", "S", "k", "v"},
                    ReadCase{"byte-order mark before the first section", "\xef\xbb\xbf[S]\r\nk=v\r\n", "S", "k", "v"},
                    ReadCase{"byte-order mark only at the start", "[S]\n\xef\xbb\xbfk=v\n", "S", "\xef\xbb\xbfk", "v"},
                    ReadCase{"names without case", "[formMAIN]\nFORMmainLeft=3\n", "FormMain", "formmainleft", "3"},
                    ReadCase{"blanks around names and values", "  [ S ]  \n \t k \t=  v w  \r\n", "S", "k", "v w"},
                    ReadCase{"empty value", "[S]\nk=\n", "S", "k", ""},
                    ReadCase{"value holding =", "[S]\nk=a=b\n", "S", "k", "a=b"},
                    ReadCase{"comment", "[S]\n;k=1\n  ; k=2\n", "S", "k", std::nullopt},
                    ReadCase{"before the first section", "k=1\n[S]\n", "S", "k", std::nullopt},
                    ReadCase{"other section", "[T]\nk=1\n[S]\n", "S", "k", std::nullopt},
                    ReadCase{"first key wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
                    ReadCase{"first section wins", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", std::nullopt},
                    ReadCase{"line without =", "[S]\nk\n", "S", "k", std::nullopt},
                    ReadCase{"umlauts kept as bytes", "[S]\n\xc3\xa4=\xe4\n", "S", "\xc3\xa4", "\xe4"},
                    ReadCase{"case only in ASCII", "[S]\n\xc3\xa4=1\n", "S", "\xc3\x84", std::nullopt},
                    ReadCase{"binary noise", BinaryNoise, "S", "k", std::nullopt}));

TEST(IniFile, RewritesSectionsAndKeysInTheirOrderWithoutSkippedLines)
{
    IniFile ini;
    // Lines before the first section and comments vanish on rewriting, and blanks around names and
    // values are trimmed, but a line without = stays.
    ini.SetText("stray=1\n; note\n[Other]\nA=1\n\n[Parameters]\n; comment\nm=2\nextra = kept \nno equals\n"
                "[Last]\nz=9\n");
    // Finds the existing key m despite the case and changes only its value, so the result keeps
    // the old spelling, m=3. The new keys dt and B go to the end of their sections, and the
    // unknown section goes to the end of the text.
    ini.WriteString("parameters", "M", "3");
    ini.WriteString("Parameters", "dt", "0.5");
    ini.WriteString("Other", "B", "2");
    ini.WriteString("New", "n", "1");

    EXPECT_EQ(ini.Text(), "[Other]\r\nA=1\r\nB=2\r\n\r\n"
                          "[Parameters]\r\nm=3\r\nextra=kept\r\nno equals\r\ndt=0.5\r\n\r\n"
                          "[Last]\r\nz=9\r\n\r\n"
                          "[New]\r\nn=1\r\n\r\n");
}

TEST(IniFile, WrittenTextReadsBackUnchanged)
{
    IniFile ini;
    // Lines that are easy to misread: [x=1 lacks the closing bracket and is the key [x with value
    // 1, whereas [a=b] is a section in spite of its =.
    ini.SetText("[a]\n[b]\n=x\n[x=1\n[a=b]\nk=v\n[]\nq\n");
    const std::string text = ini.Text();
    IniFile again;
    again.SetText(text);
    EXPECT_EQ(again.Text(), text);
    EXPECT_EQ(again.ReadString("a=b", "k"), "v");
    EXPECT_EQ(again.ReadString("b", "[x"), "1");
}

struct IntegerCase {
    const char* value;
    std::int32_t expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << c.value << '"'; }

class IniFileInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(IniFileInteger, ConvertsOrTakesTheDefault)
{
    IniFile ini;
    ini.SetText(std::string("[S]\nk=") + GetParam().value + "\n");
    // No valid row converts to -7, so that result shows that the default was taken.
    EXPECT_EQ(ini.ReadInteger("S", "k", -7), GetParam().expected) << GetParam().value;
}

// Hexadecimal covers all 32 bits, so 0xFFFFFFFF becomes -1, while decimal 2147483648 is one above
// the largest signed value and takes the default.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileInteger,
                         testing::Values(IntegerCase{"42", 42}, IntegerCase{"-5", -5}, IntegerCase{" 12 ", 12},
                                         IntegerCase{"0x10", 16}, IntegerCase{"0X1f", 31},
                                         IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"0x", -7}, IntegerCase{"$10", -7},
                                         IntegerCase{"abc", -7}, IntegerCase{"", -7}, IntegerCase{"1.5", -7},
                                         IntegerCase{"2147483648", -7}, IntegerCase{"99999999999999999999", -7}));

TEST(IniFile, ReadsRealsWithTheLocaleSeparatorOnly)
{
    const char savedSeparator = DecimalSeparator;
    IniFile ini;
    ini.SetText("[S]\npoint=0.5\ncomma=0,5\nexp=1.5E-3\nnan=NaN\nhuge=1E999\nempty=\n");

    DecimalSeparator = '.';
    EXPECT_EQ(ini.ReadFloat("S", "point", 9.0), 0.5);
    EXPECT_EQ(ini.ReadFloat("S", "comma", 9.0), 9.0);
    EXPECT_EQ(ini.ReadFloat("S", "exp", 9.0), 1.5E-3);
    EXPECT_EQ(ini.ReadFloat("S", "nan", 9.0), 9.0);
    EXPECT_EQ(ini.ReadFloat("S", "huge", 9.0), 9.0);
    EXPECT_EQ(ini.ReadFloat("S", "empty", 9.0), 9.0);
    EXPECT_EQ(ini.ReadFloat("S", "missing", 9.0), 9.0);

    DecimalSeparator = ',';
    EXPECT_EQ(ini.ReadFloat("S", "comma", 9.0), 0.5);
    EXPECT_EQ(ini.ReadFloat("S", "point", 9.0), 9.0);
    ini.WriteFloat("S", "written", 0.25);
    EXPECT_EQ(ini.ReadString("S", "written"), "0,25");
    DecimalSeparator = savedSeparator;
}

TEST(IniFile, LoadsAndUpdatesAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("a.ini").toStdString();

    IniFile missing(path);
    // A file that does not exist reads as empty and is no error; UpdateFile then creates it.
    EXPECT_EQ(missing.Text(), "");
    missing.WriteInteger("S", "k", 5);
    missing.UpdateFile();

    IniFile loaded(path);
    EXPECT_EQ(loaded.ReadInteger("S", "k", 0), 5);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "[S]\r\nk=5\r\n\r\n");
}

TEST(IniFile, SomethingOtherThanAFileCannotBeLoadedOrUpdated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    const std::string folder = dir.filePath("folder.ini").toStdString();
    // The braces matter: IniFile(folder) as a statement would declare a variable named folder.
    EXPECT_THROW(IniFile{folder}, IniFileError);

    // Here construction succeeds, as the file is merely missing; the absent folder shows only when
    // UpdateFile writes.
    IniFile inMissingFolder(dir.filePath("no/such/folder/a.ini").toStdString());
    inMissingFolder.WriteInteger("S", "k", 1);
    EXPECT_THROW(inMissingFolder.UpdateFile(), IniFileError);
}

} // namespace
} // namespace pendrava
