/*
 * Divides the time since the last update into ticks for each registered timer; UpdateFrameTimers
 * sets the values that GetTimerTicks then returns until the next update.
 */
#include "common/base/FrameTimers.h"

#include "common/base/Clock.h"

#include <cmath>
#include <optional>
#include <vector>

namespace
{
struct FrameTimer
{
    float millisecondsPerTick = 0;
    float ticks = 0;
    float carried = 0;
};

constinit std::vector<FrameTimer> g_timers;
constinit std::optional<uint32_t> g_lastUpdate;

FrameTimer* FindTimer(int index)
{
    return index >= 0 && index < std::ssize(g_timers) ? &g_timers[index] : nullptr;
}
} // namespace

int AddFrameTimer(float ticksPerSecond)
{
    g_timers.push_back({.millisecondsPerTick = 1000 / ticksPerSecond});
    return static_cast<int>(g_timers.size() - 1);
}

void UpdateFrameTimers()
{
    const uint32_t now = TickCount();
    // Unsigned subtraction stays right when the tick count wraps, and a missing last update counts
    // as no time.
    const auto elapsed = static_cast<float>(now - g_lastUpdate.value_or(now));
    g_lastUpdate = now;

    for (FrameTimer& timer : g_timers)
    {
        // At 10 ticks a second, 250 ms give 2.5 and carry 0.5; 60 ms more then give 1.1.
        timer.ticks = elapsed / timer.millisecondsPerTick + timer.carried;
        timer.carried = timer.ticks - std::trunc(timer.ticks);
    }
}

void ResetFrameClock()
{
    g_lastUpdate.reset();
}

float GetTimerTicks(int timer)
{
    const FrameTimer* found = FindTimer(timer);
    return found ? found->ticks : 0;
}

void ResetTimerTicks(int timer)
{
    if (FrameTimer* found = FindTimer(timer))
        found->ticks = 0;
}
