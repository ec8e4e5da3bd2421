#include "app/ComparisonOutputs.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace pendrava {

// The caller must provide 24 free bytes; no terminating zero is written.
char* WriteShortest(char* first, double value)
{
    char* const last = std::to_chars(first, first + 24, value).ptr;
    char* const e = std::find(first, last, 'e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is skipped. 100000 first comes out as
    // 1e+05; its exponent 5 lies within -4 to 14, so it is rewritten as 100000, while 1e+15 stays.
    // Text without an e, inf and nan included, is returned as it is.
    if (e == last || std::from_chars(e + (e[1] == '+' ? 2 : 1), last, exponent).ec != std::errc() || exponent < -4 ||
        exponent > 14)
        return last;
    return std::to_chars(first, first + 24, value, std::chars_format::fixed).ptr;
}

std::vector<std::string> RunHeadings(std::span<const ComparedRun> runs)
{
    std::vector<const TOscillatorParameters*> parameters;
    for (const ComparedRun& run : runs)
        parameters.push_back(&run.parameters);
    std::vector<std::string> headings;
    for (const std::string& label : LegendLabels(parameters, '.'))
        headings.push_back(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())).toStdString());
    return headings;
}

namespace {

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The samples of a run that it computed: a run that ended early has no cells after its last one.
std::size_t ComputedRows(const ComparedRun& run)
{
    // Sample 0 is the start, hence the + 1: 1000 steps with 400 as the last computed give 401
    // rows.
    return std::min({run.samples.size(), static_cast<std::size_t>(std::max(run.stepCount, 0)) + 1,
                     static_cast<std::size_t>(std::max(run.lastComputed, 0)) + 1});
}

} // namespace

char* WriteMotionCells(char* end, std::span<const double> velocities, const EnergySeries& energy, std::size_t i)
{
    const auto cell = [&end, i](std::span<const double> values) {
        *end++ = ',';
        if (i < values.size())
            end = WriteShortest(end, values[i]);
    };
    cell(velocities);
    cell(energy.kinetic);
    cell(energy.spring);
    cell(energy.friction);
    cell(energy.total);
    return end;
}

bool WriteComparisonCsv(QIODevice& device, std::span<const ComparedRun> runs, std::span<const std::string> headings,
                        bool motion)
{
    const bool sharedTime = std::all_of(runs.begin(), runs.end(), [&](const ComparedRun& run) {
        return run.parameters.dt == runs.front().parameters.dt;
    });
    std::string header = sharedTime ? "t" : "";
    std::size_t rows = 0;
    std::vector<EnergySeries> energies(motion ? runs.size() : 0);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        header += (header.empty() ? "" : ",") + std::string(sharedTime ? "" : "t,") + CsvField(headings[r]);
        rows = std::max(rows, ComputedRows(runs[r]));
        if (!motion)
            continue;
        for (const char* heading : MotionHeadings)
            header += "," + CsvField(std::string(heading) + " (" + headings[r] + ")");
        // A run kept without its velocities has no energies either: its motion cells stay empty.
        const ComparedRun& run = runs[r];
        if (!run.velocities.empty())
            energies[r] = ComputeEnergy(run.parameters, run.samples, run.velocities,
                                        static_cast<std::int32_t>(ComputedRows(run)) - 1);
    }
    header += "\r\n";
    if (device.write(header.data(), static_cast<qint64>(header.size())) != static_cast<qint64>(header.size()))
        return false;

    // Written in pieces: six runs of 200 000 steps make some 25 MB.
    std::vector<char> buffer(1 << 16);
    char* end = buffer.data();
    const auto flush = [&] {
        const qint64 size = end - buffer.data();
        end = buffer.data();
        return device.write(buffer.data(), size) == size;
    };
    const std::size_t widest = (motion ? 7 : 2) * 25 * runs.size() + 4;
    for (std::size_t i = 0; i < rows; ++i) {
        if (static_cast<std::size_t>(buffer.data() + buffer.size() - end) < widest) {
            if (!flush())
                return false;
            if (buffer.size() < widest)
                buffer.resize(widest);
            end = buffer.data();
        }
        if (sharedTime)
            end = WriteShortest(end, static_cast<double>(i) * runs.front().parameters.dt);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const ComparedRun& run = runs[r];
            const bool has = i < ComputedRows(run);
            if (!sharedTime) {
                if (r > 0)
                    *end++ = ',';
                if (has)
                    end = WriteShortest(end, static_cast<double>(i) * run.parameters.dt);
            }
            *end++ = ',';
            if (has)
                end = WriteShortest(end, run.samples[i]);
            if (motion)
                end = WriteMotionCells(
                    end,
                    std::span<const double>(run.velocities).first(std::min(run.velocities.size(), ComputedRows(run))),
                    energies[r], i);
        }
        *end++ = '\r';
        *end++ = '\n';
    }
    return flush();
}

QByteArray JoinSummaries(std::span<const std::string> headings, std::span<const QByteArray> summaries)
{
    QByteArray joined;
    for (std::size_t r = 0; r < summaries.size(); ++r) {
        if (r > 0)
            joined += '\n';
        joined += QByteArray::fromStdString(headings[r]) + '\n' + summaries[r];
    }
    return joined;
}

} // namespace pendrava
