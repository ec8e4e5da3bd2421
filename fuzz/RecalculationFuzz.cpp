// The whole recalculation on arbitrary input: seven field texts and the two law codes through the
// intake and the integrator, then the graph drawn on a recording canvas of an arbitrary size.
// Input: 4 bytes friction law, 4 bytes spring law (little-endian 32-bit), 1 byte separator and scale,
// 2 + 2 bytes image width and height (modulo 4096), then the seven texts separated by "\n".
// Must hold for any input: only the step quotient's overflow leaves the intake, and then the solution
// is untouched; otherwise at most 200 000 steps, the first sample the initial elongation, every later
// computed sample finite and within +-1000, the rest of the buffer zero; drawing never throws and the
// curve has at most 16 001 points.
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "simulation/Intake.h"
#include "simulation/Oscillator.h"
#include "../tests/graph/RecordingCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace pendrava;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class Fields : public ParameterFields {
public:
    std::array<std::string, 7> texts;
    std::string FieldText(ParameterField field) const override { return texts[static_cast<std::size_t>(field)]; }
    void SetFieldText(ParameterField field, const std::string& text) override
    {
        texts[static_cast<std::size_t>(field)] = text;
    }
};

std::int32_t Int32(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<std::int32_t>(v);
}

std::unique_ptr<double[]> savedSamples(new double[MaxSteps + 1]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t header = 13;
    if (size < header)
        return 0;
    SetDefaultParameters();
    TOscillatorParameters& p = OscillatorParameters;
    p.FrictionPower = Int32(data);
    p.ElongationPower = Int32(data + 4);
    DecimalSeparator = data[8] & 1 ? ',' : '.';
    const double scale = data[8] & 2 ? 10.0 : 1.0;
    const std::int32_t width = (data[9] | data[10] << 8) & 0xFFF;
    const std::int32_t height = (data[11] | data[12] << 8) & 0xFFF;

    Fields fields;
    std::string_view rest(reinterpret_cast<const char*>(data + header), size - header);
    for (std::string& text : fields.texts) {
        const std::size_t end = rest.find('\n');
        text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }

    const std::int32_t oldCount = Solution.StepCount;
    const double oldMax = Solution.xMax;
    std::memcpy(savedSamples.get(), Solution.x, sizeof Solution.x);
    try {
        CalculateSolution(fields);
    } catch (const StepQuotientOverflow&) {
        // The one error the intake lets through: the previous run stays as it was.
        Check(Solution.StepCount == oldCount);
        Check(std::memcmp(savedSamples.get(), Solution.x, sizeof Solution.x) == 0);
        Check(Solution.xMax == oldMax || (oldMax == 1e-300 && Solution.xMax == 1e-300));
        Check(p.dt != 0 && p.m != 0);
        return 0;
    }

    // The repairs: no zero time step or mass, no more steps than the buffer holds.
    Check(p.dt != 0 && p.m != 0);
    const std::int32_t N = Solution.StepCount;
    Check(N <= MaxSteps);
    // The initial elongation is stored as read, unclamped; every computed sample is clamped.
    Check(std::isfinite(Solution.x[0]) && Solution.x[0] == p.x0);
    const std::int32_t last = std::max(N, 1);
    for (std::int32_t i = 1; i <= last; ++i)
        Check(std::isfinite(Solution.x[i]) && std::fabs(Solution.x[i]) <= 1000);
    for (std::int32_t i = last + 1; i < MaxSteps; ++i)
        Check(Solution.x[i] == 0);
    Check(std::isfinite(Solution.xMax) && Solution.xMax >= 0 &&
          Solution.xMax <= std::max(std::fabs(p.x0), 1000.0));
    Check(std::isfinite(Solution.v) && std::fabs(Solution.v) <= 1000 && std::isfinite(Solution.a));

    PlotGeometry = ComputePlotGeometry(width, height);
    RecordingCanvas canvas;
    DrawGraph(canvas, scale); // noexcept: anything thrown inside would end the process here
    Check(canvas.polylines.size() <= 1);
    for (const auto& line : canvas.polylines)
        Check(line.size() <= MaxCurvePoints);
    return 0;
}
