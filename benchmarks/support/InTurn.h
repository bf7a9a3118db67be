#pragma once

// Work timed in turn with the least that could do the same, in the same rounds, so that whatever else the machine does
// falls on both alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench
{
/// The seconds that `work` took.
template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The middle of `values`, which it reorders.
inline double Median(std::vector<double>& values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// The middle figures of the rounds of a repetition.
struct InTurnFigures
{
    size_t rounds = 0;
    double workMicroseconds = 0;
    double bareMicroseconds = 0;
    double againstBare = 0;
};

/// Runs `work` and `bare`, each of which returns the seconds that it timed of itself, in turn, one round of the two for
/// each time that `nextRound` is true, after three rounds that settle the caches; `timed` is told each round's two
/// times. Which of the two comes first changes every round, so that neither always finds the caches as the other left
/// them. A run of either takes tens of microseconds to a few milliseconds, so one pause of the thread can make a single
/// run several times slower: each round's work is held against the bare run beside it, and the middle of those ratios
/// is the figure, with the middle times of each.
template <class NextRound, class Work, class Bare, class Timed>
InTurnFigures RunInTurn(NextRound&& nextRound, Work&& work, Bare&& bare, Timed&& timed)
{
    for (int i = 0; i < 3; ++i)
    {
        work();
        bare();
    }
    std::vector<double> workTimes;
    std::vector<double> bareTimes;
    std::vector<double> ratios;
    while (nextRound())
    {
        double workTime = 0;
        double bareTime = 0;
        if (ratios.size() % 2 == 0)
        {
            workTime = work();
            bareTime = bare();
        }
        else
        {
            bareTime = bare();
            workTime = work();
        }
        timed(workTime, bareTime);
        workTimes.push_back(workTime);
        bareTimes.push_back(bareTime);
        ratios.push_back(bareTime > 0 ? workTime / bareTime : 1e9);
    }
    InTurnFigures figures;
    figures.rounds = ratios.size();
    figures.workMicroseconds = Median(workTimes) * 1e6;
    figures.bareMicroseconds = Median(bareTimes) * 1e6;
    figures.againstBare = Median(ratios);
    return figures;
}

/// `RunInTurn` with a round for each iteration of `state`, whose figures are "againstBare", "workMicroseconds" and
/// "bareMicroseconds".
template <class Work, class Bare>
InTurnFigures TimeInTurn(benchmark::State& state, Work&& work, Bare&& bare)
{
    auto iteration = state.begin();
    const auto end = state.end();
    const InTurnFigures figures = RunInTurn([&] { return iteration != end; }, work, bare,
                                            [&](double workTime, double bareTime) {
                                                state.SetIterationTime(workTime + bareTime);
                                                ++iteration;
                                            });
    state.counters["workMicroseconds"] = figures.workMicroseconds;
    state.counters["bareMicroseconds"] = figures.bareMicroseconds;
    state.counters["againstBare"] = figures.againstBare;
    return figures;
}
} // namespace bench
