/*
 * Checks how settings get from the INI file into the process-wide WindowPlacement and
 * OscillatorParameters and back, and where that file is looked for. Most tests write raw bytes
 * below a temporary folder, call ReadSettings or WriteSettings, then compare the globals or the
 * exact bytes on disk. As the code under test works on globals, a fixture points them at the
 * temporary folder and resets them afterwards. Two scope guards bring about failing writes: one
 * caps the size of files, the other gives up root's rights. The location tests pass executable and
 * environment values as arguments, except for a last one that goes through the real environment.
 */
#include "settings/Settings.h"

#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "simulation/Oscillator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <iterator>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace pendrava {
namespace {

// Opened without text translation, so CR LF reaches the comparisons as two bytes. A file that
// can't be opened gives a marker text, which can't be mistaken for an empty file.
std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
}

// The file is closed as the helper returns, so the bytes are on disk before the code under test
// opens it. A failed assertion leaves this helper only, not the test that called it.
void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The settings file in a fresh folder, a work area of 1920 x 1040 and the point as separator; the
// process-wide records are put back afterwards.
class SettingsFixture : public testing::Test {
protected:
    // Only names the file and does not create it, so a test that writes nothing starts without
    // one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        iniPath = dir.filePath("Pendrava.ini");
        SettingsFilePath = iniPath.toStdString();
        // The lambda reads workArea at each call, so a test may still change the size after SetUp.
        // It captures the fixture, which is why TearDown has to put the previous source back
        // before the fixture goes.
        previousWorkArea = SetWorkAreaSource([this] { return workArea; });
        // Fixed here so that the expected texts don't depend on the separator in force before the
        // test.
        DecimalSeparator = '.';
    }
    void TearDown() override
    {
        SetWorkAreaSource(previousWorkArea);
        SettingsFilePath.clear();
        WindowPlacement = {};
        SetDefaultParameters();
        DecimalSeparator = savedSeparator;
    }

    QTemporaryDir dir;
    QString iniPath;
    QSize workArea{1920, 1040};
    WorkAreaSource previousWorkArea;
    // Initialised while the fixture is constructed, before SetUp sets the point, so it holds the
    // value from before the test.
    char savedSeparator = DecimalSeparator;
};

struct ReadCase {
    // Also becomes part of the test's name, so it must be unique in its suite and made of letters,
    // digits and underscores.
    const char* name;
    std::optional<std::string> file; // nothing: no file
    // Expected after clamping to 1920 x 1040. Height goes up to 1040 - 24 = 1016. Left goes up to
    // 1920 - 800 = 1120, so 2500 becomes 1120; Top up to 1040 - 600 = 440, so 5000 becomes 440. A
    // height of 0 still leaves 24 above the bottom edge, so Top 1040 becomes 1016. Of WindowState
    // the low byte counts: 0x101 gives 1, while 3 and 255 give 0.
    TWindowPlacement placement;
    // The initialisers from here on equal the defaults ReadSettings falls back to, so a case names
    // only the values it changes. With the point as separator, "0,02" does not convert and dt
    // stays 0.01; NaN and 1E999 are turned down likewise.
    double m = 1.0;
    double dt = 0.01;
    // Any 32-bit value is taken as read, even 7 or INT32_MIN. 0x1FFFFFFFF does not fit and gives
    // the default 1.
    std::int32_t frictionPower = 1;
    std::int32_t elongationPower = 1;
};

