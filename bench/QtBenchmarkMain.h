#pragma once
// The main of a benchmark program that draws with Qt: an application object (offscreen unless a
// platform is set) around Google Benchmark's run.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace pendrava {

template <typename Application>
int RunBenchmarksInQt(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pendrava
