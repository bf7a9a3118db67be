#pragma once

// The rules by which the game state's countdowns advance, apart from what they act on.

#include <cstdint>
#include <optional>
#include <vector>

/// What one game tick did to a countdown.
struct CountdownStep
{
    std::optional<int32_t> announce; ///< A whole second to print; never 0.
    bool expired = false;            ///< It was running and has reached 0.
};

/// `ticks` of the 500-a-second game timer take 2 ms each; the result is truncated and held at 0. With `lastSecond`,
/// each new whole second left is announced; it is reset once the countdown expires, so that the next run announces
/// its seconds again. A countdown of 0 is not running and does nothing.
CountdownStep StepCountdown(int32_t& countdown, float ticks, int32_t* lastSecond = nullptr);

/// The minutes counted for the play-time notices: the base plus the hours (modulo 24) and minutes of the elapsed time.
int32_t CountPlayMinutes(int32_t base, int64_t elapsedSeconds);

/// The texts of the play-time notices due when the count goes from `last` to `now` minutes; each of the one-argument
/// texts takes `now` / 60.
std::vector<int> PlayTimeNoticeTexts(int32_t last, int32_t now);

/// The once-a-minute counters.
struct MinuteStep
{
    std::optional<int> text;      ///< The text to show, if any.
    std::optional<int32_t> value; ///< Its argument.
};

/// The billing countdown: at each expiry one minute less; text 909 at the last, else text 908 with the minutes left.
MinuteStep StepBillingMinute(int32_t& countdown, int32_t& minutes, float ticks);
/// The premium countdown, while `active`: text 930 with 1 to 10 minutes left, text 931 (and inactive) at 0.
MinuteStep StepPremiumMinute(int32_t& countdown, int32_t& minutes, int32_t& active, float ticks);
