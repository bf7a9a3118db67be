/*
 * Answers questions about the current time through one clock, which is the system's unless
 * ReplaceClock has put another in its place. The tick count and the fine counter derive from the
 * same microseconds, so they agree with each other. The two calendar conversions at the end
 * consult no clock and work purely on their arguments.
 */
#include "common/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace chrono = std::chrono;

namespace
{
// Intervals come from the steady clock and dates from the system clock, so setting the computer's
// date does not disturb measured intervals.
class CSystemClock final : public CClock
{
public:
    uint64_t Microseconds() const override
    {
        return chrono::floor<chrono::microseconds>(chrono::steady_clock::now().time_since_epoch()).count();
    }

    int64_t UnixMilliseconds() const override
    {
        return chrono::floor<chrono::milliseconds>(chrono::system_clock::now().time_since_epoch()).count();
    }

    DateTime LocalTime() const override
    {
        // One reading supplies both the seconds and the milliseconds; a second one could fall in
        // the next second and pair the wrong halves.
        const int64_t now = UnixMilliseconds();
        const auto seconds = static_cast<std::time_t>(now / 1000);
        std::tm local{};
#ifdef _WIN32
        // Both variants fill the caller's structure instead of a shared one, so threads do not
        // overwrite each other's result. Their arguments are in opposite order.
        localtime_s(&local, &seconds);
#else
        localtime_r(&seconds, &local);
#endif
        return {.year = local.tm_year + 1900,
                .month = local.tm_mon + 1,
                .day = local.tm_mday,
                .dayOfWeek = local.tm_wday,
                .hour = local.tm_hour,
                .minute = local.tm_min,
                .second = local.tm_sec,
                .millisecond = static_cast<int>(now % 1000)};
    }

    void Sleep(uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(chrono::milliseconds(milliseconds));
    }
};

// Borrowed, not owned: a replacement must stay alive until it is taken out and no thread is still
// using it.
std::atomic<CClock*> g_replacement = nullptr;

CClock& CurrentClock()
{
    // Never destroyed: destructors of other statics, and threads that outlive main, still ask for the time.
    static union Immortal {
        constexpr Immortal() : clock() {}
        // A union does not destroy its members by itself, so this empty body leaves the clock
        // usable to the very end.
        ~Immortal() {}
        CSystemClock clock;
    } system;

    CClock* replacement = g_replacement.load();
    return replacement ? *replacement : system.clock;
}
} // namespace

CClock* ReplaceClock(CClock* clock)
{
    return g_replacement.exchange(clock);
}

uint32_t TickCount()
{
    return static_cast<uint32_t>(MicrosecondCount() / 1000);
}

uint64_t MicrosecondCount()
{
    return CurrentClock().Microseconds();
}

int64_t UnixTime()
{
    return CurrentClock().UnixMilliseconds() / 1000;
}

DateTime LocalTime()
{
    return CurrentClock().LocalTime();
}

void SleepFor(uint32_t milliseconds)
{
    CurrentClock().Sleep(milliseconds);
}

DateTime ToDateTime(int64_t unixMilliseconds)
{
    const chrono::sys_time<chrono::milliseconds> moment{chrono::milliseconds(unixMilliseconds)};
    // Floor rounds towards the past, so moments before 1970 also get a time of day from 0 up: -1
    // ms becomes 23:59:59.999 on 31 December 1969.
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(moment - midnight);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .dayOfWeek = static_cast<int>(chrono::weekday(midnight).c_encoding()),
            .hour = static_cast<int>(time.hours().count()),
            .minute = static_cast<int>(time.minutes().count()),
            .second = static_cast<int>(time.seconds().count()),
            .millisecond = static_cast<int>(time.subseconds().count())};
}

int64_t ToUnixMilliseconds(const DateTime& time)
{
    // The month must be 1 to 12. The time of day is simply added, so hour 25 carries into the next
    // day.
    const chrono::sys_days midnight = chrono::year(time.year) / time.month / time.day;
    const auto moment = midnight + chrono::hours(time.hour) + chrono::minutes(time.minute) +
                        chrono::seconds(time.second) + chrono::milliseconds(time.millisecond);
    return moment.time_since_epoch().count();
}
