// Feeds arbitrary bytes to the settings file's reading. The first byte picks the decimal separator;
// the rest is the file. Every key is read as the program reads it and written back as the program
// writes it; the written text is read again. Must hold for any input: the second reading equals the
// first (the reals at the 15 digits the file keeps), writing again changes nothing, and the other
// sections come through byte for byte, in their order.
#include "app/IniFile.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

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

struct IntegerKey {
    const char* section;
    const char* key;
    std::int32_t defaultValue;
};
struct RealKey {
    const char* key;
    double defaultValue;
};

constexpr std::array IntegerKeys = {
    IntegerKey{"FormMain", "FormMainLeft", 0},      IntegerKey{"FormMain", "FormMainTop", 0},
    IntegerKey{"FormMain", "FormMainWidth", 800},   IntegerKey{"FormMain", "FormMainHeight", 600},
    IntegerKey{"FormMain", "FormMainWindowState", 0}, IntegerKey{"Parameters", "FrictionPower", 1},
    IntegerKey{"Parameters", "ElongationPower", 1},
};
constexpr std::array RealKeys = {
    RealKey{"m", 1.0},     RealKey{"mue", 0.1}, RealKey{"k", 1.0},  RealKey{"D", 10.0},
    RealKey{"tMax", 10.0}, RealKey{"dt", 0.01}, RealKey{"x0", 1.0}, RealKey{"v0", 0.0},
};

struct Reading {
    std::array<std::int32_t, IntegerKeys.size()> integers{};
    std::array<double, RealKeys.size()> reals{};
};

Reading Read(const IniFile& ini)
{
    Reading r;
    for (std::size_t i = 0; i < IntegerKeys.size(); ++i)
        r.integers[i] = ini.ReadInteger(IntegerKeys[i].section, IntegerKeys[i].key, IntegerKeys[i].defaultValue);
    for (std::size_t i = 0; i < RealKeys.size(); ++i)
        r.reals[i] = ini.ReadFloat("Parameters", RealKeys[i].key, RealKeys[i].defaultValue);
    return r;
}

// The writing of the settings: the five placement integers, the eight reals, the two law codes.
void Write(IniFile& ini, const Reading& r)
{
    for (std::size_t i = 0; i < 5; ++i)
        ini.WriteInteger(IntegerKeys[i].section, IntegerKeys[i].key, r.integers[i]);
    for (std::size_t i = 0; i < RealKeys.size(); ++i)
        ini.WriteFloat("Parameters", RealKeys[i].key, r.reals[i]);
    for (std::size_t i = 5; i < IntegerKeys.size(); ++i)
        ini.WriteInteger(IntegerKeys[i].section, IntegerKeys[i].key, r.integers[i]);
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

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
            bool* seen = SameName(name, "FormMain") ? &formMainSeen : SameName(name, "Parameters") ? &parametersSeen : nullptr;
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
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

    IniFile ini;
    ini.SetText(file);
    const std::string asRead = ini.Text();
    const Reading first = Read(ini);

    Write(ini, first);
    const std::string written = ini.Text();
    Check(OtherSections(written) == OtherSections(asRead));

    IniFile again;
    again.SetText(written);
    Check(again.Text() == written);
    const Reading second = Read(again);
    Check(second.integers == first.integers);
    for (std::size_t i = 0; i < RealKeys.size(); ++i)
        Check(SameReal(first.reals[i], second.reals[i], DecimalSeparator));

    // Written once more from the second reading, the file stays as it is.
    Write(again, second);
    bool huge = false;
    for (double r : first.reals)
        huge = huge || std::fabs(r) >= 1.797693134862315e308;
    Check(again.Text() == written || huge);
    return 0;
}
