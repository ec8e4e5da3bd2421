#include "app/CommandLine.h"

#include "app/ComparisonOutputs.h"
#include "app/LocaleGate.h"
#include "settings/Settings.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/Views.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/GraphWords.h"
#include "graph/qt/PainterCanvas.h"
#include "graph/qt/SvgExport.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "platform/qt/SystemLocale.h"
#include "simulation/AccuracyEstimate.h"
#include "simulation/ForceLaws.h"
#include "simulation/Intake.h"
#include "simulation/Motion.h"
#include "simulation/Oscillator.h"
#include "simulation/RunMeasures.h"
#include "simulation/RunRecord.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PENDRAVA_VERSION
#define PENDRAVA_VERSION "0"
#endif

namespace pendrava {

namespace {

// A bad option or value: exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An output that cannot be written: exit code 1.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void PrintError(const std::string& message)
{
    const std::string line = "pendrava: " + message + "\n";
    std::fputs(line.c_str(), stderr);
}

std::string Text(const QString& text) { return text.toStdString(); }

std::string ShortestText(double value)
{
    std::array<char, 24> buffer;
    return std::string(buffer.data(), WriteShortest(buffer.data(), value));
}

// ---- parameters ----------------------------------------------------------------------------------

struct NumberOption {
    const char* name;
    double TOscillatorParameters::*parameter;
    const char* valueName;
    const char* description;
};

constexpr NumberOption NumberOptions[] = {
    {"mass", &TOscillatorParameters::m, "kg", "The mass m."},
    {"friction-constant", &TOscillatorParameters::k, "N*s/m", "The friction constant k (friction laws k-v and k-v2)."},
    {"dry-friction", &TOscillatorParameters::mue, "mu", "The coefficient of dry friction (friction law mu-m-g)."},
    {"spring-constant", &TOscillatorParameters::D, "N/m", "The spring constant D."},
    {"tmax", &TOscillatorParameters::tMax, "s", "The simulated time span."},
    {"dt", &TOscillatorParameters::dt, "s", "The time step."},
    {"x0", &TOscillatorParameters::x0, "m", "The elongation at t = 0."},
    {"v0", &TOscillatorParameters::v0, "m/s", "The velocity at t = 0."},
};

// The option that fills each field: the friction field is k's or mue's by the friction law.
struct FieldSource {
    ParameterField field;
    const char* option;
};

constexpr FieldSource FieldSources[] = {
    {ParameterField::Mass, "mass"}, {ParameterField::SpringConstant, "spring-constant"},
    {ParameterField::tMax, "tmax"}, {ParameterField::deltaT, "dt"},
    {ParameterField::x0, "x0"},     {ParameterField::v0, "v0"},
};

// A number as a script writes it (C locale: "1.5", "2E-3", "2e-3"), or else as the user's locale
// writes it ("1,5"); returned as the text the window's field would hold for it, in the locale's form,
// so that the intake reads exactly this value.
std::string FieldTextOfNumber(const std::string& option, const std::string& text)
{
    std::string cForm = text;
    std::replace(cForm.begin(), cForm.end(), 'e', 'E');
    try {
        StrToFloat(cForm, '.');
        std::replace(cForm.begin(), cForm.end(), '.', DecimalSeparator);
        return cForm;
    } catch (const ConversionError&) {
    }
    try {
        StrToFloat(text, DecimalSeparator);
        return text;
    } catch (const ConversionError&) {
    }
    throw UsageError("--" + option + ": \"" + text + "\" is not a number");
}

// The seven fields of the window, held as texts; the intake reads them and rewrites those it repairs.
class CommandLineFields final : public ParameterFields {
public:
    std::array<std::string, 7> texts;
    std::vector<ParameterField> rewritten;

    std::string FieldText(ParameterField field) const override { return texts[Index(field)]; }
    void SetFieldText(ParameterField field, const std::string& text) override
    {
        texts[Index(field)] = text;
        rewritten.push_back(field);
    }
    static std::size_t Index(ParameterField field) { return static_cast<std::size_t>(field); }
};

// The intake reports a repair by rewriting the field; the command line says so on standard error.
// An overflow while integrating or drawing sounds the error sound; it is counted and reported by the
// step that caused it. The tone of a repair is not played.
class ReportingSoundSink final : public SoundSink {
public:
    ReportingSoundSink() : previous_(CurrentSoundSink()) { SetSoundSink(this); }
    ~ReportingSoundSink() override { SetSoundSink(previous_); }
    ReportingSoundSink(const ReportingSoundSink&) = delete;
    ReportingSoundSink& operator=(const ReportingSoundSink&) = delete;

