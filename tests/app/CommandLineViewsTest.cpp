// The command line's views and motion: --view draws the SVG and the PNG of the velocity, the phase
// portrait or the energies as the window draws them, and --csv-motion adds the integrator's velocity
// and the energies to the samples. Without them every output is as before.
#include "app/ComparisonOutputs.h"
#include "graph/Comparison.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/Views.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/GraphWords.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"
#include "platform/Locale.h"
#include "platform/RecordingSound.h"
#include "simulation/Intake.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"
#include "simulation/RunRecord.h"
#include "support/ProgramRun.h"
#include "support/SimulationState.h"
#include "support/TableFields.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::HasSubstr;
using testing::Outcome;

// clang-format off
// A run of the spring F = D·x³ under friction k·v², with a starting velocity: every energy has a part.
const QStringList RunOptions = {"--defaults", "--friction", "k-v2", "--spring", "d-x3", "--friction-constant", "0.3",
                                "--spring-constant", "25", "--tmax", "12.5", "--dt", "0.0005", "--x0", "0.8", "--v0", "-1.5"};
// clang-format on

struct ViewCase {
    const char* name;
    GraphView view;
    const char* title;
};

// The graph's size in a window of the design size.
const QSize DesignSize(DesignGraphImageWidth, DesignGraphImageHeight);

const ViewCase Views[] = {
    {"elongation", GraphView::Elongation, "Graph of the elongation x over the time t"},
    {"velocity", GraphView::Velocity, "Graph of the velocity v over the time t"},
    {"phase", GraphView::Phase, "Phase portrait: the velocity v over the elongation x"},
    {"energy", GraphView::Energy, "Graph of the energies E over the time t"},
};

