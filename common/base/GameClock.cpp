#include "common/base/GameClock.h"

#include "common/base/Clock.h"

namespace
{
/// What to add to the tick count to get the server's clock; both wrap alike.
uint32_t g_serverOffset = 0;
float g_timeOfDay = 0;
} // namespace

void SetGameClock(uint32_t serverMilliseconds)
{
    g_serverOffset = serverMilliseconds - TickCount();
}

void UpdateGameClock()
{
    const uint32_t sinceMidnight = (TickCount() + g_serverOffset) % kGameDayMilliseconds;
    g_timeOfDay = static_cast<float>(sinceMidnight) / kGameHourMilliseconds;
}

float GetTimeOfDay()
{
    return g_timeOfDay;
}
