// The command line, run as the real program in a child process (no display, a settings folder of its
// own), against the same run and the same drawings made in this process.
#include "app/CommandLine.h"
#include "settings/Settings.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/RecordingCanvas.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/Accessibility.h"
#include "mainwindow/FormMain.h"
#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "platform/RecordingSound.h"
#include "simulation/Intake.h"
#include "simulation/Oscillator.h"
#include "simulation/RunRecord.h"
#include "support/SimulationState.h"
#include "support/ProgramRun.h"
#include "support/TableFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrava {
namespace {

using ::testing::HasSubstr;

using testing::Outcome;

using testing::TableFields;

// The points of every <polyline> of an SVG document, in document order.
std::vector<std::vector<CanvasPoint>> SvgPolylines(const QByteArray& svg)
{
    std::vector<std::vector<CanvasPoint>> polylines;
    for (qsizetype element = svg.indexOf("<polyline"); element >= 0; element = svg.indexOf("<polyline", element + 1)) {
        const qsizetype start = svg.indexOf("points=\"", element) + 8;
        const QByteArray points = svg.mid(start, svg.indexOf('"', start) - start).trimmed();
        std::vector<CanvasPoint> polyline;
        for (const QByteArray& pair : points.split(' ')) {
            const QList<QByteArray> xy = pair.split(',');
            polyline.push_back({xy.at(0).toInt(), xy.at(1).toInt()});
        }
        polylines.push_back(std::move(polyline));
    }
    return polylines;
}

double ReadDouble(const QByteArray& text)
{
    double value = std::nan("");
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    EXPECT_EQ(result.ptr, text.constData() + text.size()) << text.toStdString();
    return value;
}

// The value of the summary line "name: value".
double SummaryValue(const QByteArray& summary, const char* name)
{
    for (const QByteArray& line : summary.split('\n'))
        if (line.startsWith(QByteArray(name) + ": "))
            return ReadDouble(line.mid(static_cast<qsizetype>(std::strlen(name)) + 2));
    ADD_FAILURE() << "no line " << name << " in\n" << summary.toStdString();
    return std::nan("");
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        testing::ResetSimulationState();
        DecimalSeparator = '.';
    }
    void TearDown() override { DecimalSeparator = '.'; }

    // Runs the program. No display, and a platform that would need one: the program must choose the
    // offscreen platform for itself.
    Outcome Run(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("APPDATA", folder.path());
        environment.insert("XDG_CONFIG_HOME", folder.filePath("xdg"));
        environment.insert("LC_ALL", locale);
        return testing::RunProgram(arguments, environment);
    }

    QString SettingsFile() const
    {
        return QString::fromStdString(SettingsFileLocation(PENDRAVA_EXECUTABLE, folder.path().toStdString(), "", ""));
    }

