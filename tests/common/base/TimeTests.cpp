/*
 * Drives the frame timers, game clock, stopwatch and system clock functions by hand. A
 * CManualClock replaces the real time while it lives, so a test advances it and then lets the
 * timers take up the change. The timer fixture starts just before the 32-bit tick count wraps,
 * which makes its frames cross that point.
 */
#include "common/base/AppTimer.h"
#include "common/base/GameClock.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/support/Environment.h"

#include <gmock/gmock.h>

namespace
{
class Timers : public testing::Test
{
protected:
    Timers()
    {
        // m_clock is a member and so exists before this body runs; the first update already reads
        // the manual time.
        RegisterGameTimers();
        UpdateFrameTimers();
    }

    void Frame(uint32_t milliseconds)
    {
        // The clock has to move first, as the update measures the time since the one before.
        m_clock.Advance(milliseconds);
        UpdateFrameTimers();
    }

    CManualClock m_clock{0xFFFFFFF0};
};
} // namespace

TEST_F(Timers, TheFifteenRegisterInOrder)
{
    // Over one minute a timer's count equals its rate: 30000 means one tick every 2 ms.
    constexpr float kTicksPerMinute[] = {30000, 2100, 600, 60, 6, 600, 2, 6, 600, 240, 9000, 6, 7200, 15, 1};
    Frame(60'000);
    for (int i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(GetTimerTicks(GetTimerIndex(GameTimer::Game) + i), kTicksPerMinute[i]) << i;
    EXPECT_FLOAT_EQ(GetTimerTicks(GameTimer::Windows), 9000);
    EXPECT_FLOAT_EQ(GetTimerTicks(GameTimer::Control), 7200);
    EXPECT_EQ(AddFrameTimer(1), GetTimerIndex(GameTimer::Minute) + 1);
}

TEST_F(Timers, CountAcrossTheWrapOfTheTickCount)
{
    Frame(32);
    // 0xFFFFFFF0 + 32 wraps to 0x10, and the unsigned difference is still 32.
    ASSERT_EQ(TickCount(), 0x10u);
    EXPECT_EQ(GetTimerTicks(GameTimer::Game) * kMillisecondsPerGameTick, 32);
}

TEST_F(Timers, ReportTheFractionAndCarryItToo)
{
    Frame(33);
    EXPECT_EQ(GetTimerTicks(GameTimer::Game), 16.5f);
    // The reset drops the 16 whole ticks and hides the half until the next update. That half then
    // joins the 16.5 of another 33 ms to make 17.
    ResetTimerTicks(GameTimer::Game);
    EXPECT_EQ(GetTimerTicks(GameTimer::Game), 0);
    Frame(0);
    EXPECT_EQ(GetTimerTicks(GameTimer::Game), 0.5f);
    Frame(33);
    EXPECT_EQ(GetTimerTicks(GameTimer::Game), 17);

    // After this the next update just sets a new starting point, so its 5 seconds are not counted.
    ResetFrameClock();
    Frame(5000);
    EXPECT_EQ(GetTimerTicks(GameTimer::Game), 0);
    EXPECT_EQ(GetTimerTicks(kNoFrameTimer), 0);
}

TEST_F(Timers, TheGameDayFollowsTheServersClock)
{
    // A game day lasts 14,400,000 ms and a game hour 600,000, so this is 23:00 on a later day. The
    // two advances add 900,000 ms, an hour and a half, and end at 0.5.
    SetGameClock(3 * 14'400'000 + 23 * 600'000);
    m_clock.Advance(599'999);
    UpdateGameClock();
    EXPECT_LT(GetTimeOfDay(), 24);
    EXPECT_GT(GetTimeOfDay(), 23.99f);
    m_clock.Advance(300'001);
    UpdateGameClock();
    EXPECT_EQ(GetTimeOfDay(), 0.5f);
}

TEST_F(Timers, TheStopwatchLeavesOutStoppedTime)
{
    using enum TimerCommand;
    AppTimer(Reset);
    const double start = AppTimer(AbsoluteTime);
    m_clock.Advance(1000);
    EXPECT_EQ(AppTimer(ElapsedTime), 1);
    // Starting a running stopwatch changes nothing.
    AppTimer(Start);
    AppTimer(Stop);
    m_clock.Advance(5000);
    // Advance adds 0.1 seconds while stopped; the 5 seconds show in the absolute time alone.
    AppTimer(Advance);
    EXPECT_DOUBLE_EQ(AppTimer(ApplicationTime), 1.1);
    EXPECT_NEAR(AppTimer(AbsoluteTime) - start, 6, 1e-6);
    AppTimer(Start);
    m_clock.Advance(500);
    EXPECT_DOUBLE_EQ(AppTimer(ApplicationTime), 1.6);
    EXPECT_EQ(AppTimer(ElapsedTime), 0.5);
    EXPECT_EQ(AppTimer(static_cast<TimerCommand>(7)), -1);
}

TEST(Clock, AManualClockRulesUntilItEnds)
{
    {
        CManualClock clock(5);
        clock.SetLocalTime({.year = 2024, .month = 2, .day = 28, .hour = 23, .minute = 59, .second = 59});
        // Sleeping moves the manual clock on by 1250 ms instead of waiting, which carries the
        // local time past midnight into the leap day.
        SleepFor(1250);
        EXPECT_EQ(TickCount(), 1255u);
        EXPECT_EQ(UnixTime(), 1709164800);
        EXPECT_EQ(LocalTime(), (DateTime{.year = 2024, .month = 2, .day = 29, .dayOfWeek = 4, .millisecond = 250}));
    }
    const uint32_t start = TickCount();
    // The tick count moves by itself again once the manual clock is gone.
    EXPECT_TRUE(test::WaitUntil([=] { return TickCount() != start; }));
    EXPECT_NEAR(ToUnixMilliseconds(LocalTime()) / 1000, UnixTime(), 15 * 3600) << "no time zone is that far from UTC";
}