double ReadDouble(const QByteArray& text)
{
    double value = std::nan("");
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    EXPECT_EQ(result.ptr, text.constData() + text.size()) << text.toStdString();
    return value;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The lines of a CSV text without their CRLF.
QList<QByteArray> CsvLines(const QByteArray& text)
{
    EXPECT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

// Whether the text is one well-formed XML document with an <svg> root.
bool IsWellFormedSvg(const QByteArray& text)
{
    QXmlStreamReader reader(text);
    bool root = false;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && !root)
            root = reader.name() == QStringLiteral("svg");
    return root && !reader.hasError();
}

// The SVG without its caption: what it draws.
QByteArray SvgDrawing(const QByteArray& svg)
{
    const qsizetype end = svg.indexOf("</desc>");
    return end < 0 ? svg : svg.mid(end + 7);
}

class CommandLineViews : public ::testing::Test {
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
        return testing::RunProgram(arguments, environment);
    }

    // The run of RunOptions, made in this process by the intake from the same field texts.
    static void CalculateRunInProcess()
    {
        OscillatorParameters.FrictionPower = 2;
        OscillatorParameters.ElongationPower = 3;
        testing::TableFields fields;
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

    // The default runs, one per friction constant, as the window makes them: all but the last kept.
    static std::vector<ComparedRun> RunsInProcess(const std::vector<std::string>& frictionConstants)
    {
        std::vector<ComparedRun> runs;
        RecordingSoundSink silence;
        for (const std::string& k : frictionConstants) {
            SetDefaultParameters();
            testing::TableFields fields;
            fields[ParameterField::FrictionConstant] = k;
            CalculateSolution(fields);
            runs.push_back(RecordCurrentRun(static_cast<std::int32_t>(runs.size())));
        }
        return runs;
    }

    // The view of the current Solution as the window's screen image draws it.
    static QImage Drawn(GraphView view, QSize size, int scale, std::span<const ComparedRun> kept = {})
    {
        BaseFontHeight = ScreenFontHeight();
        QImage image = NewGraphBitmap(size.width(), size.height(), scale);
        {
            PainterCanvas canvas(image);
            DrawView(canvas, scale, GraphShown{view, ViewTexts{}}, kept);
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }

    static QImage Png(const QByteArray& data)
    {
        return QImage::fromData(data, "PNG").convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir folder;
};

TEST_F(CommandLineViews, EachViewsPngIsTheScreensDrawingOfThatView)
{
    for (const ViewCase& c : Views) {
        SCOPED_TRACE(c.name);
        const Outcome design = Run(RunOptions + QStringList{"--view", c.name, "--png", "-"});
        const Outcome scaled = Run(RunOptions +
                                   QStringList{"--view", c.name, "--png", "-", "--size", "300x200", "--scale", "2"});
        ASSERT_EQ(design.exitCode, 0) << design.err.toStdString();
        ASSERT_EQ(scaled.exitCode, 0) << scaled.err.toStdString();
        EXPECT_EQ(design.err, "");
        CalculateRunInProcess();
        EXPECT_EQ(Png(design.out).size(), DesignSize);
        EXPECT_TRUE(Png(design.out) == Drawn(c.view, DesignSize, 1));
        EXPECT_EQ(Png(scaled.out).size(), QSize(600, 400));
        EXPECT_TRUE(Png(scaled.out) == Drawn(c.view, {300, 200}, 2));
    }
}

TEST_F(CommandLineViews, EachViewsSvgIsWellFormedAndNamedAndDescribedAsTheWindowTellsTheView)
{
    for (const ViewCase& c : Views) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run(RunOptions + QStringList{"--view", c.name, "--svg", "-"});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_TRUE(IsWellFormedSvg(outcome.out));
        CalculateRunInProcess();
        const RunRecord run = RecordRun();
        const QString description = ViewDescription(0, c.view, run, '.');
        EXPECT_EQ(GraphName(0, c.view), QString::fromUtf8(c.title));
        EXPECT_THAT(outcome.out.toStdString(),
                    HasSubstr("<g transform=\"scale(0.1)\">\n<title>" + std::string(c.title) + "</title>\n<desc>" +
                              description.toStdString() + "</desc>\n"));
        EXPECT_EQ(outcome.out.count("<title>"), 1);
        EXPECT_THAT(outcome.out.toStdString(), HasSubstr("<svg width=\"472.5pt\" height=\"465pt\"\n"));
        // The clipboard's vector picture of the same view, drawn in this process.
        PlotGeometry = ComputePlotGeometry(DesignGraphImageWidth, DesignGraphImageHeight);
        BaseFontHeight = ScreenFontHeight();
        const QByteArray drawn = RenderGraphSvg(10, 96, {}, {}, GraphShown{c.view, ViewTexts{}});
        EXPECT_TRUE(SvgDrawing(outcome.out) == drawn.mid(drawn.indexOf("\n<g fill=")));
    }
    // The energy view tells the energy the motion starts with: ½·m·v0² + D·x0⁴/4 = 1.125 + 2.56 J.
    const Outcome energy = Run(RunOptions + QStringList{"--view", "energy", "--svg", "-"});
    EXPECT_THAT(energy.out.toStdString(), HasSubstr("Starting energy 3.69 J."));
}

// The option reaches the drawing: each other view is another picture, in the SVG and in the PNG.
TEST_F(CommandLineViews, EveryOtherViewDrawsAnotherPictureThanTheElongation)
{
    const Outcome svg = Run(RunOptions + QStringList{"--svg", "-"});
    const Outcome png = Run(RunOptions + QStringList{"--png", "-"});
    ASSERT_EQ(svg.exitCode, 0);
    ASSERT_EQ(png.exitCode, 0);
    for (const ViewCase& c : Views) {
        if (c.view == GraphView::Elongation)
            continue;
        SCOPED_TRACE(c.name);
        const Outcome viewSvg = Run(RunOptions + QStringList{"--view", c.name, "--svg", "-"});
        const Outcome viewPng = Run(RunOptions + QStringList{"--view", c.name, "--png", "-"});
        EXPECT_FALSE(SvgDrawing(viewSvg.out) == SvgDrawing(svg.out));
        EXPECT_FALSE(Png(viewPng.out) == Png(png.out));
    }
}

TEST_F(CommandLineViews, TheElongationViewIsThePictureWithoutTheOptionByteForByte)
{
    for (const char* output : {"--svg", "--png"}) {
        SCOPED_TRACE(output);
        const Outcome plain = Run(RunOptions + QStringList{output, "-"});
        const Outcome chosen = Run(RunOptions + QStringList{output, "-", "--view", "elongation"});
        ASSERT_EQ(plain.exitCode, 0);
        EXPECT_GT(plain.out.size(), 1000);
        EXPECT_EQ(chosen.out, plain.out);
    }
}

TEST_F(CommandLineViews, ComparedRunsAreDrawnInEveryViewButTheEnergy)
{
    const QStringList compared = {"--defaults", "--friction-constant", "0.1", "--friction-constant", "0.3"};
    for (const ViewCase& c : Views) {
        SCOPED_TRACE(c.name);
        const QString svg = folder.filePath(QStringLiteral("compared-%1.svg").arg(QLatin1String(c.name)));
        const Outcome outcome = Run(compared + QStringList{"--view", c.name, "--png", "-", "--svg", svg});
        if (c.view == GraphView::Energy) {
            EXPECT_EQ(outcome.exitCode, 2);
            EXPECT_EQ(outcome.err, "pendrava: --view energy draws the current run alone; it cannot compare the runs "
                                   "of --friction-constant given several times\n");
            EXPECT_EQ(outcome.out, "");
            EXPECT_FALSE(QFile::exists(svg));
            continue;
        }
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        const std::vector<ComparedRun> runs = RunsInProcess({"0.1", "0.3"});
        EXPECT_TRUE(Png(outcome.out) == Drawn(c.view, DesignSize, 1, std::span(runs.data(), 1)));
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray picture = file.readAll();
        EXPECT_TRUE(IsWellFormedSvg(picture));
        EXPECT_THAT(picture.toStdString(), HasSubstr("k = 0.10 N\xC2\xB7s/m")); // the legend
    }
    // Whichever option varies.
    const Outcome spring = Run({"--defaults", "--spring", "d-x", "--spring", "d-x3", "--view", "energy", "--png", "-"});
    EXPECT_EQ(spring.exitCode, 2);
    EXPECT_THAT(spring.err.toStdString(), HasSubstr("it cannot compare the runs of --spring given several times"));
}

TEST_F(CommandLineViews, TheMotionColumnsAreTheIntegratorsVelocityAndTheEnergies)
{
    const Outcome outcome = Run(RunOptions + QStringList{"--csv", "-", "--csv-motion"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");
    CalculateRunInProcess();
    const TOscillatorParameters& P = OscillatorParameters;

    const QList<QByteArray> lines = CsvLines(outcome.out);
    ASSERT_EQ(lines.size(), Solution.StepCount + 2);
    EXPECT_EQ(lines[0], "t,x,v,E_kin,E_spring,E_friction,E_total");
    double frictionBefore = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split(',');
        ASSERT_EQ(cells.size(), 7) << i;
        const std::size_t sample = static_cast<std::size_t>(i - 1);
        ASSERT_EQ(ReadDouble(cells[0]), static_cast<double>(sample) * P.dt) << i;
        ASSERT_EQ(Bits(ReadDouble(cells[1])), Bits(Solution.x[sample])) << i;
        const double v = ReadDouble(cells[2]);
        ASSERT_EQ(Bits(v), Bits(SolutionVelocity[sample])) << i;
        const double kinetic = ReadDouble(cells[3]), spring = ReadDouble(cells[4]);
        const double friction = ReadDouble(cells[5]), total = ReadDouble(cells[6]);
        ASSERT_DOUBLE_EQ(kinetic, 0.5 * P.m * v * v) << i;
        ASSERT_DOUBLE_EQ(spring, 25 * std::pow(Solution.x[sample], 4) / 4) << i; // F = D·x³
        ASSERT_DOUBLE_EQ(kinetic + spring + friction, total) << i;
        // Friction k·v² only ever takes energy, bar the rounding of a step where v turns.
        ASSERT_GE(friction, frictionBefore - 1e-12) << i;
        frictionBefore = friction;
    }
    // The total starts at the energy the motion is given: ½·m·v0² and the spring's D·x0⁴/4.
    const QList<QByteArray> first = lines[1].split(',');
    EXPECT_DOUBLE_EQ(ReadDouble(first[6]), 0.5 * P.m * 1.5 * 1.5 + SpringEnergy(3, 25, 0.8));
    EXPECT_EQ(ReadDouble(first[5]), 0);
    EXPECT_GT(frictionBefore, 0.5 * ReadDouble(first[6])); // by 12.5 s friction has taken most of it
}

TEST_F(CommandLineViews, ComparedRunsEachGetTheirMotionColumns)
{
    const Outcome outcome = Run({"--defaults", "--friction-constant", "0.1", "--friction-constant", "0.3", "--csv", "-",
                                 "--csv-motion"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const std::vector<ComparedRun> runs = RunsInProcess({"0.1", "0.3"});
    const QList<QByteArray> lines = CsvLines(outcome.out);
    ASSERT_EQ(lines.size(), 1001 + 1);
    QByteArray header = "t";
    for (const char* run : {"k = 0.10 N\xC2\xB7s/m", "k = 0.30 N\xC2\xB7s/m"}) {
        header += QByteArray(",") + run;
        for (const char* column : {"v", "E_kin", "E_spring", "E_friction", "E_total"})
            header += QByteArray(",") + column + " (" + run + ")";
    }
    EXPECT_EQ(lines[0], header);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split(',');
        ASSERT_EQ(cells.size(), 1 + 2 * 6) << i;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const qsizetype at = 1 + 6 * static_cast<qsizetype>(r);
            const std::size_t sample = static_cast<std::size_t>(i - 1);
            ASSERT_EQ(Bits(ReadDouble(cells[at])), Bits(runs[r].samples[sample])) << i;
            ASSERT_EQ(Bits(ReadDouble(cells[at + 1])), Bits(runs[r].velocities[sample])) << i;
            ASSERT_DOUBLE_EQ(ReadDouble(cells[at + 2]) + ReadDouble(cells[at + 3]) + ReadDouble(cells[at + 4]),
                             ReadDouble(cells[at + 5]))
                << i;
        }
    }
    // Both start at rest at 1 m: D·x0²/2 = 5 J.
    EXPECT_EQ(lines[1], "0,1,0,0,5,0,5,1,0,0,5,0,5");

    // Different time steps: a t column for each run, the shorter run's cells empty after its end,
    // and a heading with a comma quoted.
    const Outcome steps = Run({"--defaults", "--tmax", "0.04", "--dt", "0.01", "--dt", "0.02", "--csv", "-",
                               "--csv-motion"});
    ASSERT_EQ(steps.exitCode, 0) << steps.err.toStdString();
    const QList<QByteArray> stepLines = CsvLines(steps.out);
    ASSERT_EQ(stepLines.size(), 1 + 5);
    EXPECT_EQ(stepLines[0],
              "t,dt = 0.01 s,v (dt = 0.01 s),E_kin (dt = 0.01 s),E_spring (dt = 0.01 s),"
              "E_friction (dt = 0.01 s),E_total (dt = 0.01 s),t,dt = 0.02 s,v (dt = 0.02 s),"
              "E_kin (dt = 0.02 s),E_spring (dt = 0.02 s),E_friction (dt = 0.02 s),E_total (dt = 0.02 s)");
    EXPECT_TRUE(stepLines[5].startsWith("0.04,")) << stepLines[5].toStdString();
    EXPECT_TRUE(stepLines[5].endsWith(",,,,,,,")) << stepLines[5].toStdString();
    EXPECT_EQ(stepLines[5].split(',').size(), 14);
    const Outcome laws = Run({"--defaults", "--friction", "mu-m-g", "--friction", "k-v", "--csv", "-", "--csv-motion"});
    ASSERT_EQ(laws.exitCode, 0) << laws.err.toStdString();
    EXPECT_THAT(laws.out.left(laws.out.indexOf('\n')).toStdString(),
                HasSubstr(",\"v (F = \xC2\xB5\xC2\xB7m\xC2\xB7g, \xC2\xB5 = 0.10)\","));
}

TEST_F(CommandLineViews, ARunThatEndedEarlyEndsItsMotionColumnsWithItsLastSample)
{
    // A friction that pushes drives the velocity past the range of numbers in the first step.
    const QStringList failing = {"--defaults", "--v0", "1.79e308", "--friction-constant", "-1", "--csv", "-"};
    const Outcome plain = Run(failing);
    const Outcome motion = Run(failing + QStringList{"--csv-motion"});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(motion.exitCode, 1);
    const QList<QByteArray> plainLines = CsvLines(plain.out);
    const QList<QByteArray> motionLines = CsvLines(motion.out);
    ASSERT_LT(plainLines.size(), 1002);
    ASSERT_EQ(motionLines.size(), plainLines.size());
    for (qsizetype i = 1; i < motionLines.size(); ++i) {
        ASSERT_TRUE(motionLines[i].startsWith(plainLines[i] + ',')) << i;
        ASSERT_EQ(motionLines[i].split(',').size(), 7) << i;
    }

    // Compared with a run that goes through: its cells go on, the failed run's stay empty.
    const Outcome compared = Run({"--defaults", "--spring", "d-x3", "--x0", "1", "--x0", "1e300", "--tmax", "0.03",
                                  "--csv", "-", "--csv-motion"});
    EXPECT_EQ(compared.exitCode, 1);
    const QList<QByteArray> rows = CsvLines(compared.out);
    ASSERT_EQ(rows.size(), 5) << compared.out.toStdString();
    EXPECT_TRUE(rows[1].startsWith("0,1,0,0,2.5,0,2.5,1e+300,0,0,")) << rows[1].toStdString();
    for (qsizetype i = 2; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].endsWith(",,,,,,")) << rows[i].toStdString();
        EXPECT_EQ(rows[i].split(',').size(), 13);
    }
}

TEST_F(CommandLineViews, BadViewAndMotionOptionsAreUsageErrors)
{
    const QString never = folder.filePath("never");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--view", "foo", "--svg", never},
         "pendrava: --view: \"foo\" is not one of elongation, velocity, phase, energy\n"},
        {{"--view", "Velocity", "--png", never},
         "pendrava: --view: \"Velocity\" is not one of elongation, velocity, phase, energy\n"},
        {{"--view", "", "--png", never}, "pendrava: --view: \"\" is not one of elongation, velocity, phase, energy\n"},
        {{"--png", never, "--view"}, "pendrava: Missing value after '--view'. (see --help)\n"},
        {{"--view", "phase", "--view", "energy", "--svg", never},
         "pendrava: --view is given more than once; the pictures show one view\n"},
        {{"--view", "energy", "--csv", never}, "pendrava: --view: no picture to draw it in; give --svg or --png\n"},
        {{"--csv-motion", "--svg", never}, "pendrava: --csv-motion: no samples to add the columns to; give --csv\n"},
        {{"--view", "energy", "--x0", "1", "--x0", "2", "--svg", never},
         "pendrava: --view energy draws the current run alone; it cannot compare the runs of --x0 given several "
         "times\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(QStringList{"--defaults"} + c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(QFile::exists(never));
    }
}

TEST_F(CommandLineViews, TheHelpListsTheViewsAndTheMotionColumns)
{
    const Outcome help = Run({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string text = help.out.simplified().toStdString();
    EXPECT_THAT(text, HasSubstr("--view <view>"));
    EXPECT_THAT(text, HasSubstr("--csv-motion"));
    for (const ViewCase& c : Views)
        EXPECT_THAT(text, HasSubstr(c.name));
    for (const char* column : MotionHeadings)
        EXPECT_THAT(text, HasSubstr(column));
}

} // namespace
} // namespace pendrava