    // The program's settings file, and the same for this test program (the window made here).
    void WriteSettingsFile(const QByteArray& content) const
    {
        for (const std::string& executable :
             {std::string(PENDRAVA_EXECUTABLE), QCoreApplication::applicationFilePath().toStdString()}) {
            QFile file(QString::fromStdString(SettingsFileLocation(executable, folder.path().toStdString(), "", "")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir folder;
};

// clang-format off
// One run of several laws and parameters, given on the command line and made in this process by the
// intake from the same field texts.
const QStringList RunOptions = {"--defaults", "--friction", "k-v2", "--spring", "d-x3", "--friction-constant", "0.3",
                                "--spring-constant", "25", "--tmax", "12.5", "--dt", "0.0005", "--x0", "0.8", "--v0", "-1.5"};
// clang-format on

void CalculateRunInProcess()
{
    OscillatorParameters.FrictionPower = 2;
    OscillatorParameters.ElongationPower = 3;
    TableFields fields;
    fields[ParameterField::FrictionConstant] = "0.3";
    fields[ParameterField::SpringConstant] = "25";
    fields[ParameterField::tMax] = "12.5";
    fields[ParameterField::deltaT] = "0.0005";
    fields[ParameterField::x0] = "0.8";
    fields[ParameterField::v0] = "-1.5";
    RecordingSoundSink silence;
    CalculateSolution(fields);
    ASSERT_EQ(Solution.StepCount, 25000);
}

TEST_F(CommandLineTest, TheCsvReadsBackToTheSamplesOfTheSameRun)
{
    const QString csv = folder.filePath("run.csv");
    const Outcome outcome = Run(RunOptions + QStringList{"--csv", csv});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "");
    CalculateRunInProcess();

    const QByteArray text = ReadFile(csv);
    ASSERT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    ASSERT_EQ(lines.size(), Solution.StepCount + 2);
    EXPECT_EQ(lines[0], "t,x\r");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r')) << i;
        const QList<QByteArray> cells = lines[i].chopped(1).split(',');
        ASSERT_EQ(cells.size(), 2) << i;
        const double t = ReadDouble(cells[0]);
        const double x = ReadDouble(cells[1]);
        ASSERT_EQ(t, static_cast<double>(i - 1) * OscillatorParameters.dt) << i;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(Solution.x[i - 1])) << i;
    }
}

TEST_F(CommandLineTest, TheSvgHoldsTheRecordedDrawingAtTheChosenScale)
{
    const Outcome tenfold = Run(RunOptions + QStringList{"--svg", "-"});
    const Outcome twofold = Run(RunOptions + QStringList{"--svg", "-", "--scale", "2"});
    const Outcome threefold = Run(RunOptions + QStringList{"--svg", "-", "--scale", "3", "--size", "500x400"});
    ASSERT_EQ(tenfold.exitCode, 0) << tenfold.err.toStdString();
    ASSERT_EQ(twofold.exitCode, 0) << twofold.err.toStdString();
    ASSERT_EQ(threefold.exitCode, 0) << threefold.err.toStdString();
    CalculateRunInProcess();

    // The graph's size at 96 dpi in points (three quarters of its pixels), N times that with --scale N;
    // the viewBox in the picture's pixels, and the drawing ten times finer in a group scaled by a tenth.
    const struct {
        const Outcome& outcome;
        QSize size;
        int scale;
        const char* attributes;
    } cases[] = {
        {tenfold, DesignGraphImageSize, 10, "<svg width=\"472.5pt\" height=\"465pt\"\n viewBox=\"0 0 630 620\"\n"},
        {twofold, DesignGraphImageSize, 20, "<svg width=\"945pt\" height=\"930pt\"\n viewBox=\"0 0 1260 1240\"\n"},
        {threefold, {500, 400}, 30, "<svg width=\"1125pt\" height=\"900pt\"\n viewBox=\"0 0 1500 1200\"\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_THAT(c.outcome.out.toStdString(), HasSubstr(c.attributes));
        EXPECT_THAT(c.outcome.out.toStdString(), HasSubstr("</defs>\n<g transform=\"scale(0.1)\">\n<title>"));
        PlotGeometry = ComputePlotGeometry(c.size.width(), c.size.height());
        RecordingCanvas recorded;
        DrawGraph(recorded, c.scale);
        ASSERT_FALSE(recorded.polylines.empty());
        // The lines of the axes and ticks come first; the curve's polylines are the document's last.
        const std::vector<std::vector<CanvasPoint>> polylines = SvgPolylines(c.outcome.out);
        ASSERT_GE(polylines.size(), recorded.polylines.size());
        const std::vector<std::vector<CanvasPoint>> curve(
            polylines.end() - static_cast<std::ptrdiff_t>(recorded.polylines.size()), polylines.end());
        EXPECT_EQ(curve, recorded.polylines);
        EXPECT_GT(curve.back().size(), 1000u);
    }
}

// The picture is named and described as the window names and describes the graph to a listener, in
// English whatever the user's locale, as everything else the command line writes.
TEST_F(CommandLineTest, TheSvgIsCaptionedAsTheGraphInEnglish)
{
    CalculateRunInProcess();
    const RunRecord run = RecordRun();
    const QString description = GraphDescription(0, run.parameters.tMax, run.samples[0], run.xMax, run.measures, '.');
    ASSERT_TRUE(description.contains(QStringLiteral("Period "))) << description.toStdString();
    const QByteArray caption =
        "<g transform=\"scale(0.1)\">\n<title>Graph of the elongation x over the time t</title>\n"
        "<desc>" +
        description.toUtf8() + "</desc>\n<g ";
    for (const QString& locale : {QStringLiteral("C.UTF-8"), QStringLiteral("de_DE.UTF-8")}) {
        SCOPED_TRACE(locale.toStdString());
        const Outcome outcome = Run(RunOptions + QStringList{"--svg", "-"}, locale);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_THAT(outcome.out.toStdString(), HasSubstr(caption.toStdString()));
        EXPECT_EQ(outcome.out.count("<title>"), 1);
        EXPECT_EQ(outcome.out.count("<desc>"), 1);
    }
}

// The window's bitmap, made by the creation sequence from a settings file, and the command line's
// PNG from the same file: the same pixels at the design size and at another size.
TEST_F(CommandLineTest, ThePngIsTheWindowsBitmapForTheSameSettings)
{
    const QByteArray settings =
        "[FormMain]\r\nFormMainLeft=10\r\nFormMainTop=20\r\nFormMainWidth=812\r\nFormMainHeight=626\r\n"
        "[Parameters]\r\nm=2\r\nk=0.35\r\nD=17.5\r\ntMax=14\r\ndt=0.01\r\nx0=-0.75\r\nv0=1.25\r\n"
        "FrictionPower=1\r\nElongationPower=2\r\n"
        // hidden, the measurements panel lets the window become as low as the small PNG
        "[Measurements]\r\nVisible=0\r\n";
    WriteSettingsFile(settings);
    const QString designPng = folder.filePath("design.png");
    const QString smallPng = folder.filePath("small.png");
    const Outcome design = Run({"--png", designPng});
    const Outcome small = Run({"--png", smallPng, "--size", "500x400"});
    ASSERT_EQ(design.exitCode, 0) << design.err.toStdString();
    ASSERT_EQ(small.exitCode, 0) << small.err.toStdString();
    EXPECT_EQ(design.err, "");
    EXPECT_EQ(ReadFile(SettingsFile()), settings); // only read

    qputenv("APPDATA", folder.path().toUtf8());
    const WorkAreaSource previousWorkArea = SetWorkAreaSource([] { return QSize(1920, 1080); });
    RecordingSoundSink sound;
    RecordingMessageBox boxes;
    {
        std::unique_ptr<TFormMain> form(CreateFormMain());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->resize(812, 626);
        ASSERT_EQ(form->ImageGraph.size(), DesignGraphImageSize);
        const QImage expected = form->ImageGraph.Bitmap.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(QImage(designPng).convertToFormat(QImage::Format_RGB32) == expected);

        form->resize(500 + 176 + 6, 400 + 6);
        ASSERT_EQ(form->ImageGraph.size(), QSize(500, 400));
        EXPECT_TRUE(QImage(smallPng).convertToFormat(QImage::Format_RGB32) ==
                    form->ImageGraph.Bitmap.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(QImage(designPng).size(), DesignGraphImageSize);
    }
    SetWorkAreaSource(previousWorkArea);
    qunsetenv("APPDATA");
}

TEST_F(CommandLineTest, AScaledPngIsTheScreenDrawingAtThatScale)
{
    const Outcome outcome = Run(RunOptions + QStringList{"--png", "-", "--size", "300x200", "--scale", "3"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    CalculateRunInProcess();
    BaseFontHeight = ScreenFontHeight();
    QImage expected = NewGraphBitmap(300, 200, 3);
    {
        PainterCanvas canvas(expected);
        DrawGraph(canvas, 3.0);
    }
    const QImage png = QImage::fromData(outcome.out, "PNG");
    EXPECT_EQ(png.size(), QSize(900, 600));
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CommandLineTest, TheSummaryMeasuresTheLinearPeriod)
{
    // Nearly undamped, with a step fine enough for the scheme to follow the swings.
    const Outcome outcome = Run({"--defaults", "--mass", "1", "--spring-constant", "10", "--friction-constant", "0.01",
                                 "--dt", "0.001", "--summary"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const double period = 2 * std::numbers::pi * std::sqrt(1.0 / 10.0);
    EXPECT_NEAR(SummaryValue(outcome.out, "period"), period, 0.005 * period);
    EXPECT_EQ(SummaryValue(outcome.out, "steps"), 10000);
    EXPECT_EQ(SummaryValue(outcome.out, "zero crossings"), 10);

    // Damped, with a step small enough for the scheme: T = 2π/√(D/m - (k/2m)²) and the decrement
    // k/(2m)·T.
    const Outcome damped = Run({"--defaults", "--dt", "0.0001", "--summary"});
    ASSERT_EQ(damped.exitCode, 0) << damped.err.toStdString();
    const double dampedPeriod = 2 * std::numbers::pi / std::sqrt(10.0 - 0.25);
    EXPECT_NEAR(SummaryValue(damped.out, "period"), dampedPeriod, 0.005 * dampedPeriod);
    EXPECT_NEAR(SummaryValue(damped.out, "logarithmic decrement"), 0.5 * dampedPeriod, 0.01 * 0.5 * dampedPeriod);
    EXPECT_EQ(SummaryValue(damped.out, "largest elongation"), 1);

    // At rest: no elongation at all, although the drawing takes the largest as 1e-300.
    const Outcome rest = Run({"--defaults", "--x0", "0", "--png", folder.filePath("rest.png"), "--summary"});
    ASSERT_EQ(rest.exitCode, 0);
    EXPECT_EQ(rest.out,
              "steps: 1000\nlargest elongation: 0\nzero crossings: 0\nerror estimate: 0\nlargest good dt: 10\n");

    // Overdamped, the curve never crosses: no period and no decrement.
    const Outcome creeping = Run({"--defaults", "--friction-constant", "30", "--summary"});
    ASSERT_EQ(creeping.exitCode, 0);
    EXPECT_TRUE(creeping.out.startsWith("steps: 1000\nlargest elongation: 1\nzero crossings: 0\nerror estimate: "))
        << creeping.out.toStdString();
}

TEST_F(CommandLineTest, TheSummaryTellsHowFarTheCurveIsFromTheMotion)
{
    // The defaults: 2.1 % of the 1 m elongation; half the step would still be 1.05 % off.
    const Outcome defaults = Run({"--defaults", "--summary"});
    ASSERT_EQ(defaults.exitCode, 0) << defaults.err.toStdString();
    EXPECT_NEAR(SummaryValue(defaults.out, "error estimate"), 0.021, 0.001);
    EXPECT_EQ(SummaryValue(defaults.out, "largest good dt"), 0.002);
    EXPECT_NEAR(SummaryValue(defaults.out, "period"), 2.005, 0.001);
    EXPECT_FALSE(defaults.out.contains("warning"));

    const struct {
        QStringList arguments;
        QByteArray tail;
    } cases[] = {
        // The velocity multiplied by -2 at each step: the zig-zag's "period" of 0.02 s is no period.
        {{"--friction-constant", "300", "--spring-constant", "1"},
         "largest good dt: 0.005\nwarning: the run is numerically unstable; its swings are the scheme's, not the motion's\n"},
        // Swings that grow to 11 m where they should die away.
        {{"--mass", "0.5", "--friction-constant", "0.2", "--spring-constant", "40", "--dt", "0.02"},
         "largest good dt: 0.0002\nwarning: the run is numerically unstable; its swings are the scheme's, not the motion's\n"},
        // Far off without growing.
        {{"--dt", "0.05"},
         "largest good dt: 0.002\nwarning: the samples deviate from the motion by 12.2 % of the largest elongation\n"},
        // Five hundred swings of a stiff spring: no step within 200 000 steps is good enough.
        {{"--tmax", "100", "--spring-constant", "1000", "--friction-constant", "0.1", "--dt", "0.005"},
         "largest good dt: none, the span needs more than 200000 steps\n"
         "warning: the run is numerically unstable; its swings are the scheme's, not the motion's\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults", "--summary"} + c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.endsWith(c.tail)) << outcome.out.toStdString();
        EXPECT_GT(SummaryValue(outcome.out, "error estimate"), 0.1 * SummaryValue(outcome.out, "largest elongation"));
        EXPECT_FALSE(outcome.out.contains("period:"));
        EXPECT_FALSE(outcome.out.contains("logarithmic decrement:"));
        EXPECT_TRUE(outcome.out.contains("zero crossings: "));
    }

    // No estimate where the motion leaves the range of numbers.
    const Outcome tiny = Run({"--defaults", "--mass", "1E-310", "--summary"});
    EXPECT_TRUE(tiny.out.endsWith("error estimate: not available\nlargest good dt: not available\n"))
        << tiny.out.toStdString();
}

TEST_F(CommandLineTest, TheSummaryBlamesTheClampNotTheTimeStepWhereTheMotionGoesBeyondIt)
{
    const QByteArray clamped = "largest good dt: none, the motion goes beyond the scheme's limit of 1000 m or m/s\n"
                               "warning: the motion goes beyond 1000 m or 1000 m/s, where the scheme holds x and v; "
                               "the curve is cut off there and no time step brings it closer\n";
    const struct {
        QStringList arguments;
        QByteArray tail;
    } cases[] = {
        {{"--x0", "0", "--v0", "2000", "--friction-constant", "0", "--tmax", "1"}, clamped},
        // Within ±10 m, through the middle at over 2000 m/s: the finest step is as far off as the coarsest.
        {{"--spring", "d-x3", "--spring-constant", "1000", "--x0", "10", "--tmax", "1", "--dt", "5E-6"}, clamped},
        {{"--v0", "1E300"}, clamped},
        // The motion grows beyond the range of numbers: no deviation to tell, but the clamp all the same.
        {{"--mass", "-1", "--spring-constant", "1E6"}, "error estimate: not available\n" + clamped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults", "--summary"} + c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.endsWith(c.tail)) << outcome.out.toStdString();
        EXPECT_FALSE(outcome.out.contains("period:"));
    }
}

TEST_F(CommandLineTest, EachRepairIsOneLineOnStandardError)
{
    const struct {
        QStringList arguments;
        QByteArray err;
        int steps;
        int exitCode = 0;
    } cases[] = {
        {{"--dt", "0"}, "pendrava: dt 0 replaced by 0.0001\n", 100000},
        {{"--dt", "0", "--tmax", "30"},
         "pendrava: dt 0 replaced by 0.0001\npendrava: tmax 30 replaced by 20\n",
         200000},
        {{"--mass", "-0"}, "pendrava: mass -0 replaced by 0.001\n", 1000},
        {{"--mass", "0", "--dt", "0"},
         "pendrava: dt 0 replaced by 0.0001\npendrava: mass 0 replaced by 0.001\n",
         100000},
        {{"--tmax", "100000", "--dt", "0.00001"}, "pendrava: tmax 100000 replaced by 2\n", 200000},
        {{"--mass", "-1", "--dt", "1e-3"}, "", 10000},
        // The first step's acceleration leaves the range: no step was computed, and the run failed.
        {{"--mass", "1E-310"}, "pendrava: a value left the range of numbers; the run ends where it happened\n", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults", "--summary"} + c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(SummaryValue(outcome.out, "steps"), c.steps);
    }
}

TEST_F(CommandLineTest, BadInvocationsEndWithAMessageAndTheirExitCode)
{
    const QString existing = folder.filePath("existing.csv");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--bogus", "--csv", existing}, 2, "pendrava: Unknown option 'bogus'."},
        {{"--csv", existing, "--mass"}, 2, "pendrava: Missing value after '--mass'."},
        {{"--mass", "abc", "--csv", existing}, 2, "pendrava: --mass: \"abc\" is not a number"},
        {{"--dt", "", "--csv", existing}, 2, "pendrava: --dt: \"\" is not a number"},
        {{"--x0", "1.5.2", "--csv", existing}, 2, "pendrava: --x0: \"1.5.2\" is not a number"},
        {{"--scale", "-2", "--csv", existing}, 2, "pendrava: --scale: \"-2\" is not a whole number from 1 to 100"},
        {{"--scale", "2.5", "--csv", existing}, 2, "pendrava: --scale: \"2.5\" is not a whole number from 1 to 100"},
        {{"--size", "640", "--csv", existing}, 2, "pendrava: --size: \"640\" is not a width x height"},
        {{"--size", "0x400", "--csv", existing}, 2, "pendrava: --size: \"0x400\" is not a width x height"},
        {{"--friction", "coulomb", "--csv", existing},
         2,
         "pendrava: --friction: \"coulomb\" is not one of mu-m-g, k-v, k-v2"},
        {{"--spring", "d-x4", "--csv", existing}, 2, "pendrava: --spring: \"d-x4\" is not one of d-x, d-x2, d-x3"},
        {{"--png", existing, "--scale", "30"}, 2, "pendrava: --png: a picture of 18900x18600 pixels is too large"},
        {{"--csv", existing, "surplus"}, 2, "pendrava: unexpected argument \"surplus\""},
        {{"--csv", "-", "--summary"}, 2, "pendrava: only one of"},
        {{"--mass", "2"}, 2, "pendrava: nothing to write"},
        {{"--tmax", "1E300", "--dt", "1E-300", "--csv", existing}, 2, "pendrava: tmax / dt lies beyond the range"},
        {{"-platform", "xcb", "--csv", existing}, 2, "pendrava: Unknown option 'platform'."},
        {{"--csv", folder.filePath("missing/run.csv")}, 1, "pendrava: cannot write "},
        {{"--csv", existing + "/run.csv"}, 1, "pendrava: cannot write "},
        {{"--svg", folder.path()}, 1, "pendrava: cannot write "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults"} + c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_THAT(outcome.err.toStdString(), HasSubstr(c.message));
        EXPECT_EQ(outcome.err.count('\n'), 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(ReadFile(existing), "kept\n");
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"existing.csv"});
}

TEST_F(CommandLineTest, AnExistingFileIsReplacedWholeAndAPipeIsWrittenInPlace)
{
    const QString path = folder.filePath("run.svg");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old picture");
    }
    // A named pipe (as /dev/null or /dev/stdout would be) cannot be replaced: it is written.
    const QByteArray pipe = folder.filePath("pipe").toLocal8Bit();
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    const int reader = open(pipe.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const Outcome outcome = Run({"--defaults", "--svg", path, "--csv", QString::fromLocal8Bit(pipe)});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(ReadFile(path).startsWith("<?xml"));
    EXPECT_TRUE(ReadFile(path).trimmed().endsWith("</svg>"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"run.svg"}); // no temporary file left

    QByteArray piped;
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = read(reader, buffer.data(), buffer.size())) > 0;)
        piped.append(buffer.data(), n);
    close(reader);
    EXPECT_TRUE(piped.startsWith("t,x\r\n0,1\r\n0.01,1\r\n"));
    EXPECT_EQ(piped.count('\n'), 1002);
    struct stat status {};
    ASSERT_EQ(stat(pipe.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)); // still the pipe, not a file put in its place

    // With nobody reading, the program does not wait for a reader.
    const Outcome unread = Run({"--defaults", "--csv", QString::fromLocal8Bit(pipe)});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_EQ(unread.err, "pendrava: cannot write " + pipe + ": nothing reads from it\n");
}

TEST_F(CommandLineTest, NumbersInCOrTheUsersLocaleAndOutputInC)
{
    for (const char* dt : {"0.02", "0,02", "2E-2", "2e-2"}) {
        SCOPED_TRACE(dt);
        const Outcome outcome = Run({"--defaults", "--dt", dt, "--tmax", "0,1", "--csv", "-"}, "de_DE.UTF-8");
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out.left(outcome.out.indexOf("\r\n0.04,")), "t,x\r\n0,1\r\n0.02,1");
        EXPECT_EQ(outcome.out.count("\r\n"), 7);
    }
    // Under a locale with a point, a comma is no number.
    const Outcome comma = Run({"--defaults", "--dt", "0,02", "--summary"});
    EXPECT_EQ(comma.exitCode, 2);
    EXPECT_THAT(comma.err.toStdString(), HasSubstr("--dt: \"0,02\" is not a number"));
}

TEST_F(CommandLineTest, ParametersNotGivenAreThoseTheWindowStartsWith)
{
    // The window shows each parameter so that it reads back unchanged: a time step of 0.0002 and a D
    // of 39.996 are taken as stored, with nothing to repair.
    const QByteArray settings = "[Parameters]\r\nm=1\r\nk=0.01\r\nD=39.996\r\ntMax=10\r\ndt=0.0002\r\nx0=1\r\nv0=0\r\n";
    WriteSettingsFile(settings);
    const Outcome outcome = Run({"--summary", "--tmax", "5"});
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(SummaryValue(outcome.out, "steps"), 25000);
    const double period = 2 * std::numbers::pi * std::sqrt(1.0 / 39.996);
    EXPECT_NEAR(SummaryValue(outcome.out, "period"), period, 0.001 * period);
    EXPECT_EQ(ReadFile(SettingsFile()), settings);

    // --defaults leaves the file aside.
    const Outcome defaults = Run({"--summary", "--defaults"});
    EXPECT_EQ(defaults.err, "");
    EXPECT_EQ(SummaryValue(defaults.out, "steps"), 1000);
}

TEST_F(CommandLineTest, TheLocaleGateRefusesWithExitCodeThree)
{
    const QString csv = folder.filePath("run.csv");
    const Outcome outcome = Run({"--defaults", "--csv", csv}, "ru_RU.UTF-8");
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.err, "pendrava: Pendrava cannot be run with the locale settings of this user account.\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(QFileInfo::exists(csv));
    // Russian in Moldova is not refused.
    EXPECT_EQ(Run({"--defaults", "--csv", csv}, "ru_MD.UTF-8").exitCode, 0);
}

TEST_F(CommandLineTest, HelpAndVersion)
{
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--mass", "--friction-constant", "--dry-friction", "--spring-constant", "--tmax", "--dt", "--x0", "--v0",
          "--friction", "--spring", "--defaults", "--svg", "--png", "--csv", "--summary", "--size", "--scale"})
        EXPECT_THAT(help.out.toStdString(), HasSubstr(option));
    EXPECT_THAT(help.out.toStdString(), ::testing::Not(HasSubstr("--help-all")));
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "pendrava " PENDRAVA_VERSION "\n");
}

// A session manager restarts the program with -session ID, and a user may pick a style: the window
// opens as without arguments. Anything else is the command line's.
TEST(CommandLineChoice, OnlyTheToolkitsOwnOptionsOpenTheWindow)
{
    const struct {
        std::vector<const char*> arguments;
        bool window;
    } cases[] = {
        {{}, true},
        {{"-session", "10d2f3a4b5c6"}, true},
        {{"-style", "fusion", "-reverse"}, true},
        {{"-style=fusion"}, true},
        {{"-platform", "xcb", "-display", ":0"}, true},
        {{"-session"}, false}, // no value: the command line names what is wrong
        {{"--defaults"}, false},
        {{"-style", "fusion", "--svg", "-"}, false},
        {{"--help"}, false},
        {{"-h"}, false},
        {{"run.svg"}, false},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"pendrava"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(OpensTheWindow(static_cast<int>(argv.size()), argv.data()), c.window);
    }
}

} // namespace
} // namespace pendrava