// GoogleTest finds this overload by the argument's namespace; without it a failure would print the
// raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// An array rather than a string literal, because it has zero bytes inside: a string built from a
// plain pointer would end at the first of them. The case below passes both ends, so the full
// length reaches the file.
constexpr char BinaryNoise[] = {'\xff', '\xfe', '[',  'F',    'o', 'r',  'm', 'M',  'a',  'i',    'n', ']', '\0',
                                '\n',   '[',    'P',  'a',    'r', 'a',  'm', '\0', ']',  '\n',   'm', '=', '\x02',
                                '\r',   '\r',   '\n', '\x01', 'm', '\0', '=', '5',  '\n', '\x80', '['};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class SettingsRead : public SettingsFixture, public testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsRead, FillsPlacementAndParameters)
{
    const ReadCase& c = GetParam();
    if (c.file)
        WriteBytes(iniPath, *c.file);
    OscillatorParameters.m = 77.0; // must be overwritten, with the default when nothing converts
    ReadSettings();

    EXPECT_EQ(WindowPlacement.Left, c.placement.Left);
    EXPECT_EQ(WindowPlacement.Top, c.placement.Top);
    EXPECT_EQ(WindowPlacement.Width, c.placement.Width);
    EXPECT_EQ(WindowPlacement.Height, c.placement.Height);
    EXPECT_EQ(WindowPlacement.WindowState, c.placement.WindowState);
    EXPECT_EQ(OscillatorParameters.m, c.m);
    EXPECT_EQ(OscillatorParameters.dt, c.dt);
    EXPECT_EQ(OscillatorParameters.FrictionPower, c.frictionPower);
    EXPECT_EQ(OscillatorParameters.ElongationPower, c.elongationPower);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRead,
    testing::Values(
        ReadCase{"NoFile", std::nullopt, {0, 0, 800, 600, 0}},
        ReadCase{"EmptyFile", "", {0, 0, 800, 600, 0}},
        ReadCase{"HexAndNoNumber", "[FormMain]\r\nFormMainLeft=0x10\r\nFormMainWidth=abc\r\n", {16, 0, 800, 600, 0}},
        ReadCase{"ClampedToTheWorkArea",
                 "[FormMain]\r\nFormMainLeft=5000\r\nFormMainTop=-50\r\nFormMainWidth=5000\r\nFormMainHeight=2000\r\n",
                 {0, 0, 1920, 1016, 0}},
        // The whole window inside the work area, moved by the least that does it.
        ReadCase{"ClosedOnAScreenThatIsGone", "[FormMain]\nFormMainLeft=2500\nFormMainTop=300\n", {1120, 300, 800, 600, 0}},
        ReadCase{"BelowTheBottomEdge", "[FormMain]\nFormMainLeft=40\nFormMainTop=5000\n", {40, 440, 800, 600, 0}},
        ReadCase{"PartlyPastTheRightAndBottomEdges", "[FormMain]\nFormMainLeft=1500\nFormMainTop=900\n", {1120, 440, 800, 600, 0}},
        ReadCase{"PartlyPastTheLeftAndTopEdges", "[FormMain]\nFormMainLeft=-300\nFormMainTop=-20\n", {0, 0, 800, 600, 0}},
        ReadCase{"TallWindowMovedUp", "[FormMain]\nFormMainTop=1017\nFormMainHeight=1016\n", {0, 24, 800, 1016, 0}},
        ReadCase{"NoHeightKeepsATitleBarAboveTheBottom", "[FormMain]\nFormMainTop=1040\nFormMainHeight=0\n", {0, 1016, 800, 0, 0}},
        ReadCase{"NegativeSizes", "[FormMain]\nFormMainLeft=-1\nFormMainWidth=-800\nFormMainHeight=-1\n", {0, 0, 0, 0, 0}},
        ReadCase{"MixedCaseAndBlanks", "  [formmain] \n FORMMAINLEFT = 12 \n[ parameters ]\n  M\t=  2.5 \n", {12, 0, 800, 600, 0}, 2.5},
        ReadCase{"CommentsSkipped", "[FormMain]\n;FormMainLeft=12\n\n[Parameters]\n; m=3\nm=4\n", {0, 0, 800, 600, 0}, 4.0},
        ReadCase{"CommaUnderAPointLocale", "[Parameters]\r\ndt=0,02\r\n", {0, 0, 800, 600, 0}},
        ReadCase{"NotANumberAndOverflow", "[Parameters]\nm=NaN\ndt=1E999\n", {0, 0, 800, 600, 0}},
        ReadCase{"MaximisedAndMinimised", "[FormMain]\nFormMainWindowState=2\n", {0, 0, 800, 600, 2}},
        ReadCase{"StateFromItsLowByte", "[FormMain]\nFormMainWindowState=0x101\n", {0, 0, 800, 600, 1}},
        ReadCase{"StateOutOfRangeIsNormal", "[FormMain]\nFormMainWindowState=3\n", {0, 0, 800, 600, 0}},
        ReadCase{"NegativeStateIsNormal", "[FormMain]\nFormMainWindowState=255\n", {0, 0, 800, 600, 0}},
        ReadCase{"LawCodesAsRead", "[Parameters]\nFrictionPower=7\nElongationPower=-2147483648\n",
                 {0, 0, 800, 600, 0}, 1.0, 0.01, 7, INT32_MIN},
        ReadCase{"HugeNumbers", "[FormMain]\nFormMainLeft=99999999999\n[Parameters]\nFrictionPower=0x1FFFFFFFF\n",
                 {0, 0, 800, 600, 0}},
        ReadCase{"BinaryNoise", std::string(std::begin(BinaryNoise), std::end(BinaryNoise)), {0, 0, 800, 600, 0}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SettingsFixture, ReadKeepsEveryRealAndTheFirstDefaultsWithinASmallWorkArea)
{
    // Takes effect although SetUp has run, as the work area is asked for at read time. The default
    // 800 x 600 then shrinks to 640 wide and 400 - 24 = 376 high.
    workArea = QSize(640, 400);
    WriteBytes(iniPath, "[Parameters]\nm=2\nmue=0.3\nk=4.5\nD=1E3\ntMax=-6\ndt=1.5E-5\nx0=-0.25\nv0=9\n");
    ReadSettings();
    EXPECT_EQ(WindowPlacement.Width, 640);
    EXPECT_EQ(WindowPlacement.Height, 376);
    const TOscillatorParameters& p = OscillatorParameters;
    // The reals have no range check: tMax=-6 comes back as it stands. The extra parentheses keep
    // the commas within the braces from splitting the macro's arguments.
    EXPECT_EQ((std::array{p.m, p.mue, p.k, p.D, p.tMax, p.dt, p.x0, p.v0}),
              (std::array{2.0, 0.3, 4.5, 1000.0, -6.0, 1.5E-5, -0.25, 9.0}));
}

TEST_F(SettingsFixture, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Pendrava.ini"));
    // Differs from the default, so the 0.01 expected below shows that a failed open resets the
    // parameters rather than leaving them alone.
    OscillatorParameters.dt = 0.5;
    ReadSettings();
    EXPECT_EQ(WindowPlacement.Width, 800);
    EXPECT_EQ(OscillatorParameters.dt, 0.01);
}

TEST_F(SettingsFixture, AFreshFileHoldsTheTwoSectionsInTheirOrder)
{
    // Top lies outside the work area and is still written as -20: clamping belongs to reading, not
    // to writing. The parameters aren't set here, so the second section relies on the defaults
    // that TearDown restores.
    WindowPlacement = {10, -20, 700, 500, 2};
    WriteSettings();
    EXPECT_EQ(ReadBytes(iniPath), "[FormMain]\r\n"
                                  "FormMainLeft=10\r\n"
                                  "FormMainTop=-20\r\n"
                                  "FormMainWidth=700\r\n"
                                  "FormMainHeight=500\r\n"
                                  "FormMainWindowState=2\r\n"
                                  "\r\n"
                                  "[Parameters]\r\n"
                                  "m=1\r\n"
                                  "mue=0.1\r\n"
                                  "k=1\r\n"
                                  "D=10\r\n"
                                  "tMax=10\r\n"
                                  "dt=0.01\r\n"
                                  "x0=1\r\n"
                                  "v0=0\r\n"
                                  "FrictionPower=1\r\n"
                                  "ElongationPower=1\r\n"
                                  "\r\n");
}

// A key already in the file keeps its place and spelling and gets the new value: formmainleft=3
// becomes formmainleft=4, and dt stays behind user. Missing keys follow at the end of their
// section in the writer's order, and sections keep the order of the file.
TEST_F(SettingsFixture, RewritingKeepsForeignSectionsAndKeysAndDropsComments)
{
    WriteBytes(iniPath,
               "; written by hand\n[Parameters]\nuser=kept\ndt=0.5\n\n[Other]\nx=1\n[FormMain]\nformmainleft=3\n");
    // Five different values, so that two swapped fields would show.
    WindowPlacement = {4, 5, 6, 7, 1};
    OscillatorParameters.FrictionPower = 0;
    WriteSettings();
    EXPECT_EQ(ReadBytes(iniPath), "[Parameters]\r\nuser=kept\r\ndt=0.01\r\nm=1\r\nmue=0.1\r\nk=1\r\nD=10\r\n"
                                  "tMax=10\r\nx0=1\r\nv0=0\r\nFrictionPower=0\r\nElongationPower=1\r\n\r\n"
                                  "[Other]\r\nx=1\r\n\r\n"
                                  "[FormMain]\r\nformmainleft=4\r\nFormMainTop=5\r\nFormMainWidth=6\r\n"
                                  "FormMainHeight=7\r\nFormMainWindowState=1\r\n\r\n");
}

// What editors other than ours may leave: a UTF-8 byte-order mark, CR alone as the line end.
struct ForeignFileCase {
    const char* name;
    std::string file;
    double m;
    std::int32_t left;
    // The whole file after one read and one write: no byte-order mark, CR LF as line end and the
    // missing keys filled in.
    std::string written;
};

void PrintTo(const ForeignFileCase& c, std::ostream* out) { *out << c.name; }

// Starts after m because the cases differ in that value. It ends with the blank line that closes a
// section.
const std::string DefaultParametersAfterM = "mue=0.1\r\nk=1\r\nD=10\r\ntMax=10\r\ndt=0.01\r\nx0=1\r\nv0=0\r\n"
                                            "FrictionPower=1\r\nElongationPower=1\r\n\r\n";
const std::string DefaultFormMain = "[FormMain]\r\nFormMainLeft=0\r\nFormMainTop=0\r\nFormMainWidth=800\r\n"
                                    "FormMainHeight=600\r\nFormMainWindowState=0\r\n\r\n";

class SettingsForeignFile : public SettingsFixture, public testing::WithParamInterface<ForeignFileCase> {};

TEST_P(SettingsForeignFile, IsReadWholeAndRewrittenWithCrLf)
{
    const ForeignFileCase& c = GetParam();
    WriteBytes(iniPath, c.file);
    // Has to come before the write, which takes its values from the globals: without it, m=2 in
    // the file would be overwritten by the default 1.
    ReadSettings();
    EXPECT_EQ(OscillatorParameters.m, c.m);
    EXPECT_EQ(WindowPlacement.Left, c.left);
    WriteSettings();
    EXPECT_EQ(ReadBytes(iniPath), c.written);
}

// In the last case the mark stands directly before [FormMain]. Were it taken as part of the line,
// the section would not be recognised and Left would be 0 instead of 7. In CrOnly, a reader that
// splits at LF alone would see one single line.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsForeignFile,
    testing::Values(ForeignFileCase{"ByteOrderMark", "\xef\xbb\xbf[Notes]\r\nkeep=me\r\n\r\n[Parameters]\r\nm=2\r\n", 2,
                                    0,
                                    "[Notes]\r\nkeep=me\r\n\r\n[Parameters]\r\nm=2\r\n" + DefaultParametersAfterM +
                                        DefaultFormMain},
                    ForeignFileCase{"CrOnly", "[Parameters]\rm=2\r\r[Notes]\rkeep=me\r", 2, 0,
                                    "[Parameters]\r\nm=2\r\n" + DefaultParametersAfterM + "[Notes]\r\nkeep=me\r\n\r\n" +
                                        DefaultFormMain},
                    ForeignFileCase{"ByteOrderMarkBeforeFormMain", "\xef\xbb\xbf[FormMain]\r\nFormMainLeft=7\r\n", 1, 7,
                                    "[FormMain]\r\nFormMainLeft=7\r\nFormMainTop=0\r\nFormMainWidth=800\r\n"
                                    "FormMainHeight=600\r\nFormMainWindowState=0\r\n\r\n[Parameters]\r\nm=1\r\n" +
                                        DefaultParametersAfterM}),
    [](const testing::TestParamInfo<ForeignFileCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFixture, WrittenValuesReadBackUnderACommaLocale)
{
    DecimalSeparator = ',';
    WindowPlacement = {100, 200, 300, 400, 1};
    // The braces fill the members by position: the eight reals as listed in the comparison below,
    // then the two powers. Reordering the struct would shift the values and still compile.
    OscillatorParameters = {0.001, 0.35, 2.5, 1.5E20, 12.5, 1E-5, -3.75, -0.125, 2, 3};
    WriteSettings();
    // Proves that the comma really is in the file; a writer and a reader that both ignored the
    // separator would pass the round trip as well.
    EXPECT_NE(ReadBytes(iniPath).find("mue=0,35\r\n"), std::string::npos);

    // Clears what was written, so that the values expected below can only come from the file.
    WindowPlacement = {};
    SetDefaultParameters();
    ReadSettings();
    const TOscillatorParameters& p = OscillatorParameters;
    // Compared exactly, so the decimals written must convert back to the very same doubles, from
    // 1E-5 up to 1.5E20.
    EXPECT_EQ((std::array{p.m, p.mue, p.k, p.D, p.tMax, p.dt, p.x0, p.v0}),
              (std::array{0.001, 0.35, 2.5, 1.5E20, 12.5, 1E-5, -3.75, -0.125}));
    EXPECT_EQ(p.FrictionPower, 2);
    EXPECT_EQ(p.ElongationPower, 3);
    // The window spans 100 to 400 across and 200 to 600 down, well inside the work area, so
    // clamping changes nothing.
    EXPECT_EQ(WindowPlacement.Left, 100);
    EXPECT_EQ(WindowPlacement.Height, 400);
    EXPECT_EQ(WindowPlacement.WindowState, 1);
}

// Files may grow to a few bytes only while this lives, so every write beyond them fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead,
        // so this must come before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Lowers the soft limit only. A process without privileges can't raise its hard limit
        // again, and the destructor could not undo the change.
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: with the limit lifted first, no write can meet the default
    // signal action while the limit is still low.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SettingsFixture, AFailedWriteShowsTheBoxAndLeavesTheOldFileWhole)
{
    const std::string old = "[Other]\r\nkeep=this\r\n\r\n[FormMain]\r\nFormMainLeft=1\r\n\r\n";
    WriteBytes(iniPath, old);
    RecordingMessageBox boxes;
    {
        // Written straight over the old file, the text would break off after 16 bytes, at
        // "keep=th" in its second line. The block ends before the checks because the limit holds
        // for the whole process, including any file the test's own output goes to.
        FileSizeLimit limit(16);
        WriteSettings(); // must not throw
    }
    // Fatal, because the next check reads calls[0], which an empty list does not have.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0],
              (RecordingMessageBox::Call{"Die Datei " + iniPath.toStdString() + "\nkann nicht geschrieben werden.",
                                         "Error", MB_ICONERROR}));
    EXPECT_EQ(ReadBytes(iniPath), old);
    // Hidden files are listed too, so a temporary file left over from the failed write would show
    // up whatever its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pendrava.ini"});
}

// File access as an ordinary user while this lives: root may write anywhere, whatever the modes say.
class OrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;
    // The group has to change first, since without root as effective user setegid would be
    // refused. Only the effective ids change; the real user stays root, which is what allows the
    // way back.
    OrdinaryUser() : wasRoot_(geteuid() == 0)
    {
        if (wasRoot_)
            active_ = setegid(Nobody) == 0 && seteuid(Nobody) == 0;
    }
    // The reverse order: the user becomes root again first, as restoring the group needs that
    // right.
    ~OrdinaryUser()
    {
        if (wasRoot_) {
            (void)seteuid(0);
            (void)setegid(0);
        }
    }
    // True for a process that never was root, as there is nothing to give up; for root only if
    // both changes succeeded. A test must check it, or root's rights would make a locked folder
    // writable.
    bool Active() const { return !wasRoot_ || active_; }

private:
    bool wasRoot_;
    bool active_ = false;
};

