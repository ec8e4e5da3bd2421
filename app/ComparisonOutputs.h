#pragma once
// The command line's outputs for several runs compared in one graph: the samples as one table that a
// spreadsheet reads directly, and one summary block per run.
#include "graph/Comparison.h"
#include "simulation/Motion.h"

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace pendrava {

// The names of the runs in the command line's tables: the legend's labels with "." as the decimal
// point, in UTF-8.
std::vector<std::string> RunHeadings(std::span<const ComparedRun> runs);

// One x column per run, headed by its name, beside one t column (t = i·dt) where every run has the
// same time step, else a t column before each run's x column. A run shorter than the longest, or one
// that ended early (its cells end with its last computed sample), leaves its cells empty. Numbers read back to the same double, "." as the decimal point, CRLF line ends,
// headings quoted where they hold a comma or a quote (RFC 4180). With the motion, each run's x column
// is followed by its motion columns, headed "v (NAME)", "E_kin (NAME)" and so on.
bool WriteComparisonCsv(QIODevice& device, std::span<const ComparedRun> runs, std::span<const std::string> headings,
                        bool motion = false);

// The columns of the motion after a run's x: the integrator's velocity v in m/s, then its energies in
// J, the kinetic, the spring's, the work friction has done so far and their total (ComputeEnergy).
inline constexpr std::array<const char*, 5> MotionHeadings = {"v", "E_kin", "E_spring", "E_friction", "E_total"};

// The motion cells of sample i, each after a comma: v[i] and the four energies at i, each left empty
// where the run has no such value. Writes at most 5 * 25 characters.
char* WriteMotionCells(char* end, std::span<const double> velocities, const EnergySeries& energy, std::size_t i);

// The summary of each run after its heading, the blocks apart by an empty line.
QByteArray JoinSummaries(std::span<const std::string> headings, std::span<const QByteArray> summaries);

// The shortest text that reads back to the same double, with "." and in fixed notation from 0.0001 up
// to 15 integer digits. Writes at most 24 characters from first; returns the end.
char* WriteShortest(char* first, double value);

} // namespace pendrava
