/*
 * Runs a stopwatch on three shared values: the moment application time counts from, the last
 * elapsed reading, and the moment the timer stands at while stopped. Queries other than the
 * absolute time use that frozen moment, or the clock while running.
 */
#include "common/base/AppTimer.h"

#include "common/base/Clock.h"

#include <optional>
#include <utility>

namespace
{
constexpr int64_t kAdvanceMicroseconds = 100'000;

int64_t g_base = 0;
int64_t g_lastElapsed = 0;
std::optional<int64_t> g_stoppedAt;

double ToSeconds(int64_t microseconds)
{
    return static_cast<double>(microseconds) / 1e6;
}
} // namespace

double AppTimer(TimerCommand command)
{
    const auto now = static_cast<int64_t>(MicrosecondCount());
    const int64_t reading = g_stoppedAt.value_or(now);
    switch (command)
    {
    case TimerCommand::Reset:
        g_base = g_lastElapsed = reading;
        return 0;
    case TimerCommand::Start:
        // Moves the base on by the length of the stop. With base 1 s, stopped at 5 s and started
        // at 8 s, the base becomes 4 s and application time resumes at 4 s. A running timer adds
        // 0.
        g_base += now - reading;
        g_lastElapsed = now;
        g_stoppedAt.reset();
        return 0;
    case TimerCommand::Stop:
        g_stoppedAt = g_lastElapsed = reading;
        return 0;
    case TimerCommand::Advance:
        if (g_stoppedAt)
            *g_stoppedAt += kAdvanceMicroseconds;
        return 0;
    case TimerCommand::AbsoluteTime:
        return ToSeconds(now);
    case TimerCommand::ApplicationTime:
        return ToSeconds(reading - g_base);
    case TimerCommand::ElapsedTime:
        return ToSeconds(reading - std::exchange(g_lastElapsed, reading));
    }
    return -1;
}

uint32_t GetPerfCounter()
{
    return static_cast<uint32_t>(MicrosecondCount());
}
