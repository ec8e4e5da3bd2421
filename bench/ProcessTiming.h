#pragma once
// What the benchmarks that time whole processes share: iterations timed by hand, and the median of
// runs taken by turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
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

struct TurnMedians {
    double ours = 0;
    double theirs = 0;
};

// Times both actions once per iteration, taking turns at going first so that neither always meets
// the machine after the other; the iteration's time is ours. Returns the medians of both, or nothing
// when an action failed (a negative time), which ends the benchmark with the message.
template <typename Ours, typename Theirs>
std::optional<TurnMedians> TimeByTurns(benchmark::State& state, Ours ours, Theirs theirs, const char* failure)
{
    std::vector<double> oursTimes, theirsTimes;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (oursFirst) {
            a = ours();
            b = theirs();
        } else {
            b = theirs();
            a = ours();
        }
        oursFirst = !oursFirst;
        if (a < 0 || b < 0) {
            state.SkipWithError(failure);
            return std::nullopt;
        }
        oursTimes.push_back(a);
        theirsTimes.push_back(b);
        state.SetIterationTime(a);
    }
    return TurnMedians{Median(oursTimes), Median(theirsTimes)};
}

} // namespace pendrava