struct LockedFolderCase {
    const char* name;
    // Granted to the owner and to others alike: when the tests run as an ordinary user that user
    // owns the file, but when they run as root, Nobody comes to it as one of the others.
    QFile::Permissions filePermissions;
    bool saved;
};

void PrintTo(const LockedFolderCase& c, std::ostream* out) { *out << c.name; }

class SettingsLockedFolder : public SettingsFixture, public testing::WithParamInterface<LockedFolderCase> {};

TEST_P(SettingsLockedFolder, SavesAWritableFileInPlace)
{
    const LockedFolderCase& c = GetParam();
    constexpr auto ReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    constexpr auto EnterAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    // SetUp chose a path directly in the temporary folder, so both the member and the global have
    // to move to the locked one.
    iniPath = folder + "/Pendrava.ini";
    SettingsFilePath = iniPath.toStdString();
    const std::string old = "[Other]\r\nkeep=this\r\n\r\n";
    WriteBytes(iniPath, old);
    ASSERT_TRUE(QFile::setPermissions(iniPath, c.filePermissions));
    // Without write permission on the folder no file can be created in it or renamed into it, so
    // saving can only work by writing into the existing file. The file therefore has to be made
    // before this line.
    ASSERT_TRUE(QFile::setPermissions(folder, ReadAll | EnterAll));
    // QTemporaryDir gives access to its owner alone; without this, Nobody could not even reach the
    // folder below it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::WriteOwner | ReadAll | EnterAll));

    WindowPlacement = {1, 2, 3, 4, 0};
    RecordingMessageBox boxes;
    {
        // Lives for the write alone, so the permissions and the file are handled with the original
        // rights again afterwards.
        OrdinaryUser user;
        ASSERT_TRUE(user.Active());
        WriteSettings();
    }
    QFile::setPermissions(folder, QFile::WriteOwner | ReadAll | EnterAll); // so that the folder can go

    const std::string now = ReadBytes(iniPath);
    if (c.saved) {
        EXPECT_TRUE(boxes.calls.empty());
        // The foreign section stays in front and [FormMain] is appended, so old followed by the
        // first new key is enough to show that the save took place.
        EXPECT_TRUE(now.starts_with(old + "[FormMain]\r\nFormMainLeft=1\r\n")) << now;
    } else {
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(now, old);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Pendrava.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLockedFolder,
    testing::Values(LockedFolderCase{"WritableFile",
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther, true},
                    LockedFolderCase{"ReadOnlyFile", QFile::ReadOwner | QFile::ReadOther, false}),
    [](const testing::TestParamInfo<LockedFolderCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFixture, AFolderInPlaceOfTheFileIsNotReplaced)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Pendrava.ini"));
    RecordingMessageBox boxes;
    WriteSettings();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    // The folder is empty, so a writer that removes whatever stands at the target before renaming
    // could succeed; this makes sure that it doesn't.
    EXPECT_TRUE(QFileInfo(iniPath).isDir());
}

TEST_F(SettingsFixture, ASuccessfulWriteShowsNoBox)
{
    RecordingMessageBox boxes;
    WriteSettings();
    // The counterpart of the failure tests: the box belongs to a failed write only.
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(QFileInfo(iniPath).isFile());
}

// Locations below a fresh folder, which "@" stands for.
struct LocationCase {
    const char* name;
    const char* executable;
    // Taken first, but only if it names an existing folder once trailing slashes are gone, so
    // "///" counts as unset. Next comes xdgConfigHome if absolute, then .config below home, and
    // last the executable's own folder.
    const char* appData;
    const char* xdgConfigHome;
    const char* home;
    // If the subfolder can't be made below the chosen place, the file goes beside the executable
    // and the next variable is not tried. The name is the executable's with its extension
    // replaced: pendrava.bin gives pendrava.ini, while the dot in v1.2 is left alone.
    const char* expected;
    std::vector<const char*> folders = {}; // made beforehand
    const char* file = nullptr;            // made beforehand
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

// Needs none of the settings fixture, since the function gets what it depends on as arguments and
// returns the path.
class SettingsLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocation, FindsTheFolder)
{
    const LocationCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    // "@/bin/pendrava" becomes the temporary folder followed by /bin/pendrava. An empty text stays
    // empty and so stands for an unset variable.
    const auto expand = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, root);
        return text;
    };
    // Folders come before the file, because the file may lie in one of them, as @/roaming/Corvanta
    // does in @/roaming.
    for (const char* folder : c.folders)
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(expand(folder))));
    if (c.file) {
        // The content doesn't matter: a plain file where a folder is needed makes creating that
        // folder fail, even for root.
        WriteBytes(QString::fromStdString(expand(c.file)), "x");
    }

    const std::string found = SettingsFileLocation(expand(c.executable), expand(c.appData), expand(c.xdgConfigHome),
                                                   expand(c.home));
    EXPECT_EQ(found, expand(c.expected));
    // Cuts off the file name, as the folder must exist once the call returns, also where the case
    // did not prepare it.
    const std::string folder = found.substr(0, found.rfind('/'));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir()) << folder;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsLocation,
    testing::Values(
        LocationCase{"AppDataWithTrailingSlashes", "@/bin/pendrava", "@/roaming///", "@/xdg", "@/home",
                     "@/roaming/Corvanta/Pendrava/pendrava.ini", {"@/roaming"}},
        LocationCase{"AppDataAlreadyPrepared", "@/bin/pendrava", "@/roaming", "", "",
                     "@/roaming/Corvanta/Pendrava/pendrava.ini", {"@/roaming/Corvanta/Pendrava"}},
        LocationCase{"AppDataUnsetTakesXdg", "@/bin/pendrava", "", "@/xdg/", "@/home",
                     "@/xdg/Corvanta/Pendrava/pendrava.ini"},
        LocationCase{"AppDataOfSlashesOnly", "@/bin/pendrava", "///", "@/xdg", "@/home",
                     "@/xdg/Corvanta/Pendrava/pendrava.ini"},
        LocationCase{"AppDataNamingAFile", "@/bin/pendrava", "@/file", "@/xdg", "@/home",
                     "@/xdg/Corvanta/Pendrava/pendrava.ini", {}, "@/file"},
        LocationCase{"AppDataMissingFolder", "@/bin/pendrava", "@/none", "@/xdg", "@/home",
                     "@/xdg/Corvanta/Pendrava/pendrava.ini"},
        LocationCase{"HomeConfig", "@/bin/pendrava", "", "", "@/home/",
                     "@/home/.config/Corvanta/Pendrava/pendrava.ini"},
        LocationCase{"RelativeXdgIgnored", "@/bin/pendrava", "", "relcfg", "@/home",
                     "@/home/.config/Corvanta/Pendrava/pendrava.ini"},
        LocationCase{"RelativeXdgIgnoredWithoutHome", "@/bin/pendrava", "", "./relcfg/", "", "@/bin/pendrava.ini",
                     {"@/bin"}},
        LocationCase{"FolderCannotBeMadeBelowAppData", "@/bin/pendrava", "@/roaming", "@/xdg", "@/home",
                     "@/bin/pendrava.ini", {"@/bin", "@/roaming"}, "@/roaming/Corvanta"},
        LocationCase{"FolderCannotBeMadeBelowXdg", "@/bin/pendrava", "", "@/xdg", "@/home", "@/bin/pendrava.ini",
                     {"@/bin"}, "@/xdg"},
        LocationCase{"NoEnvironmentAtAll", "@/bin/pendrava", "", "", "", "@/bin/pendrava.ini", {"@/bin"}},
        LocationCase{"ExtensionReplaced", "@/v1.2/pendrava.bin", "", "", "", "@/v1.2/pendrava.ini", {"@/v1.2"}},
        LocationCase{"DotInTheFolderOnly", "@/v1.2/pendrava", "", "", "", "@/v1.2/pendrava.ini", {"@/v1.2"}}),
    [](const testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });
