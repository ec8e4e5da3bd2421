#pragma once
// The command line's outputs for several runs compared in one graph: the samples as one table that a
// spreadsheet reads directly, and one summary block per run.
#include "graph/Comparison.h"

#include <QByteArray>
#include <QIODevice>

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
// headings quoted where they hold a comma or a quote (RFC 4180).
bool WriteComparisonCsv(QIODevice& device, std::span<const ComparedRun> runs, std::span<const std::string> headings);

// The summary of each run after its heading, the blocks apart by an empty line.
QByteArray JoinSummaries(std::span<const std::string> headings, std::span<const QByteArray> summaries);

// The shortest text that reads back to the same double, with "." and in fixed notation from 0.0001 up
// to 15 integer digits. Writes at most 24 characters from first; returns the end.
char* WriteShortest(char* first, double value);

} // namespace pendrava
