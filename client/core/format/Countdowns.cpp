/*
 * Advances millisecond countdowns and decides which notice texts are due, leaving the display to
 * the caller. StepCountdown does the counting, and the two minute counters build on it by
 * restarting a one-minute countdown at each expiry. All state lives in the caller's variables,
 * which are changed in place.
 */
#include "client/core/format/Countdowns.h"

#include <cmath>

namespace
{
constexpr int32_t kMinute = 60000;
constexpr float kMillisecondsPerTick = 2.0f;

enum Text : int
{
    BillingMinutesLeft = 908,
    BillingEnded = 909,
    PremiumMinutesLeft = 930,
    PremiumEnded = 931,
    PlayThreeHoursA = 4254,
    PlayThreeHoursB = 4255,
    PlayHalfHourA = 4256,
    PlayHalfHourB = 4257,
    PlayFiveHours = 4267,
    PlayQuarterHour = 4268,
    PlayHours = 4269,
};

constexpr int32_t kThreeHours = 180;
constexpr int32_t kFiveHours = 300;
constexpr int32_t kLongPlay = 299;
} // namespace

CountdownStep StepCountdown(int32_t& countdown, float ticks, int32_t* lastSecond)
{
    CountdownStep step;
    if (countdown == 0)
        return step;
    // The fraction is lost at each call: 1000 with 0.25 ticks gives 999.5 and is stored as 999.
    const double next = std::trunc(static_cast<double>(countdown) - kMillisecondsPerTick * ticks);
    countdown = next < 0 ? 0 : static_cast<int32_t>(next);
    if (countdown > 0)
    {
        const int32_t second = countdown / 1000;
        // Going from 5001 to 4999 announces 4. A long step announces just the second it lands on,
        // and below 1000 ms the 0 is stored but not announced.
        if (lastSecond && second != *lastSecond)
        {
            *lastSecond = second;
            if (second != 0)
                step.announce = second;
        }
        return step;
    }
    if (lastSecond)
        *lastSecond = 0;
    // Reported once per run, since the next call finds 0 and returns at the top.
    step.expired = true;
    return step;
}

int32_t CountPlayMinutes(int32_t base, int64_t elapsedSeconds)
{
    if (elapsedSeconds < 0)
        elapsedSeconds = 0;
    // Whole days drop out: 90000 seconds are 25 hours and add only 60 minutes.
    const int64_t hours = elapsedSeconds / 3600 % 24;
    const int64_t minutes = elapsedSeconds / 60 % 60;
    return base + static_cast<int32_t>(60 * hours + minutes);
}

std::vector<int> PlayTimeNoticeTexts(int32_t last, int32_t now)
{
    // The first rule that fits wins, so a jump from 170 to 310 gives the three-hour texts and not
    // the five-hour one.
    if (last < kThreeHours && now >= kThreeHours)
        return {PlayThreeHoursA, PlayThreeHoursB};
    if (last < kFiveHours && now >= kFiveHours)
        return {PlayFiveHours};
    if (last > kThreeHours)
    {
        // From 300 minutes on a notice is due at each quarter hour, as from 314 to 315; between
        // 181 and 299 at each half hour, as from 209 to 210.
        if (last > kLongPlay)
            return last / 15 != now / 15 ? std::vector<int>{PlayFiveHours, PlayQuarterHour} : std::vector<int>{};
        return last / 30 != now / 30 ? std::vector<int>{PlayHalfHourA, PlayHalfHourB} : std::vector<int>{};
    }
    // Up to and including 180, a notice is due when the full hour changes, as from 59 to 60.
    return last / 60 != now / 60 ? std::vector<int>{PlayHours} : std::vector<int>{};
}

MinuteStep StepBillingMinute(int32_t& countdown, int32_t& minutes, float ticks)
{
    if (!StepCountdown(countdown, ticks).expired)
        return {};
    // Restarts at a full minute; time by which the step overshot is not carried over.
    countdown = kMinute;
    --minutes;
    if (minutes <= 0)
    {
        minutes = 0;
        // A countdown of 0 is not running, so the ended text comes only once.
        countdown = 0;
        return {BillingEnded, std::nullopt};
    }
    return {BillingMinutesLeft, minutes};
}

MinuteStep StepPremiumMinute(int32_t& countdown, int32_t& minutes, int32_t& active, float ticks)
{
    if (!active || !StepCountdown(countdown, ticks).expired)
        return {};
    countdown = kMinute;
    --minutes;
    if (minutes <= 0)
    {
        // Clearing `active` is what stops this counter, as its countdown has just been restarted.
        active = 0;
        minutes = 0;
        return {PremiumEnded, std::nullopt};
    }
    // Going from 12 to 11 stays silent, and from 11 to 10 shows the text.
    if (minutes <= 10)
        return {PremiumMinutesLeft, minutes};
    return {};
}