// clang-format on

// APPDATA is taken wherever it names a folder, as seen from the current folder when it is relative.
TEST(Settings, ARelativeAppDataNamingAFolderIsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("roaming"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const std::string found = SettingsFileLocation(dir.filePath("bin/pendrava").toStdString(), "roaming/", "", "");
    // The current folder belongs to the whole process, so it is put back before the checks. The
    // path found stays relative, hence the last check looks for the folder by its absolute path.
    QDir::setCurrent(previous);
    EXPECT_EQ(found, "roaming/Corvanta/Pendrava/pendrava.ini");
    EXPECT_TRUE(QFileInfo(dir.filePath("roaming/Corvanta/Pendrava")).isDir());
}

TEST(Settings, LocateTakesTheRunningExecutableAndTheEnvironment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* saved = std::getenv("APPDATA");
    // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps an
    // unset variable apart from an empty one, so that the end of the test can restore either.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("APPDATA", (dir.path() + "/").toUtf8().constData(), 1);

    LocateSettingsFile();
    // Drops only the last extension, in line with how the location is built: a name such as
    // a.b.bin would give a.b.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    EXPECT_EQ(SettingsFilePath, (dir.path() + "/Corvanta/Pendrava/" + name + ".ini").toStdString());

    if (previous)
        setenv("APPDATA", previous->c_str(), 1);
    else
        unsetenv("APPDATA");
    // No fixture does this here, and a path left behind would point later tests to a folder that
    // is gone.
    SettingsFilePath.clear();
}

} // namespace
} // namespace pendrava