    void Beep(unsigned, unsigned) override {}
    void MessageBeep(unsigned) override { ++errorSounds_; }
    // Whether an error sound came since the last call.
    bool TakeError() { return std::exchange(errorSounds_, 0) > 0; }

private:
    SoundSink* previous_;
    int errorSounds_ = 0;
};

// ---- outputs ---------------------------------------------------------------------------------

// Writes one output: the writer puts it on the device and tells whether every write went through.
using OutputWriter = std::function<bool(QIODevice&)>;

OutputWriter Bytes(const QByteArray& data)
{
    return [&data](QIODevice& device) { return device.write(data) == data.size(); };
}

// "-" is standard output. A device or a pipe (/dev/null, a named pipe) is written where it is: it
// cannot be replaced. A file is written whole or not at all: an existing one is replaced in one step,
// or left as it was.
void WriteOutput(const QString& path, const OutputWriter& write)
{
    if (path == QStringLiteral("-")) {
        QFile output;
        if (!output.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) || !write(output) ||
            !output.flush())
            throw WriteError("cannot write to standard output");
        return;
    }
    const auto failed = [&path](const QString& reason) {
        return WriteError("cannot write " + Text(path) + ": " + Text(reason));
    };
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // Opened without waiting, so that a pipe nobody reads is an error instead of a hang.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw failed(errno == ENXIO ? QStringLiteral("nothing reads from it")
                                        : QString::fromLocal8Bit(std::strerror(errno)));
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        QFile device;
        if (!device.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw failed(device.errorString());
        }
        if (!write(device) || !device.flush())
            throw failed(device.errorString());
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    if (!write(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw failed(reason);
    }
    if (!file.commit())
        throw failed(file.errorString());
}

void WriteToStandardOutput(const QByteArray& data) { WriteOutput(QStringLiteral("-"), Bytes(data)); }

// The run's computed samples, t = i·dt and x[i], one line each, after the header "t,x"; RFC 4180 line
// ends. With the motion, each line goes on with the integrator's velocity and the four energies
// (header "t,x,v,E_kin,E_spring,E_friction,E_total"). A run that ended early ends with its last
// computed sample: the zeros the window keeps behind it are no motion. Written in pieces: a run of
// 200 000 steps makes some 6 MB, some 20 MB with the motion.
bool WriteCsv(QIODevice& device, const RunRecord& run, bool motion)
{
    const std::int32_t steps = run.ComputedSteps();
    const std::span<const double> velocities = run.velocities.first(std::min(run.velocities.size(),
                                                                             static_cast<std::size_t>(steps) + 1));
    const EnergySeries energy = motion ? ComputeEnergy(run.parameters, run.samples, velocities, steps) : EnergySeries{};
    std::string header = "t,x";
    if (motion)
        for (const char* heading : MotionHeadings)
            header += std::string(",") + heading;
    header += "\r\n";
    std::array<char, 1 << 16> buffer;
    char* end = std::copy(header.begin(), header.end(), buffer.data());
    const auto flush = [&] {
        const qint64 size = end - buffer.data();
        end = buffer.data();
        return device.write(buffer.data(), size) == size;
    };
    for (std::int32_t i = 0; i <= steps; ++i) {
        if (buffer.data() + buffer.size() - end < 7 * 25 + 4 && !flush())
            return false;
        end = WriteShortest(end, static_cast<double>(i) * run.parameters.dt);
        *end++ = ',';
        end = WriteShortest(end, run.samples[static_cast<std::size_t>(i)]);
        if (motion)
            end = WriteMotionCells(end, velocities, energy, static_cast<std::size_t>(i));
        *end++ = '\r';
        *end++ = '\n';
    }
    return flush();
}

// The estimate's lines of the summary: the deviation in metres, the largest good step in seconds,
// and a warning where the curve is far off or cut off by the clamp.
std::string AccuracyLines(const AccuracyEstimate& estimate)
{
    if (!estimate.Available && !estimate.Clamped)
        return "error estimate: not available\nlargest good dt: not available\n";
    std::string lines = "error estimate: " + (estimate.Available ? ShortestText(estimate.Deviation) : "not available") +
                        "\n";
    if (estimate.Clamped)
        lines += "largest good dt: none, the motion goes beyond the scheme's limit of 1000 m or m/s\n";
    else if (estimate.LargestGoodStep)
        lines += "largest good dt: " + ShortestText(*estimate.LargestGoodStep) + "\n";
    else
        lines += "largest good dt: none, the span needs more than 200000 steps\n";
    if (estimate.Clamped)
        lines += "warning: the motion goes beyond 1000 m or 1000 m/s, where the scheme holds x and v; "
                 "the curve is cut off there and no time step brings it closer\n";
    else if (estimate.Unstable)
        lines += "warning: the run is numerically unstable; its swings are the scheme's, not the motion's\n";
    else if (estimate.NeedsWarning())
        lines += "warning: the samples deviate from the motion by " +
                 FormatFloat("0.0", estimate.RelativeDeviation * 100, '.') + " % of the largest elongation\n";
    return lines;
}

// The summary of a run whose record carries its estimate.
QByteArray SummaryOf(const RunRecord& run)
{
    const std::int32_t steps = run.ComputedSteps();
    const OscillationMeasures& measures = run.measures;
    std::string summary = "steps: " + std::to_string(steps) + "\n";
    if (run.EndedEarly())
        summary += "ended early at t: " + ShortestText(static_cast<double>(steps) * run.parameters.dt) +
                   " (a value left the range of numbers)\n";
    summary += "largest elongation: " + ShortestText(run.xMax) + "\n";
    summary += "zero crossings: " + std::to_string(measures.ZeroCrossings) + "\n";
    // A curve that is the scheme's and not the motion's has no period or decrement worth telling.
    const AccuracyEstimate& estimate = run.accuracy.value();
    if (measures.Period && !estimate.NeedsWarning())
        summary += "period: " + ShortestText(*measures.Period) + "\n";
    if (measures.LogarithmicDecrement && !estimate.NeedsWarning())
        summary += "logarithmic decrement: " + ShortestText(*measures.LogarithmicDecrement) + "\n";
    summary += AccuracyLines(estimate);
    return QByteArray::fromStdString(summary);
}

// ---- the command ---------------------------------------------------------------------------------

constexpr int MaxScale = 100;
constexpr int MaxImageSide = 16384;

struct Request {
    int width = DesignGraphImageWidth;
    int height = DesignGraphImageHeight;
    std::optional<int> scale;
    QString svg, png, csv;
    bool summary = false;
    GraphView view = GraphView::Elongation; // of both pictures
    bool csvMotion = false;                 // the velocity and energy columns beside t and x
};

// The views' names on the command line, in the order of GraphView.
constexpr std::array<const char*, GraphViewCount> ViewNames = {"elongation", "velocity", "phase", "energy"};

// The SVG's title and description, in English: the view named and described as the window names
// and describes the graph to a listener.
SvgCaption CaptionOf(GraphView view, const RunRecord& run)
{
    return {GraphName(0, view), ViewDescription(0, view, run, '.')};
}

// Whether two output paths name one file: the same path, or the same file or folder entry reached by
// other names. Standard output ("-") is told apart elsewhere; a device such as /dev/null takes any
// number of outputs.
bool SameOutputFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty() || first == QStringLiteral("-") || second == QStringLiteral("-"))
        return false;
    struct stat a {};
    struct stat b {};
    const bool firstExists = ::stat(QFile::encodeName(first).constData(), &a) == 0;
    const bool secondExists = ::stat(QFile::encodeName(second).constData(), &b) == 0;
    if (firstExists && secondExists)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && !S_ISCHR(a.st_mode);
    if (firstExists != secondExists)
        return false;
    // Neither exists yet: the same name in the same folder.
    const QFileInfo x(first), y(second);
    return x.fileName() == y.fileName() && ::stat(QFile::encodeName(x.absolutePath()).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(y.absolutePath()).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

int WholeNumber(const QString& option, const QString& text, int least, int most, const char* what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < least || value > most)
        throw UsageError("--" + Text(option) + ": \"" + Text(text) + "\" is not " + what + " from " +
                         std::to_string(least) + " to " + std::to_string(most));
    return value;
}

