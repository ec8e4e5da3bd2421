// The command line refuses what would quietly give nothing or lose an output, and reads the language
// and the number format from their own variables, as the window does.
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pendrava {
namespace {

using testing::Outcome;

class CommandLineChecks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Runs the program in the folder, with the locale variables given and no others.
    Outcome Run(const QStringList& arguments, const std::map<QString, QString>& locale = {{"LANG", "C.UTF-8"}})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG", "LANGUAGE", "DISPLAY"})
            environment.remove(variable);
        for (const auto& [variable, value] : locale)
            environment.insert(variable, value);
        environment.insert("APPDATA", folder.path());
        return testing::RunProgram(arguments, environment, folder.path());
    }

    QTemporaryDir folder;
};

TEST_F(CommandLineChecks, ATimeSpanOrTimeStepThatIsNotPositiveIsAnError)
{
    struct Case {
        QStringList arguments;
        const char* option;
    };
    const Case cases[] = {
        {{"--dt", "-0.01"}, "--dt"},
        {{"--tmax", "-5"}, "--tmax"},
        {{"--tmax", "0"}, "--tmax"},
        {{"--tmax", "-1E-300", "--dt", "1"}, "--tmax"},
    };
    for (const auto& [arguments, option] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults", "--summary"} + arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
        EXPECT_TRUE(outcome.err.startsWith(QByteArray("pendrava: ") + option + ":")) << outcome.err.toStdString();
    }
    // A zero time step is repaired as the window repairs it, and the run goes on.
    const Outcome repaired = Run({"--defaults", "--summary", "--dt", "0"});
    EXPECT_EQ(repaired.exitCode, 0);
    EXPECT_TRUE(repaired.out.startsWith("steps: 100000\n")) << repaired.out.toStdString();
    EXPECT_EQ(repaired.err, "pendrava: dt 0 replaced by 0.0001\n");
    // From the settings file too: the option to give is named.
    QDir(folder.path()).mkpath("Corvanta/Pendrava");
    QFile settings(folder.filePath("Corvanta/Pendrava/pendrava.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Parameters]\r\ndt=-0.5\r\n");
    settings.close();
    const Outcome stored = Run({"--summary"});
    EXPECT_EQ(stored.exitCode, 2);
    EXPECT_TRUE(stored.err.startsWith("pendrava: --dt:")) << stored.err.toStdString();
}

TEST_F(CommandLineChecks, TwoOutputsIntoOneFileAreAnError)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    const QStringList sameFile[] = {
        {"--csv", "out", "--svg", "out"},
        {"--svg", "out", "--png", "./sub/../out"},
        {"--png", "sub/pic", "--csv", folder.filePath("sub/pic")},
    };
    for (const QStringList& outputs : sameFile) {
        SCOPED_TRACE(outputs.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults"} + outputs);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.err.startsWith("pendrava: --")) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains("same file")) << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(folder.filePath("out")));
        EXPECT_FALSE(QFile::exists(folder.filePath("sub/pic")));
    }
    // An existing file reached by a link is the same file.
    QFile existing(folder.filePath("run.csv"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ASSERT_TRUE(QFile::link(folder.filePath("run.csv"), folder.filePath("link.csv")));
    const Outcome linked = Run({"--defaults", "--csv", "run.csv", "--svg", "link.csv"});
    EXPECT_EQ(linked.exitCode, 2) << linked.err.toStdString();
    // Other files, and a device that takes anything, are fine.
    const Outcome apart = Run({"--defaults", "--csv", "a.csv", "--svg", "sub/a.csv", "--png", "/dev/null"});
    EXPECT_EQ(apart.exitCode, 0) << apart.err.toStdString();
    const Outcome devices = Run({"--defaults", "--svg", "/dev/null", "--png", "/dev/null"});
    EXPECT_EQ(devices.exitCode, 0) << devices.err.toStdString();
}

TEST_F(CommandLineChecks, AnOutputAskedForTwiceIsAnError)
{
    const QStringList twice[] = {
        {"--svg", "a.svg", "--svg", "b.svg"},
        {"--png", "a.png", "--png", "a.png"},
        {"--csv", "a.csv", "--summary", "--csv", "-"},
        {"--summary", "--summary"},
    };
    for (const QStringList& outputs : twice) {
        SCOPED_TRACE(outputs.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults"} + outputs);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.out.isEmpty());
        const QByteArray option = outputs.filter(QStringLiteral("--")).first().toUtf8();
        // The option given twice is named; nothing is written.
        EXPECT_TRUE(outcome.err.startsWith("pendrava: " + option + " is given more than once"))
            << outcome.err.toStdString();
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }
}

// A run that ends early, where a value leaves the range of numbers: the samples and the summary end
// with the last computed sample, the pictures are drawn as the window draws the run, and the exit
// status says the run failed.
TEST_F(CommandLineChecks, ARunThatEndsEarlyWritesOnlyWhatItComputed)
{
    const QStringList early = {"--defaults", "--spring", "d-x3"};
    const Outcome csv = Run(early + QStringList{"--x0", "1e300", "--csv", "-", "--png", "run.png"});
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.out, "t,x\r\n0,1e+300\r\n");
    EXPECT_TRUE(csv.err.contains("left the range of numbers")) << csv.err.toStdString();
    EXPECT_GT(QFile(folder.filePath("run.png")).size(), 0);

    // A friction that pushes drives the velocity past the range in the first step's velocity update,
    // after its sample was computed.
    const Outcome summary = Run({"--defaults", "--v0", "1.79e308", "--friction-constant", "-1", "--summary"});
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_TRUE(summary.out.startsWith("steps: 1\nended early at t: 0.01 (a value left the range of numbers)\n"))
        << summary.out.toStdString();

    // Compared with a run that goes through: its cells go on, the failed run's stay empty.
    const Outcome compared = Run({"--defaults", "--spring", "d-x3", "--x0", "1", "--x0", "1e300", "--tmax", "0.03",
                                  "--csv", "-"});
    EXPECT_EQ(compared.exitCode, 1);
    const QList<QByteArray> rows = compared.out.split('\n');
    ASSERT_EQ(rows.size(), 6) << compared.out.toStdString();
    EXPECT_EQ(rows[0], "t,x0 = 1.00 m,x0 = 1E300 m\r");
    EXPECT_EQ(rows[1], "0,1,1e+300\r");
    EXPECT_TRUE(rows[2].endsWith(",\r")) << rows[2].toStdString();
    EXPECT_TRUE(rows[4].endsWith(",\r")) << rows[4].toStdString();

    const Outcome whole = Run({"--defaults", "--summary"});
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_TRUE(whole.out.startsWith("steps: 1000\nlargest elongation: 1\n")) << whole.out.toStdString();
}

TEST_F(CommandLineChecks, TheGateGoesByTheLanguageAndTheNumbersByTheirOwnLocale)
{
    // Polish numbers in an English session: not refused, and "1,5" is a number.
    const Outcome english = Run({"--defaults", "--mass", "1,5", "--summary"},
                                {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "pl_PL.UTF-8"}});
    EXPECT_EQ(english.exitCode, 0) << english.err.toStdString();
    // A Polish session with English numbers: refused.
    const Outcome polish = Run({"--defaults", "--summary"}, {{"LANG", "pl_PL.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}});
    EXPECT_EQ(polish.exitCode, 3);
    EXPECT_TRUE(polish.out.isEmpty());
    const Outcome messages = Run({"--defaults", "--summary"},
                                 {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}});
    EXPECT_EQ(messages.exitCode, 3);
    const Outcome overridden = Run({"--defaults", "--summary"}, {{"LC_ALL", "en_GB.UTF-8"},
                                                                 {"LC_MESSAGES", "ru_RU.UTF-8"},
                                                                 {"LANG", "ru_RU.UTF-8"}});
    EXPECT_EQ(overridden.exitCode, 0) << overridden.err.toStdString();
}

} // namespace
} // namespace pendrava
