#include "graph/Comparison.h"

#include "platform/NumberFormat.h"
#include "simulation/ForceLaws.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <string_view>

namespace pendrava {

ComparedRun ComparedRunOf(const RunRecord& record, std::int32_t style)
{
    ComparedRun run;
    run.parameters = record.parameters;
    run.stepCount = record.stepCount;
    // The renderer plots samples 0..N and reads at least sample 0: the record holds x[0..max(N, 0)].
    run.samples.assign(record.samples.begin(), record.samples.end());
    if (record.velocities.size() == record.samples.size()) {
        run.velocities.assign(record.velocities.begin(), record.velocities.end());
        for (const double v : run.velocities)
            run.vMax = std::max(run.vMax, std::fabs(v));
    }
    run.lastComputed = std::clamp(record.lastComputed, 0, static_cast<std::int32_t>(run.samples.size()) - 1);
    run.xMax = record.xMax;
    run.style = style;
    run.outline = OutlineIndices(run.samples);
    if (!run.velocities.empty())
        run.velocityOutline = OutlineIndices(run.velocities);
    return run;
}

ComparedRun RecordCurrentRun(std::int32_t style)
{
    // What a kept run takes of the record; nothing of it is measured.
    RunRecord current;
    current.parameters = OscillatorParameters;
    current.stepCount = Solution.StepCount;
    current.samples =
        std::span<const double>(Solution.x, static_cast<std::size_t>(std::clamp(Solution.StepCount, 0, MaxSteps)) + 1);
    current.velocities = CurrentVelocities();
    current.lastComputed = LastComputedSample();
    current.xMax = Solution.xMax;
    return ComparedRunOf(current, style);
}

std::vector<std::int32_t> OutlineIndices(std::span<const double> samples)
{
    std::vector<std::int32_t> indices(samples.size());
    std::iota(indices.begin(), indices.end(), 0);
    if (samples.size() <= 2 || !std::all_of(samples.begin(), samples.end(), [](double s) { return std::isfinite(s); }))
        return indices;

    // Each sample as the point (index, share of the largest elongation times the number of steps): the
    // two ranges measured alike, so that one distance bounds the error along each axis of any plot.
    const double n = static_cast<double>(samples.size() - 1);
    double largest = 0;
    for (double sample : samples)
        largest = std::max(largest, std::fabs(sample));

    // Simplified a stretch of Stretch steps at a time: the simplification's time grows with the square
    // of its length where the curve has no smooth part (a run that zig-zags at every step), and the
    // stretches' ends cost a few hundred points of a smooth curve's thousands.
    namespace bg = boost::geometry;
    using Point = bg::model::d2::point_xy<double>;
    constexpr std::size_t Stretch = 256;
    bg::model::linestring<Point> line, simplified;
    line.reserve(Stretch + 1);
    indices.clear();
    indices.push_back(0);
    for (std::size_t start = 0; start + 1 < samples.size(); start += Stretch) {
        const std::size_t end = std::min(start + Stretch, samples.size() - 1);
        line.clear();
        for (std::size_t i = start; i <= end; ++i)
            line.emplace_back(static_cast<double>(i), largest > 0 ? samples[i] / largest * n : 0.0);
        simplified.clear();
        bg::simplify(line, simplified, OutlineTolerance * n);
        if (simplified.size() < 2) {
            indices.push_back(static_cast<std::int32_t>(end));
            continue;
        }
        // The index is the point's first coordinate, a whole number held exactly; each stretch's
        // first point is the last one's end.
        for (auto point = simplified.begin() + 1; point != simplified.end(); ++point)
            indices.push_back(static_cast<std::int32_t>(point->x()));
    }
    return indices;
}

namespace {

// Okabe and Ito's colours, told apart with every kind of colour vision; their lightness runs from
// dark blue to light orange, and each has its own dash.
const std::array<CurveStyle, MaxKeptRuns> Styles = {{
    {{0, 114, 178}, {12, 4}},            // blue, long dashes
    {{213, 94, 0}, {5, 4}},              // vermilion, short dashes
    {{0, 158, 115}, {12, 3, 3, 3}},      // bluish green, dash and dot
    {{204, 121, 167}, {2, 3}},           // reddish purple, dots
    {{230, 159, 0}, {8, 3, 2, 3, 2, 3}}, // orange, dash and two dots
}};

// A parameter as the fields show it, or with as many digits as tell it apart where "0.00" would
// round it.
std::string Number(double value, char separator)
{
    const std::string shown = ParameterText(value, separator);
    try {
        if (StrToFloat(shown, separator) == value)
            return shown;
    } catch (const ConversionError&) {
    }
    return FloatToStr(value, separator);
}

bool DryFriction(const TOscillatorParameters& p) { return p.FrictionPower == 0; }
double FrictionConstant(const TOscillatorParameters& p) { return DryFriction(p) ? p.mue : p.k; }

struct Field {
    // Whether two runs differ in it.
    std::function<bool(const TOscillatorParameters&, const TOscillatorParameters&)> differs;
    std::function<std::string(const TOscillatorParameters&, char)> text;
};

// The canvas takes Latin-1; the laws' texts are UTF-8 of characters that Latin-1 holds (µ, ·, ², ³).
std::string Latin1(std::string_view utf8)
{
    std::string text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size())
            text += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        else
            text += static_cast<char>(byte);
    }
    return text;
}

