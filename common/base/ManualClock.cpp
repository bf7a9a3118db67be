/*
 * Keeps time as one atomic microsecond counter plus a calendar offset, so advancing the counter
 * moves the calendar along with it.
 */
#include "common/base/ManualClock.h"

#include <thread>

CManualClock::CManualClock(uint32_t tickCount) : m_microseconds(uint64_t{tickCount} * 1000)
{
    SetLocalTime({.year = 2020, .month = 1, .day = 1, .hour = 12});
    m_previous = ReplaceClock(this);
}

CManualClock::~CManualClock()
{
    ReplaceClock(m_previous);
}

void CManualClock::SetTickCount(uint32_t tickCount)
{
    // Unsigned subtraction carries this through a wrap: from 4294967290 to a target of 4 it
    // advances 10 milliseconds.
    Advance(tickCount - static_cast<uint32_t>(Milliseconds()));
}

void CManualClock::SetLocalTime(const DateTime& time)
{
    m_calendarOffset = ToUnixMilliseconds(time) - Milliseconds();
}

void CManualClock::Sleep(uint32_t milliseconds)
{
    Advance(milliseconds);
    std::this_thread::yield();
}
