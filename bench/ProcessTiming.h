#pragma once
// What the benchmarks that time whole processes share: iterations timed by hand, and the median of
// runs taken by turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace pendrava {

// Runs the timed action once per iteration and reports its seconds as the iteration's time; a
// negative time is a failure and ends the benchmark with the message.
template <typename TimedAction>
void TimeEachIteration(benchmark::State& state, TimedAction timed, const char* failure)
{
    for (auto _ : state) {
        const double seconds = timed();
        if (seconds < 0) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(seconds);
    }
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace pendrava
