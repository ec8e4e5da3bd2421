// One full invocation of the command line, writing the SVG, the PNG and the CSV of a run of 200 000
// steps, beside the way a script does it without Pendrava: Python with scipy's solve_ivp and
// matplotlib writing a PNG of the same run (bench/cli_peer.py). Each is started afresh as a process,
// in the same run of this program, so start-up, dynamic loading and imports are part of the time.
// InvocationRatio starts the two by turns, so that both meet the machine in the same state, and
// reports their medians and how many times faster Pendrava is: writing all three outputs, and
// writing the PNG alone as the peer does. The SVG alone is timed for the elongation and for the
// energy view, whose energies are computed from the run as it is drawn.
// bench/cli_invocation.sh installs the peer's Debian packages, builds and runs this program.
#include "ProcessTiming.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using pendrava::TimeByTurns;
using pendrava::TimeEachIteration;

// clang-format off
// m 1, k 0.1, D 10 over 200 s in steps of 1 ms: 200 000 steps, about a hundred swings dying away.
const std::vector<std::string> RunParameters = {"--mass", "1",    "--friction-constant", "0.1", "--spring-constant", "10",
                                                "--tmax", "200",  "--dt",                "0.001", "--x0",            "1",
                                                "--v0",   "0"};
// clang-format on

std::filesystem::path folder;

std::vector<std::string> PendravaCommand()
{
    std::vector<std::string> command = {PENDRAVA_EXECUTABLE, "--defaults", "--friction", "k-v", "--spring", "d-x"};
    command.insert(command.end(), RunParameters.begin(), RunParameters.end());
    for (const char* output : {"svg", "png", "csv"})
        command.insert(command.end(), {std::string("--") + output, (folder / (std::string("run.") + output)).string()});
    return command;
}

// The figure alone, as the peer makes it.
std::vector<std::string> PendravaPngCommand()
{
    std::vector<std::string> command = {PENDRAVA_EXECUTABLE, "--defaults", "--friction", "k-v", "--spring", "d-x"};
    command.insert(command.end(), RunParameters.begin(), RunParameters.end());
    command.insert(command.end(), {"--png", (folder / "alone.png").string()});
    return command;
}

// The SVG alone, of the elongation and of the energy view: the energies are computed from the run's
// velocities as the picture is drawn.
std::vector<std::string> PendravaSvgCommand(const char* view)
{
    std::vector<std::string> command = {PENDRAVA_EXECUTABLE, "--defaults", "--friction", "k-v", "--spring", "d-x"};
    command.insert(command.end(), RunParameters.begin(), RunParameters.end());
    command.insert(command.end(), {"--view", view, "--svg", (folder / (std::string(view) + ".svg")).string()});
    return command;
}
std::vector<std::string> PendravaElongationSvgCommand() { return PendravaSvgCommand("elongation"); }
std::vector<std::string> PendravaEnergySvgCommand() { return PendravaSvgCommand("energy"); }

std::vector<std::string> PeerCommand()
{
    const char* python = std::getenv("PENDRAVA_PEER_PYTHON");
    std::vector<std::string> command = {python != nullptr ? python : "/usr/bin/python3", PEER_SCRIPT};
    command.insert(command.end(), RunParameters.begin(), RunParameters.end());
    command.insert(command.end(), {"--png", (folder / "peer.png").string()});
    return command;
}

// Runs the command to its end and returns its seconds, or -1 when it failed (its standard error is
// shown then).
double TimeCommand(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const std::string errors = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!failed)
        waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed:\n", arguments[0]);
        std::system(("cat " + errors + " >&2").c_str());
        return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

void Invocation(benchmark::State& state, std::vector<std::string> (*command)())
{
    const std::vector<std::string> arguments = command();
    TimeEachIteration(
        state, [&] { return TimeCommand(arguments); }, "the command failed");
}

// Each iteration runs Pendrava and the peer, taking turns at going first; the iteration's time is
// Pendrava's.
void InvocationRatio(benchmark::State& state, std::vector<std::string> (*command)())
{
    const std::vector<std::string> ours = command();
    const std::vector<std::string> theirs = PeerCommand();
    const auto medians = TimeByTurns(
        state, [&] { return TimeCommand(ours); }, [&] { return TimeCommand(theirs); }, "a command failed");
    if (!medians)
        return;
    state.counters["pendrava_ms"] = medians->ours * 1e3;
    state.counters["peer_ms"] = medians->theirs * 1e3;
    state.counters["times_faster"] = medians->theirs / medians->ours;
}

// clang-format off
BENCHMARK_CAPTURE(Invocation, pendrava_svg_png_csv, PendravaCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Invocation, pendrava_svg_elongation, PendravaElongationSvgCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Invocation, pendrava_svg_energy, PendravaEnergySvgCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Invocation, python_peer_png, PeerCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(InvocationRatio, svg_png_csv, PendravaCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(InvocationRatio, png_alone, PendravaPngCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// clang-format on

} // namespace

int main(int argc, char** argv)
{
    // The outputs, Pendrava's settings folder and matplotlib's caches in a folder of this run's own.
    char pattern[] = "/tmp/pendrava-cli-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    folder = pattern;
    setenv("APPDATA", pattern, 1);
    setenv("MPLCONFIGDIR", (folder / "matplotlib").c_str(), 1);
    // Once each, untimed: matplotlib builds its font cache on its first run.
    const bool ready = TimeCommand(PendravaCommand()) >= 0 && TimeCommand(PeerCommand()) >= 0;

    benchmark::Initialize(&argc, argv);
    if (ready)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return ready ? 0 : 1;
}
