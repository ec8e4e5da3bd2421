// The command line compares runs: one option given several times gives one run per value, drawn in
// one graph as the window draws kept curves, with one table and one summary block per run.
#include "app/ComparisonOutputs.h"
#include "graph/Comparison.h"
#include "graph/PlotGeometry.h"
#include "graph/RecordingCanvas.h"
#include "graph/Renderer.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/PainterCanvas.h"
#include "platform/Locale.h"
#include "platform/RecordingSound.h"
#include "simulation/Intake.h"
#include "simulation/Oscillator.h"
#include "support/SimulationState.h"
#include "support/ProgramRun.h"
#include "support/TableFields.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::HasSubstr;

using testing::Outcome;

class CommandLineCompare : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        testing::ResetSimulationState();
        DecimalSeparator = '.';
    }

    Outcome Run(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("APPDATA", folder.path());
        environment.insert("XDG_CONFIG_HOME", folder.filePath("xdg"));
        environment.insert("LC_ALL", "C.UTF-8");
        return testing::RunProgram(QStringList{"--defaults"} + arguments, environment);
    }

    // The runs as the window makes them, one per friction constant: all but the last kept.
    std::vector<ComparedRun> RunsInProcess(const std::vector<std::string>& frictionConstants)
    {
        std::vector<ComparedRun> runs;
        RecordingSoundSink silence;
        for (const std::string& k : frictionConstants) {
            SetDefaultParameters();
            testing::TableFields fields;
            fields.texts[1] = k;
            CalculateSolution(fields);
            runs.push_back(RecordCurrentRun(static_cast<std::int32_t>(runs.size())));
        }
        return runs;
    }

    QTemporaryDir folder;
};

TEST_F(CommandLineCompare, DrawsOneCurvePerValueAsTheWindowDrawsKeptCurves)
{
    const QString png = folder.filePath("k.png");
    const Outcome outcome = Run({"--friction-constant", "0.1", "--friction-constant", "0.3", "--friction-constant", "1",
                                 "--svg", "-", "--png", png});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const std::vector<ComparedRun> runs = RunsInProcess({"0.1", "0.3", "1"});
    const std::span<const ComparedRun> kept(runs.data(), 2);

    // The vector picture: the three curves, the last one the current run's, and the legend's lines.
    PlotGeometry = ComputePlotGeometry(DesignGraphImageWidth, DesignGraphImageHeight);
    RecordingCanvas recorded;
    DrawGraph(recorded, 10.0, kept);
    ASSERT_EQ(recorded.polylines.size(), 3u + 3u);
    const std::string svg = outcome.out.toStdString();
    EXPECT_THAT(svg, HasSubstr("<svg width=\"472.5pt\" height=\"465pt\""));
    for (const char* label : {"k = 0.10 N\xC2\xB7s/m", "k = 0.30 N\xC2\xB7s/m", "k = 1.00 N\xC2\xB7s/m"})
        EXPECT_THAT(svg, HasSubstr(label));
    EXPECT_THAT(svg, HasSubstr("stroke=\"#0072b2\""));
    EXPECT_THAT(svg, HasSubstr("stroke=\"#d55e00\""));
    // The current run's curve, then the legend's three lines over it.
    std::size_t currentCurve = svg.size();
    for (int i = 0; i < 4; ++i)
        currentCurve = svg.rfind("<polyline", currentCurve - 1);
    const std::size_t pointsAt = svg.find("points=\"", currentCurve) + 8;
    const std::string points = svg.substr(pointsAt, svg.find('"', pointsAt) - pointsAt);
    std::string expected;
    for (const CanvasPoint& point : recorded.polylines[2])
        expected += std::to_string(point.X) + "," + std::to_string(point.Y) + " ";
    EXPECT_EQ(points, expected);

    // The bitmap: the window's drawing of the same runs, pixel for pixel.
    BaseFontHeight = ScreenFontHeight();
    QImage image = NewGraphBitmap(DesignGraphImageWidth, DesignGraphImageHeight);
    {
        PainterCanvas canvas(image);
        DrawGraph(canvas, 1.0, kept);
    }
    EXPECT_EQ(QImage(png).convertToFormat(image.format()), image);
}

TEST_F(CommandLineCompare, TheCsvHasOneColumnPerRunHeadedByItsValue)
{
    const Outcome same = Run({"--friction-constant", "0.1", "--friction-constant", "0.3", "--csv", "-"});
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    const std::vector<ComparedRun> runs = RunsInProcess({"0.1", "0.3"});
    QList<QByteArray> lines = same.out.split('\n');
    ASSERT_EQ(lines.size(), 1001 + 2); // the header, 1001 samples, and nothing after the last CRLF
    EXPECT_EQ(lines[0], "t,k = 0.10 N\xC2\xB7s/m,k = 0.30 N\xC2\xB7s/m\r");
    EXPECT_EQ(lines[1], "0,1,1\r");
    char cells[80];
    char* end = WriteShortest(cells, 0.5);
    *end++ = ',';
    end = WriteShortest(end, runs[0].samples[50]);
    *end++ = ',';
    end = WriteShortest(end, runs[1].samples[50]);
    EXPECT_EQ(lines[51], QByteArray(cells, end - cells) + "\r");

    // Different time steps: a t column for each run, and empty cells where the shorter run has ended;
    // a heading with a comma is quoted.
    const Outcome steps = Run({"--tmax", "0.04", "--dt", "0.01", "--dt", "0.02", "--csv", "-"});
    ASSERT_EQ(steps.exitCode, 0) << steps.err.toStdString();
    EXPECT_EQ(steps.out.left(steps.out.indexOf('\n')), "t,dt = 0.01 s,t,dt = 0.02 s\r");
    EXPECT_EQ(steps.out.split('\n').size(), 5 + 2);
    EXPECT_THAT(steps.out.toStdString(), HasSubstr("\r\n0.04,"));
    EXPECT_TRUE(steps.out.endsWith(",,\r\n")) << steps.out.toStdString();
    const Outcome laws = Run({"--friction", "mu-m-g", "--friction", "k-v", "--csv", "-"});
    ASSERT_EQ(laws.exitCode, 0) << laws.err.toStdString();
    EXPECT_EQ(laws.out.left(laws.out.indexOf('\n')),
              "t,\"F = \xC2\xB5\xC2\xB7m\xC2\xB7g, \xC2\xB5 = 0.10\",\"F = k\xC2\xB7v, k = 1.00 N\xC2\xB7s/m\"\r");
}

