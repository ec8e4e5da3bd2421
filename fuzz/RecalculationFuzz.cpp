// The whole recalculation on arbitrary input: seven field texts and the two law codes through the
// intake and the integrator, then the graph drawn on a recording canvas of an arbitrary size.
// Input: 4 bytes friction law, 4 bytes spring law (little-endian 32-bit), 1 byte separator and scale,
// 2 + 2 bytes image width and height (modulo 4096), then the seven texts separated by "\n".
// Must hold for any input: only the step quotient's overflow leaves the intake, and then the solution
// is untouched; otherwise at most 200 000 steps, the first sample the initial elongation, every later
// computed sample finite and within +-1000, the rest of the buffer zero; drawing never throws. The
// screen drawing (scale 1) always runs: its curve has at most 16 001 points. Where the scale bit asks
// for the vector picture (scale 10), that is drawn too: the cap counts the screen's points, so its curve
// ends on the sample the screen's ends on (its last column, over ten, is the screen's last column) and
// keeps at most one point per sample, StepCount + 1, which may be more than the screen's cap.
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
#include <vector>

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
    const bool picture = data[8] & 2;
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
    Check(std::isfinite(Solution.xMax) && Solution.xMax >= 0 && Solution.xMax <= std::max(std::fabs(p.x0), 1000.0));
    // The running velocity is clamped at every step it completes; a run that overflows in its first
    // step keeps the initial velocity, which is never clamped.
    Check(std::isfinite(Solution.v) && (std::fabs(Solution.v) <= 1000 || Solution.v == p.v0) &&
          std::isfinite(Solution.a));

    PlotGeometry = ComputePlotGeometry(width, height);
    // DrawGraph is noexcept: anything thrown inside would end the process here.
    RecordingCanvas screen;
    DrawGraph(screen, 1.0);
    Check(screen.polylines.size() <= 1);
    for (const auto& line : screen.polylines)
        Check(!line.empty() && line.size() <= MaxCurvePoints);
    if (!picture)
        return 0;

    constexpr std::int32_t g = 10;
    RecordingCanvas vector;
    DrawGraph(vector, g);
    // Every number of the picture is the screen's times ten, so where the screen's drawing fails (an
    // overflow ends it before the curve), so does the picture's; the picture may fail alone.
    Check(vector.polylines.size() <= screen.polylines.size());
    if (vector.polylines.empty())
        return 0;
    const std::vector<CanvasPoint>& fine = vector.polylines[0];
    const std::vector<CanvasPoint>& coarse = screen.polylines[0];
    Check(!fine.empty() && fine.size() <= static_cast<std::size_t>(std::max(N, 0)) + 1);
    // Both end on the same sample i: column (g·Length·i)/N at scale g truncates to (Length·i)/N at 1,
    // toward zero either way (an image narrower than its margins has a negative length).
    const std::int32_t fineColumn = fine.back().X - g * PlotGeometry.Horizontal.Origin;
    const std::int32_t coarseColumn = coarse.back().X - PlotGeometry.Horizontal.Origin;
    Check(fineColumn / g == coarseColumn);
    // And its row is the screen's times ten, give or take the two roundings to whole pixels (half a
    // pixel at scale 10, ten halves at scale 1).
    const std::int32_t fineRow = fine.back().Y - g * PlotGeometry.Vertical.Origin;
    const std::int32_t coarseRow = coarse.back().Y - PlotGeometry.Vertical.Origin;
    Check(std::abs(static_cast<std::int64_t>(fineRow) - static_cast<std::int64_t>(g) * coarseRow) <= g / 2 + 1);
    return 0;
}
