#pragma once

#include "common/base/FrameTimers.h"

/// The frame timers that the whole client shares, in the order of their registration.
enum class GameTimer
{
    Game,   ///< 500 a second: countdowns, cooldowns and fades.
    World,  ///< 35 a second: the scene layer and player control.
    Tenth,  ///< 10 a second.
    Second, ///< 1 a second.
    TenSeconds,
    SpareTenth,
    HalfMinute,
    SpareTenSeconds,
    Blink, ///< 10 a second.
    QuarterSecond,
    Windows, ///< 150 a second: the in-game scene's window pass.
    OtherSpareTenSeconds,
    Control, ///< 120 a second: player control.
    FourSeconds,
    Minute,
    Count,
};

constexpr int kMillisecondsPerGameTick = 2;

/// Restarts the frame clock and registers the timers above, which report 0 until then.
void RegisterGameTimers();

/// The timer's index among all frame timers.
int GetTimerIndex(GameTimer timer);

inline float GetTimerTicks(GameTimer timer)
{
    return GetTimerTicks(GetTimerIndex(timer));
}

inline void ResetTimerTicks(GameTimer timer)
{
    ResetTimerTicks(GetTimerIndex(timer));
}