TEST_F(CommandLineCompare, TheSummaryHasOneBlockPerRunHeadedByItsValue)
{
    const Outcome outcome = Run({"--spring", "d-x", "--spring", "d-x3", "--summary"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const Outcome linear = Run({"--spring", "d-x", "--summary"});
    const Outcome cubic = Run({"--spring", "d-x3", "--summary"});
    EXPECT_EQ(outcome.out, "F = D\xC2\xB7x\n" + linear.out + "\nF = D\xC2\xB7x\xC2\xB3\n" + cubic.out);
}

TEST_F(CommandLineCompare, RefusesWhatCannotBeCompared)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--mass", "1", "--mass", "2", "--dt", "0.01", "--dt", "0.02"},
         "pendrava: --mass and --dt are both given several times; only one option can vary between the runs\n"},
        {{"--x0", "1", "--x0", "2", "--x0", "3", "--x0", "4", "--x0", "5", "--x0", "6", "--x0", "7"},
         "pendrava: --x0 is given 7 times; at most 6 runs can be compared\n"},
        {{"--dry-friction", "0.1", "--dry-friction", "0.2"},
         "pendrava: --dry-friction is given several times, but the friction law k-v does not read it\n"},
        {{"--friction", "mu-m-g", "--friction-constant", "1", "--friction-constant", "2"},
         "pendrava: --friction-constant is given several times, but the friction law mu-m-g does not read it\n"},
        {{"--spring", "d-x", "--spring", "d-x4"}, "pendrava: --spring: \"d-x4\" is not one of d-x, d-x2, d-x3\n"},
        {{"--mass", "1", "--mass", "heavy"}, "pendrava: --mass: \"heavy\" is not a number\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(c.arguments + QStringList{"--csv", folder.filePath("never.csv")});
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_FALSE(QFile::exists(folder.filePath("never.csv")));
    }
    // Six values are fine, and an option given twice with the same value is two runs.
    const Outcome six = Run({"--x0", "1", "--x0", "2", "--x0", "3", "--x0", "4", "--x0", "5", "--x0", "6",
                             "--summary"});
    EXPECT_EQ(six.exitCode, 0) << six.err.toStdString();
    EXPECT_EQ(six.out.count("steps: "), 6);
}

// The README's worked examples show what the program prints: each "$ pendrava ..." line (with its
// continuation lines) is run in a folder of its own and prints the lines below it; "$ head -2 FILE"
// shows the first lines of a file an example wrote.
TEST_F(CommandLineCompare, TheReadmesExamplesPrintWhatTheProgramPrints)
{
    QFile readme(QStringLiteral(PENDRAVA_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    int examples = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QStringLiteral("    $ pendrava ")) &&
            !lines[i].startsWith(QStringLiteral("    $ head ")))
            continue;
        QString command = lines[i].mid(6);
        while (command.endsWith(QLatin1Char('\\')) && i + 1 < lines.size())
            command = command.chopped(1) + lines[++i].trimmed();
        // The output: the indented lines below, an empty line among them included.
        const auto printedLine = [&lines](qsizetype at) {
            return at < lines.size() && lines[at].startsWith(QStringLiteral("    ")) &&
                   !lines[at].startsWith(QStringLiteral("    $ "));
        };
        QByteArray shown;
        while (printedLine(i + 1) || (i + 1 < lines.size() && lines[i + 1].isEmpty() && printedLine(i + 2)))
            shown += lines[++i].mid(4).toUtf8() + '\n';
        SCOPED_TRACE(command.toStdString());
        QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QByteArray printed;
        if (words.takeFirst() == QStringLiteral("head")) {
            ASSERT_EQ(words.size(), 2);
            QFile file(folder.filePath(words[1]));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            for (int line = 0; line < -words[0].toInt(); ++line)
                printed += file.readLine().replace("\r\n", "\n");
        } else {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("DISPLAY");
            environment.insert("APPDATA", folder.path());
            environment.insert("LC_ALL", "C.UTF-8");
            const Outcome outcome = testing::RunProgram(words, environment, folder.path());
            EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
            printed = outcome.out;
        }
        EXPECT_EQ(printed.toStdString(), shown.toStdString());
        ++examples;
    }
    EXPECT_GE(examples, 3);
}

} // namespace
} // namespace pendrava