// One option given several times, to compare runs: its name and the value of one run.
struct Variation {
    QString option;
    QString value;
};

// The value of an option for this run: the variation's where it names the option, else the last given.
QString OptionValue(const QCommandLineParser& parser, const QString& option, const Variation* variation)
{
    return variation && variation->option == option ? variation->value : parser.value(option);
}

int LawCode(const QCommandLineParser& parser, const QString& option, const std::array<ForceLaw, 3>& laws,
            const Variation* variation)
{
    const QString value = OptionValue(parser, option, variation);
    for (const ForceLaw& law : laws)
        if (value == QLatin1String(law.commandLineName))
            return law.code;
    throw UsageError("--" + Text(option) + ": \"" + Text(value) + "\" is not one of " + laws[0].commandLineName + ", " +
                     laws[1].commandLineName + ", " + laws[2].commandLineName);
}

// "the friction law: mu-m-g (F = mu*m*g), k-v (F = k*v) or k-v2 (F = k*v^2)."
QString LawOptionDescription(const char* what, const std::array<ForceLaw, 3>& laws)
{
    QString text = QStringLiteral("The %1 law: ").arg(QLatin1String(what));
    for (std::size_t i = 0; i < laws.size(); ++i)
        text += QStringLiteral("%1%2 (%3)")
                    .arg(i == 0                 ? QString()
                         : i + 1 == laws.size() ? QStringLiteral(" or ")
                                                : QStringLiteral(", "),
                         QLatin1String(laws[i].commandLineName), QLatin1String(laws[i].asciiFormula));
    return text + QLatin1Char('.');
}

void AddOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Simulates a mass on a spring slowed by friction and plots its elongation over time.\n"
                       "Without options Pendrava opens its window. With options it computes one run without a window,\n"
                       "writes what is asked and ends. Parameters not given are those the window would start with\n"
                       "(from the settings file, which is only read), or the defaults with --defaults. Numbers are\n"
                       "written as in C (1.5, 2E-3) or in the user's locale. FILE - is standard output.\n"
                       "One parameter or law option may be given up to six times to compare runs: one run for each\n"
                       "value, all in one graph, the last value's as the current curve (black) over the others."));
    // Qt's own options never reach the application object here, so there is no --help-all for them.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")});
    parser.addVersionOption();
    for (const NumberOption& option : NumberOptions)
        parser.addOption({QString::fromLatin1(option.name), QString::fromLatin1(option.description),
                          QString::fromLatin1(option.valueName)});
    parser.addOption({QStringLiteral("friction"), LawOptionDescription("friction", FrictionLaws),
                      QStringLiteral("law")});
    parser.addOption({QStringLiteral("spring"), LawOptionDescription("spring", SpringLaws), QStringLiteral("law")});
    parser.addOption({QStringLiteral("defaults"),
                      QStringLiteral("Start from the default parameters instead of the settings file.")});
    parser.addOption(
        {QStringLiteral("svg"),
         QStringLiteral("The graph as a vector picture, as the clipboard has it: the graph's size at 96 dpi, "
                        "given in points, drawn ten times finer than the screen."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("png"), QStringLiteral("The graph as a bitmap, as the screen shows it (scale 1)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("csv"),
                      QStringLiteral("The samples: a header t,x, then one line t,x for each sample."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("csv-motion"),
         QStringLiteral("Adds the motion to each line of --csv: the integrator's velocity v and the energies "
                        "E_kin, E_spring, E_friction (the work friction has done so far) and E_total, in J; "
                        "compared runs get these columns each.")});
    parser.addOption(
        {QStringLiteral("view"),
         QStringLiteral("What --svg and --png draw: elongation x(t) (the default), velocity v(t), phase (the "
                        "phase portrait v(x)) or energy E(t) (the current run alone: no runs compared)."),
         QStringLiteral("view")});
    parser.addOption(
        {QStringLiteral("summary"),
         QStringLiteral("Writes the step count, the largest elongation and, with at least three zero crossings, "
                        "the period and the logarithmic decrement, then the error estimate and the largest good "
                        "time step, to standard output.")});
    parser.addOption(
        {QStringLiteral("size"),
         QStringLiteral("The graph's size in screen pixels (default: %1x%2, as in a window of the design size).")
             .arg(DesignGraphImageWidth)
             .arg(DesignGraphImageHeight),
         QStringLiteral("WxH")});
    parser.addOption(
        {QStringLiteral("scale"),
         QStringLiteral("Makes both pictures N times as large (1 to %1): the PNG has N times the graph's pixels "
                        "each way; the SVG measures N times the graph's size at 96 dpi and is drawn 10*N times "
                        "finer than the screen (default 1).")
             .arg(MaxScale),
         QStringLiteral("N")});
}

Request ReadRequest(const QCommandLineParser& parser)
{
    Request request;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument \"" + Text(parser.positionalArguments().first()) + "\"");
    if (parser.isSet(QStringLiteral("size"))) {
        const QString size = parser.value(QStringLiteral("size"));
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d{1,9})x(\\d{1,9})$")).match(size);
        request.width = match.hasMatch() ? match.captured(1).toInt() : 0;
        request.height = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (request.width < 1 || request.width > MaxImageSide || request.height < 1 || request.height > MaxImageSide)
            throw UsageError("--size: \"" + Text(size) +
                             "\" is not a width x height (such as 630x620) with each side from 1 to " +
                             std::to_string(MaxImageSide));
    }
    if (parser.isSet(QStringLiteral("scale")))
        request.scale = WholeNumber(QStringLiteral("scale"), parser.value(QStringLiteral("scale")), 1, MaxScale,
                                    "a whole number");
    // One output of a kind: of two, only the last would be written.
    for (const char* output : {"svg", "png", "csv", "summary"})
        if (parser.optionNames().count(QLatin1String(output)) > 1)
            throw UsageError(std::string("--") + output +
                             " is given more than once; each output can be asked for once");
    for (const char* output : {"svg", "png", "csv"})
        if (parser.isSet(QLatin1String(output)) && parser.value(QLatin1String(output)).isEmpty())
            throw UsageError(std::string("--") + output + ": an empty file name");
    request.svg = parser.value(QStringLiteral("svg"));
    request.png = parser.value(QStringLiteral("png"));
    request.csv = parser.value(QStringLiteral("csv"));
    request.summary = parser.isSet(QStringLiteral("summary"));
    if (parser.isSet(QStringLiteral("view"))) {
        if (parser.values(QStringLiteral("view")).size() > 1)
            throw UsageError("--view is given more than once; the pictures show one view");
        const QString name = parser.value(QStringLiteral("view"));
        const auto found = std::find_if(ViewNames.begin(), ViewNames.end(),
                                        [&name](const char* view) { return name == QLatin1String(view); });
        if (found == ViewNames.end())
            throw UsageError("--view: \"" + Text(name) + "\" is not one of elongation, velocity, phase, energy");
        request.view = static_cast<GraphView>(found - ViewNames.begin());
        if (request.svg.isEmpty() && request.png.isEmpty())
            throw UsageError("--view: no picture to draw it in; give --svg or --png");
    }
    request.csvMotion = parser.isSet(QStringLiteral("csv-motion"));
    if (request.csvMotion && request.csv.isEmpty())
        throw UsageError("--csv-motion: no samples to add the columns to; give --csv");
    if (request.svg.isEmpty() && request.png.isEmpty() && request.csv.isEmpty() && !request.summary)
        throw UsageError("nothing to write: give --svg, --png, --csv or --summary (see --help)");
    const int toStandardOutput = (request.svg == QStringLiteral("-")) + (request.png == QStringLiteral("-")) +
                                 (request.csv == QStringLiteral("-")) + request.summary;
    if (toStandardOutput > 1)
        throw UsageError("only one of --svg -, --png -, --csv - and --summary can write to standard output");
    // Two outputs into one file would leave only the last of them there.
    const std::pair<const char*, const QString*> outputs[] = {
        {"svg", &request.svg}, {"png", &request.png}, {"csv", &request.csv}};
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (SameOutputFile(*outputs[i].second, *outputs[j].second))
                throw UsageError(std::string("--") + outputs[i].first + " and --" + outputs[j].first +
                                 " name the same file " + Text(*outputs[j].second));
    const int scale = request.scale.value_or(1);
    if (!request.png.isEmpty() && (static_cast<long long>(request.width) * scale > MaxImageSide ||
                                   static_cast<long long>(request.height) * scale > MaxImageSide))
        throw UsageError("--png: a picture of " + std::to_string(static_cast<long long>(request.width) * scale) + "x" +
                         std::to_string(static_cast<long long>(request.height) * scale) +
                         " pixels is too large (at most " + std::to_string(MaxImageSide) + " on each side)");
    return request;
}

