// The time from starting a program to its first paint: Pendrava's window beside a bare Qt window, each
// started afresh as a process in the same run (dynamic loading and the application object included).
// The benchmark starts this very program with --child=pendrava, --child=label or --child=bare; the
// child writes one line to its standard output when its first paint event arrives and ends at once.
// A window with a single label shows what any text costs: Qt reads the system's font configuration
// before it measures the first letter. FirstPaintRatio starts Pendrava and the bare window by turns,
// so that both meet the machine in the same state, and reports the ratio of their medians.
#include "ProcessTiming.h"
#include "mainwindow/FormMain.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using pendrava::TimeByTurns;
using pendrava::TimeEachIteration;

// Reports the first paint of any widget and ends the process.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

int RunChild(const std::string& role, int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaint watcher;
    application.installEventFilter(&watcher);
    if (role == "pendrava") {
        pendrava::CreateFormMain();
    } else if (role == "label") {
        auto* window = new QWidget;
        window->resize(800, 600);
        (new QLabel(QStringLiteral("m"), window))->move(10, 10);
        window->show();
    } else {
        auto* window = new QWidget;
        window->resize(800, 600);
        window->show();
    }
    return QApplication::exec();
}

std::string self;

// Starts the child and returns the seconds until it reports its first paint.
double TimeToFirstPaint(const char* role)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    const std::string argument = std::string("--child=") + role;
    char* arguments[] = {self.data(), const_cast<char*>(argument.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    char line[16] = {};
    const ssize_t got = failed ? -1 : read(channel[0], line, sizeof line - 1);
    const auto end = std::chrono::steady_clock::now();
    close(channel[0]);
    if (!failed)
        waitpid(child, nullptr, 0);
    if (got <= 0 || std::strncmp(line, "painted", 7) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void FirstPaint(benchmark::State& state, const char* role)
{
    TimeEachIteration(
        state, [&] { return TimeToFirstPaint(role); }, "the child did not paint");
}

// Each iteration starts Pendrava and the bare window, in turns first one, then the other, so that
// neither always follows the other; the iteration's time is Pendrava's.
void FirstPaintRatio(benchmark::State& state)
{
    const auto medians = TimeByTurns(
        state, [] { return TimeToFirstPaint("pendrava"); }, [] { return TimeToFirstPaint("bare"); },
        "a child did not paint");
    if (!medians)
        return;
    state.counters["pendrava_ms"] = medians->ours * 1e3;
    state.counters["bare_ms"] = medians->theirs * 1e3;
    state.counters["ratio"] = medians->ours / medians->theirs;
}

// clang-format off
BENCHMARK_CAPTURE(FirstPaint, pendrava, "pendrava")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstPaint, window_with_one_label, "label")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstPaint, bare_qt_window, "bare")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(FirstPaintRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
// clang-format on

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--child=", 8) == 0)
            return RunChild(argv[i] + 8, argc, argv);

    QTemporaryDir settings; // the window reads no settings of the user's
    setenv("APPDATA", settings.path().toLocal8Bit().constData(), 1);
    self = "/proc/self/exe";
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0)
        self.assign(path, static_cast<std::size_t>(length));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
