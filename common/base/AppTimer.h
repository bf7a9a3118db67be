#pragma once

// Fine timing for frame-rate displays and measurements.

#include <cstdint>

enum class TimerCommand
{
    Reset,
    Start,
    Stop,
    Advance,         ///< Moves a stopped timer on by a tenth of a second.
    AbsoluteTime,    ///< Runs on while the timer is stopped.
    ApplicationTime, ///< Since Reset, without the time spent stopped.
    ElapsedTime,     ///< Since this command was last given.
};

/// The program's stopwatch: seconds for the three queries, 0 for the other commands, -1 for an unknown one.
/// Main thread only.
double AppTimer(TimerCommand command);

struct PerfCounterRate
{
    uint32_t countsPerSecond;
    uint32_t countsPerMillisecond;
    double secondsPerCount;
};

/// The rate of GetPerfCounter.
constexpr PerfCounterRate InitPerfCounter()
{
    return {1'000'000, 1000, 1e-6};
}

/// The low 32 bits of the fine counter.
uint32_t GetPerfCounter();