// The parameters the window would start with (or the defaults), the laws and the field texts of the
// command line, then the intake: its repairs each reported as one line. The record of the run.
RunRecord Calculate(const QCommandLineParser& parser, ReportingSoundSink& sound, const Variation* variation = nullptr)
{
    // Every value is checked before anything is read or computed.
    std::array<std::optional<std::string>, std::size(NumberOptions)> given;
    for (std::size_t i = 0; i < std::size(NumberOptions); ++i) {
        const QString name = QString::fromLatin1(NumberOptions[i].name);
        if (parser.isSet(name))
            given[i] = FieldTextOfNumber(NumberOptions[i].name, Text(OptionValue(parser, name, variation)));
    }
    std::optional<int> frictionPower, elongationPower;
    if (parser.isSet(QStringLiteral("friction")))
        frictionPower = LawCode(parser, QStringLiteral("friction"), FrictionLaws, variation);
    if (parser.isSet(QStringLiteral("spring")))
        elongationPower = LawCode(parser, QStringLiteral("spring"), SpringLaws, variation);

    if (parser.isSet(QStringLiteral("defaults"))) {
        SetDefaultParameters();
    } else {
        LocateSettingsFile();
        ReadSettings(); // only read: nothing on this path writes the settings file
    }
    TOscillatorParameters& P = OscillatorParameters;
    if (frictionPower)
        P.FrictionPower = *frictionPower;
    if (elongationPower)
        P.ElongationPower = *elongationPower;
    // Runs that differ only in a constant their law does not read would be one curve several times.
    const bool dryFriction = P.FrictionPower == 0;
    if (variation && ((variation->option == QStringLiteral("dry-friction") && !dryFriction) ||
                      (variation->option == QStringLiteral("friction-constant") && dryFriction)))
        throw UsageError("--" + Text(variation->option) + " is given several times, but the friction law " +
                         FrictionLaws[static_cast<std::size_t>(std::clamp(P.FrictionPower, 0, 2))].commandLineName +
                         " does not read it");

    const auto optionIndex = [](const char* name) {
        return static_cast<std::size_t>(std::find_if(std::begin(NumberOptions), std::end(NumberOptions),
                                                     [name](const NumberOption& o) {
                                                         return std::string_view(o.name) == name;
                                                     }) -
                                        std::begin(NumberOptions));
    };
    // The friction constant the law does not read keeps the given value for this run's parameters.
    const std::size_t frictionOption = optionIndex(P.FrictionPower == 0 ? "dry-friction" : "friction-constant");
    const std::size_t otherFrictionOption = optionIndex(P.FrictionPower == 0 ? "friction-constant" : "dry-friction");
    if (given[otherFrictionOption])
        P.*NumberOptions[otherFrictionOption].parameter = StrToFloat(*given[otherFrictionOption], DecimalSeparator);

    // A field not given shows its parameter as the window shows it at start.
    CommandLineFields fields;
    std::array<std::size_t, 7> fieldOption{};
    const auto fill = [&](ParameterField field, std::size_t option) {
        fieldOption[CommandLineFields::Index(field)] = option;
        fields.texts[CommandLineFields::Index(field)] =
            given[option] ? *given[option] : ParameterText(P.*NumberOptions[option].parameter, DecimalSeparator);
    };
    fill(ParameterField::FrictionConstant, frictionOption);
    for (const FieldSource& source : FieldSources)
        fill(source.field, optionIndex(source.option));
    const CommandLineFields typed = fields;

    try {
        CalculateSolution(fields);
    } catch (const StepQuotientOverflow&) {
        throw UsageError("tmax / dt lies beyond the range of numbers (tmax " + ShortestText(P.tMax) + ", dt " +
                         ShortestText(P.dt) + ")");
    }
    for (ParameterField field : fields.rewritten) {
        const std::size_t option = fieldOption[CommandLineFields::Index(field)];
        const double before = StrToFloat(typed.FieldText(field), DecimalSeparator);
        PrintError(std::string(NumberOptions[option].name) + " " + ShortestText(before) + " replaced by " +
                   ShortestText(P.*NumberOptions[option].parameter));
    }
    // The window draws an empty graph for these; a script wants to hear of them.
    if (!(P.dt > 0))
        throw UsageError("--dt: the time step " + ShortestText(P.dt) + " is not positive");
    if (!(P.tMax > 0))
        throw UsageError("--tmax: the time span " + ShortestText(P.tMax) + " is not positive");
    if (sound.TakeError())
        PrintError("a value left the range of numbers; the run ends where it happened");
    return RecordRun();
}

