#pragma once

// The world's time of day, which follows the server's clock. Main thread only.

#include <cstdint>

/// A day in the game lasts four real hours.
constexpr uint32_t kGameDayMilliseconds = 14'400'000;
constexpr uint32_t kGameHourMilliseconds = kGameDayMilliseconds / 24;

/// States what the server's clock reads at this moment.
void SetGameClock(uint32_t serverMilliseconds);
/// Once per frame in the world: brings the time of day up to date.
void UpdateGameClock();

/// In hours, from 0 up to but not including 24.
float GetTimeOfDay();