std::string Law(const ForceLaw* law) { return law ? Latin1(law->formula) : "F = ?"; }

// The constant's unit after a blank, as its law names it; a code without a law keeps the first law's.
std::string Unit(const ForceLaw* law, const ForceLaw& fallback)
{
    const std::string unit = Latin1((law ? *law : fallback).unit);
    return unit.empty() ? unit : " " + unit;
}

template <double TOscillatorParameters::*member>
Field Plain(const char* symbol, const char* unit)
{
    return {[](const TOscillatorParameters& a, const TOscillatorParameters& b) { return a.*member != b.*member; },
            [symbol, unit](const TOscillatorParameters& p, char separator) {
                return std::string(symbol) + " = " + Number(p.*member, separator) + unit;
            }};
}

// In the order of the window's fields; the laws before the constants they give a unit.
const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        Plain<&TOscillatorParameters::m>("m", " kg"),
        {[](const auto& a, const auto& b) { return a.FrictionPower != b.FrictionPower; },
         [](const TOscillatorParameters& p, char) { return Law(FrictionLawOf(p.FrictionPower)); }},
        {[](const auto& a, const auto& b) {
             return DryFriction(a) != DryFriction(b) || FrictionConstant(a) != FrictionConstant(b);
         },
         [](const TOscillatorParameters& p, char separator) {
             const ForceLaw* law = FrictionLawOf(p.FrictionPower);
             const ForceLaw& constant = DryFriction(p) ? FrictionLaws[0] : FrictionLaws[1];
             return Latin1(constant.symbol) + " = " + Number(FrictionConstant(p), separator) + Unit(law, constant);
         }},
        {[](const auto& a, const auto& b) { return a.ElongationPower != b.ElongationPower; },
         [](const TOscillatorParameters& p, char) { return Law(SpringLawOf(p.ElongationPower)); }},
        {[](const auto& a, const auto& b) { return a.D != b.D; },
         [](const TOscillatorParameters& p, char separator) {
             return "D = " + Number(p.D, separator) + Unit(SpringLawOf(p.ElongationPower), SpringLaws[0]);
         }},
        Plain<&TOscillatorParameters::tMax>("tMax", " s"),
        Plain<&TOscillatorParameters::dt>("dt", " s"),
        Plain<&TOscillatorParameters::x0>("x0", " m"),
        Plain<&TOscillatorParameters::v0>("v0", " m/s"),
    };
    return fields;
}

constexpr std::size_t FrictionConstantField = 2;

} // namespace

const CurveStyle& KeptCurveStyle(std::int32_t style)
{
    const auto count = static_cast<std::int32_t>(Styles.size());
    return Styles[static_cast<std::size_t>(((style % count) + count) % count)];
}

bool SameRun(const TOscillatorParameters& a, const TOscillatorParameters& b)
{
    return std::none_of(Fields().begin(), Fields().end(), [&](const Field& field) { return field.differs(a, b); });
}

std::vector<std::string> LegendLabels(std::span<const TOscillatorParameters* const> runs, char decimalSeparator)
{
    const std::vector<Field>& fields = Fields();
    std::vector<bool> shown(fields.size(), false);
    for (std::size_t f = 0; f < fields.size(); ++f)
        for (std::size_t i = 1; i < runs.size() && !shown[f]; ++i)
            shown[f] = fields[f].differs(*runs[0], *runs[i]);
    if (std::find(shown.begin(), shown.end(), true) == shown.end())
        shown[FrictionConstantField] = true;

    std::vector<std::string> labels;
    labels.reserve(runs.size());
    for (const TOscillatorParameters* run : runs) {
        std::string label;
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (shown[f])
                label += (label.empty() ? "" : ", ") + fields[f].text(*run, decimalSeparator);
        labels.push_back(std::move(label));
    }
    return labels;
}

} // namespace pendrava
