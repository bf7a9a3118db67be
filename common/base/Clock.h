#pragma once

// All time in the programs comes from the functions below, so that a test can put a clock of its own behind them
// (see ManualClock.h). They may be called from any thread.

#include <cstdint>

/// A calendar date and time of day.
struct DateTime
{
    int year = 1970;
    int month = 1;     ///< 1 to 12
    int day = 1;       ///< 1 to 31
    int dayOfWeek = 4; ///< 0 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTime&) const = default;
};

class CClock
{
public:
    virtual ~CClock() = default;

    /// Since an arbitrary start; never goes back.
    virtual uint64_t Microseconds() const = 0;
    /// Since 1970 began in UTC.
    virtual int64_t UnixMilliseconds() const = 0;
    virtual DateTime LocalTime() const = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

/// Puts `clock`, or the system's for null, behind the functions below. Returns what to pass to undo that.
CClock* ReplaceClock(CClock* clock);

/// Milliseconds since an arbitrary start. Wraps every 49.7 days, so compare differences, not values.
uint32_t TickCount();
/// The fine counter: microseconds since the same start.
uint64_t MicrosecondCount();
/// Seconds since 1970 began in UTC.
int64_t UnixTime();
DateTime LocalTime();
void SleepFor(uint32_t milliseconds);

/// The calendar form of a moment, in UTC.
DateTime ToDateTime(int64_t unixMilliseconds);
/// The reverse of ToDateTime. Ignores the day of the week.
int64_t ToUnixMilliseconds(const DateTime& time);