// At most this many runs compared in one graph: the current one and as many as the window keeps.
constexpr std::size_t MaxComparedRuns = MaxKeptRuns + 1;

// The values of the one parameter or law option given several times, one run each; none when every
// option is given at most once.
std::vector<Variation> RunVariations(const QCommandLineParser& parser)
{
    std::vector<QString> options;
    for (const NumberOption& option : NumberOptions)
        options.push_back(QString::fromLatin1(option.name));
    options.push_back(QStringLiteral("friction"));
    options.push_back(QStringLiteral("spring"));
    std::vector<Variation> variations;
    QString varied;
    for (const QString& option : options) {
        const QStringList values = parser.values(option);
        if (values.size() < 2)
            continue;
        if (!varied.isEmpty())
            throw UsageError("--" + Text(varied) + " and --" + Text(option) +
                             " are both given several times; only one option can vary between the runs");
        if (static_cast<std::size_t>(values.size()) > MaxComparedRuns)
            throw UsageError("--" + Text(option) + " is given " + std::to_string(values.size()) + " times; at most " +
                             std::to_string(MaxComparedRuns) + " runs can be compared");
        varied = option;
        for (const QString& value : values)
            variations.push_back({option, value});
    }
    return variations;
}

int Run(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-session" is one unknown option, not seven unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    if (!parser.parse(arguments))
        throw UsageError(Text(parser.errorText()) + " (see --help)");
    if (parser.isSet(QStringLiteral("help"))) {
        WriteToStandardOutput(parser.helpText().toUtf8());
        return ExitSuccess;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        WriteToStandardOutput(QByteArrayLiteral("pendrava " PENDRAVA_VERSION "\n"));
        return ExitSuccess;
    }
    const Request request = ReadRequest(parser);

    ReportingSoundSink sound;
    // One run, or one for each value of the option given several times: the last is the current run,
    // the others are drawn as the window draws kept curves.
    const std::vector<Variation> variations = RunVariations(parser);
    if (!variations.empty() && !ShowsKeptRuns(request.view))
        throw UsageError("--view " + std::string(ViewNames[static_cast<std::size_t>(request.view)]) +
                         " draws the current run alone; it cannot compare the runs of --" +
                         Text(variations.front().option) + " given several times");
    std::vector<ComparedRun> runs;
    std::vector<QByteArray> summaries;
    bool everyRunComplete = true;
    std::optional<RunRecord> last;
    for (std::size_t i = 0; i < std::max<std::size_t>(variations.size(), 1); ++i) {
        last = Calculate(parser, sound, variations.empty() ? nullptr : &variations[i]);
        everyRunComplete = everyRunComplete && !last->EndedEarly();
        // Recorded before drawing: the renderer takes an xMax of 0 as 1e-300.
        if (request.summary) {
            last->accuracy = EstimateAccuracy(last->parameters, last->stepCount);
            summaries.push_back(SummaryOf(*last));
        } else {
            summaries.push_back(QByteArray());
        }
        if (!variations.empty())
            runs.push_back(ComparedRunOf(*last, static_cast<std::int32_t>(i)));
    }
    const std::span<const ComparedRun> kept(runs.data(), runs.empty() ? 0 : runs.size() - 1);
    const std::vector<std::string> headings = RunHeadings(runs);
    const QByteArray summary = runs.empty() ? summaries.front() : JoinSummaries(headings, summaries);

    // The samples are written on a second thread while the pictures are drawn; neither changes them.
    std::future<void> csv;
    if (!request.csv.isEmpty())
        csv = std::async(std::launch::async, [&] {
            if (runs.empty())
                WriteOutput(request.csv, [&](QIODevice& device) { return WriteCsv(device, *last, request.csvMotion); });
            else
                WriteOutput(request.csv, [&](QIODevice& device) {
                    return WriteComparisonCsv(device, runs, headings, request.csvMotion);
                });
        });

    // The screen image's font, at the resolution the offscreen platform reports (96 dpi). The view's
    // words in English.
    BaseFontHeight = ScreenFontHeight();
    const GraphShown shown{request.view, ViewTexts{}};
    if (!request.svg.isEmpty()) {
        PlotGeometry = ComputePlotGeometry(request.width, request.height);
        // Ten times finer than the screen, and as large as the PNG at 96 dpi; named and described as
        // the window names the graph to a listener, in English as everything the command line writes,
        // so that a script's picture is the same on every machine.
        const QByteArray svg = RenderGraphSvg(10 * request.scale.value_or(1), 96, kept, CaptionOf(request.view, *last),
                                              shown);
        if (sound.TakeError())
            PrintError("a value left the range of numbers; the SVG picture ends where it happened");
        WriteOutput(request.svg, Bytes(svg));
    }
    if (!request.png.isEmpty()) {
        const int scale = request.scale.value_or(1);
        QImage bitmap = NewGraphBitmap(request.width, request.height, scale);
        if (bitmap.isNull())
            throw WriteError("no memory for a bitmap of " + std::to_string(request.width * scale) + "x" +
                             std::to_string(request.height * scale) + " pixels");
        {
            PainterCanvas canvas(bitmap);
            DrawView(canvas, scale, shown, kept);
        }
        if (sound.TakeError())
            PrintError("a value left the range of numbers; the PNG picture ends where it happened");
        WriteOutput(request.png, [&bitmap](QIODevice& device) { return QImageWriter(&device, "png").write(bitmap); });
    }
    if (csv.valid())
        csv.get();
    if (request.summary)
        WriteToStandardOutput(summary);
    // Every output is written, the pictures as the window draws such a run; a script still learns
    // that the run failed.
    return everyRunComplete ? ExitSuccess : ExitWriteFailed;
}

