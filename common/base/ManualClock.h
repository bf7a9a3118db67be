#pragma once

#include "common/base/Clock.h"

#include <atomic>

/// A clock that moves only when told to, and that replaces the program's clock for as long as it lives.
/// Its time zone is UTC. Sleeping advances it and returns at once.
class CManualClock : public CClock
{
public:
    explicit CManualClock(uint32_t tickCount = 1000);
    ~CManualClock() override;

    void Advance(uint32_t milliseconds) { AdvanceMicroseconds(uint64_t{milliseconds} * 1000); }
    void AdvanceMicroseconds(uint64_t microseconds) { m_microseconds += microseconds; }
    /// Advances, through a wrap if need be, until TickCount() gives `tickCount`.
    void SetTickCount(uint32_t tickCount);
    /// Sets the calendar and leaves the tick count alone.
    void SetLocalTime(const DateTime& time);

    uint64_t Microseconds() const override { return m_microseconds; }
    int64_t UnixMilliseconds() const override { return m_calendarOffset + Milliseconds(); }
    DateTime LocalTime() const override { return ToDateTime(UnixMilliseconds()); }
    void Sleep(uint32_t milliseconds) override;

private:
    int64_t Milliseconds() const { return static_cast<int64_t>(m_microseconds / 1000); }

    std::atomic<uint64_t> m_microseconds;
    std::atomic<int64_t> m_calendarOffset = 0;
    CClock* m_previous = nullptr;
};
