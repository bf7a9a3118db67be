/*
 * Registers the shared timers as one unbroken run, so that a GameTimer value added to the first
 * index finds its timer.
 */
#include "common/base/GameTimers.h"

#include <iterator>

namespace
{
// Rates in the order of GameTimer, whose values index this table.
constexpr float kTicksPerSecond[] = {500, 35, 10,  1,    0.1f, 10,    1.0f / 30, 0.1f,
                                     10,  4,  150, 0.1f, 120,  0.25f, 1.0f / 60};
static_assert(std::size(kTicksPerSecond) == static_cast<size_t>(GameTimer::Count));

int g_firstIndex = kNoFrameTimer;
} // namespace

void RegisterGameTimers()
{
    ResetFrameClock();
    g_firstIndex = AddFrameTimer(kTicksPerSecond[0]);
    for (size_t i = 1; i < std::size(kTicksPerSecond); ++i)
        AddFrameTimer(kTicksPerSecond[i]);
}

int GetTimerIndex(GameTimer timer)
{
    return g_firstIndex == kNoFrameTimer ? kNoFrameTimer : g_firstIndex + static_cast<int>(timer);
}