// Qt's own remarks (a missing runtime folder and the like) are no business of a script reading our
// standard error; its critical messages still go there.
void ForwardCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(Text(message));
}

} // namespace

bool OpensTheWindow(int argc, const char* const* argv)
{
    // The options QGuiApplication and QApplication take for themselves, with a value or alone.
    static const std::set<std::string_view> withValue = {
        "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",  "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle",       "-session",       "-display", "-geometry",
        "-style",       "-stylesheet",         "-name",          "-title"};
    static const std::set<std::string_view> alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (alone.count(argument) != 0 || argument.starts_with("-style=") || argument.starts_with("-stylesheet="))
            continue;
        if (withValue.count(argument) != 0 && i + 1 < argc) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

int RunCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // No display: the offscreen platform, whatever the environment says. Qt's own options (-platform
    // and the like) are not handed to the application object; here they are unknown options.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previousMessages = qInstallMessageHandler(ForwardCriticalQtMessages);
    int applicationArgc = 1;
    char* applicationArgv[] = {argv[0], nullptr};
    QGuiApplication application(applicationArgc, applicationArgv);
    QCoreApplication::setApplicationVersion(QStringLiteral(PENDRAVA_VERSION));

    // The locale gate's message goes to standard error; no box ever shows.
    const MessageBoxHandler previousBox = SetMessageBoxHandler([](const std::string& text, const std::string&,
                                                                  unsigned) {
        PrintError(text);
        return 0;
    });
    int exitCode = ExitSuccess;
    try {
        DecimalSeparator = SystemDecimalSeparator();
        if (LocaleGate())
            exitCode = ExitLocaleRefused;
    } catch (const std::exception& error) {
        // Not a refusal: a script must not take a failure to read the locale for one.
        PrintError(error.what());
        exitCode = ExitWriteFailed;
    }
    if (exitCode == ExitSuccess) {
        try {
            exitCode = Run(arguments);
        } catch (const UsageError& error) {
            PrintError(error.what());
            exitCode = ExitBadUsage;
        } catch (const WriteError& error) {
            PrintError(error.what());
            exitCode = ExitWriteFailed;
        } catch (const std::exception& error) {
            PrintError(error.what());
            exitCode = ExitWriteFailed;
        }
    }
    SetMessageBoxHandler(previousBox);
    qInstallMessageHandler(previousMessages);
    return exitCode;
}

} // namespace pendrava
