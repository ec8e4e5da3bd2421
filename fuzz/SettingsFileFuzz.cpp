// Feeds arbitrary bytes to the settings file's reading. The first byte picks the decimal separator
// (bit 0) and the work area the window placement is clamped to (bits 1-2); the rest is the file. The
// file is read by the program's own reading (ReadSettingsFrom) and written back by its own writing
// (WriteSettingsTo); the written text is read again. Must hold for any input: the second reading
// equals the first (the reals at the 15 digits the file keeps), writing again changes nothing, and the
// other sections come through byte for byte, in their order.
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "simulation/Oscillator.h"

#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

struct Reading {
    TWindowPlacement placement;
    TOscillatorParameters parameters;
};

Reading Read(const IniFile& ini)
{
    ReadSettingsFrom(ini);
    return {WindowPlacement, OscillatorParameters};
}

void Write(IniFile& ini, const Reading& r)
{
    WindowPlacement = r.placement;
    OscillatorParameters = r.parameters;
    WriteSettingsTo(ini);
}

std::array<std::int32_t, 7> Integers(const Reading& r)
{
    const TWindowPlacement& w = r.placement;
    return {w.Left, w.Top, w.Width, w.Height, w.WindowState, r.parameters.FrictionPower, r.parameters.ElongationPower};
}

std::array<double, 8> Reals(const Reading& r)
{
    const TOscillatorParameters& p = r.parameters;
    return {p.m, p.mue, p.k, p.D, p.tMax, p.dt, p.x0, p.v0};
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// The sections of a written text (every line ends with CR LF, each section with an empty line), as
// their whole texts, leaving out the first section of each of the program's two names.
std::vector<std::string> OtherSections(const std::string& text)
{
    std::vector<std::string> sections;
    bool formMainSeen = false;
    bool parametersSeen = false;
    bool keep = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        Check(end != std::string::npos); // every written line ends with CR LF
        const std::string_view line(text.data() + at, end - at);
        at = end + 2;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = line.substr(1, line.size() - 2);
            bool* seen = SameName(name, "FormMain")     ? &formMainSeen
                         : SameName(name, "Parameters") ? &parametersSeen
                                                        : nullptr;
            keep = seen == nullptr || *seen;
            if (seen)
                *seen = true;
            if (keep)
                sections.emplace_back();
        }
        if (keep) {
            Check(!sections.empty()); // a written text starts with a section
            sections.back().append(line).append("\r\n");
        }
    }
    return sections;
}

bool SameReal(double first, double second, char separator)
{
    if (first == second)
        return true;
    // The file keeps 15 significant digits; the largest doubles write as a text that no longer
    // converts and so read back as the default.
    if (std::fabs(first) >= 1.797693134862315e308)
        return true;
    return FloatToStr(first, separator) == FloatToStr(second, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DecimalSeparator = data[0] & 1 ? ',' : '.';
    // A desktop, a small one, none at all, and one lower than the 24 rows kept free below a window.
    constexpr QSize WorkAreas[] = {{1920, 1040}, {640, 456}, {0, 0}, {300, 20}};
    const QSize workArea = WorkAreas[(data[0] >> 1) & 3];
    SetWorkAreaSource([workArea] { return workArea; });
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

    IniFile ini;
    ini.SetText(file);
    const std::string asRead = ini.Text();
    const Reading first = Read(ini);
    // The placement lies on the work area, in one of the three window states.
    const TWindowPlacement& w = first.placement;
    const int bottom = std::max(workArea.height() - 24, 0);
    Check(w.Left >= 0 && w.Left <= workArea.width() && w.Width >= 0 && w.Width <= workArea.width());
    Check(w.Top >= 0 && w.Top <= bottom && w.Height >= 0 && w.Height <= bottom);
    Check(w.WindowState >= 0 && w.WindowState <= 2);

    Write(ini, first);
    const std::string written = ini.Text();
    Check(OtherSections(written) == OtherSections(asRead));

    IniFile again;
    again.SetText(written);
    Check(again.Text() == written);
    const Reading second = Read(again);
    Check(Integers(second) == Integers(first));
    const std::array firstReals = Reals(first);
    const std::array secondReals = Reals(second);
    for (std::size_t i = 0; i < firstReals.size(); ++i)
        Check(SameReal(firstReals[i], secondReals[i], DecimalSeparator));

    // Written once more from the second reading, the file stays as it is.
    Write(again, second);
    bool huge = false;
    for (double r : firstReals)
        huge = huge || std::fabs(r) >= 1.797693134862315e308;
    Check(again.Text() == written || huge);
    return 0;
}
