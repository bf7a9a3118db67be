/*
 * Tests the countdown arithmetic with plain numbers in place of a clock. The step functions change
 * the caller's variables in place and return what to announce, so most tests set a countdown to 1
 * to make the very next step end it.
 */
#include "client/core/format/Countdowns.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Countdown, OneMillisecondStopsAtOnceAndActsOnce)
{
    int32_t countdown = 1;
    int32_t last = 0;
    // One tick takes off 2 milliseconds, more than the one left; the countdown stops at 0 instead
    // of going below, and a step from 0 does not expire again.
    EXPECT_TRUE(StepCountdown(countdown, 1, &last).expired);
    EXPECT_EQ(countdown, 0);
    EXPECT_FALSE(StepCountdown(countdown, 1, &last).expired);
}

TEST(Countdown, AnnouncesEachWholeSecondButNeverZero)
{
    int32_t countdown = 2500;
    int32_t last = 0;
    std::vector<int32_t> announced;
    int expiries = 0;
    while (countdown > 0)
    {
        // Each step takes 101 milliseconds. The whole second left is 2 at first, then 1; below
        // 1000 it would be 0, which is not announced.
        const CountdownStep step = StepCountdown(countdown, 50.5f, &last);
        if (step.announce)
            announced.push_back(*step.announce);
        expiries += step.expired;
    }
    EXPECT_THAT(announced, ElementsAre(2, 1));
    EXPECT_EQ(expiries, 1);

    // A later run announces its seconds again.
    countdown = 1500;
    EXPECT_EQ(StepCountdown(countdown, 1, &last).announce, 1);
}

TEST(Countdown, StepIsTwoMillisecondsPerTickTruncated)
{
    int32_t countdown = 1000;
    // 1.75 ticks are 3.5 milliseconds, and the 996.5 left is cut to 996. Cutting the step to 3
    // first would leave 997.
    StepCountdown(countdown, 1.75f);
    EXPECT_EQ(countdown, 996);
}

TEST(Countdown, PlayTimeNotices)
{
    struct Case
    {
        int32_t last;
        int32_t now;
        std::vector<int> texts;
    };
    // A notice comes when a mark is reached between the two times. The empty cases stop one short:
    // 209 before 210, 314 before 315, 119 before 120.
    const Case cases[] = {
        {179, 180, {4254, 4255}}, {299, 300, {4267}}, {181, 210, {4256, 4257}}, {200, 209, {}},
        {300, 315, {4267, 4268}}, {301, 314, {}},     {60, 120, {4269}},        {61, 119, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayTimeNoticeTexts(c.last, c.now), c.texts) << c.last << " to " << c.now;
}

TEST(Countdown, PlayMinutesIgnoreWholeDays)
{
    // 25 hours, 10 minutes and 59 seconds lose one whole day; 70 full minutes remain, added to the
    // 100.
    EXPECT_EQ(CountPlayMinutes(100, (25 * 60 + 10) * 60 + 59), 170);
    EXPECT_EQ(CountPlayMinutes(0, 59), 0);
}

TEST(Countdown, BillingMinutes)
{
    int32_t countdown = 1;
    int32_t minutes = 2;
    MinuteStep step = StepBillingMinute(countdown, minutes, 1);
    EXPECT_EQ(step.text, 908);
    EXPECT_EQ(step.value, 1);
    EXPECT_EQ(countdown, 60000);

    // The last minute runs out: another text, and the countdown stays at 0 instead of starting
    // again at 60000.
    countdown = 1;
    step = StepBillingMinute(countdown, minutes, 1);
    EXPECT_EQ(step.text, 909);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(countdown, 0);
    EXPECT_FALSE(StepBillingMinute(countdown, minutes, 1).text);
}

TEST(Countdown, PremiumMinutes)
{
    int32_t countdown = 1;
    int32_t minutes = 12;
    int32_t active = 1;
    // 12 becomes 11 without a text; the next step reaches 10, which has one.
    EXPECT_FALSE(StepPremiumMinute(countdown, minutes, active, 1).text);
    countdown = 1;
    const MinuteStep ten = StepPremiumMinute(countdown, minutes, active, 1);
    EXPECT_EQ(ten.text, 930);
    EXPECT_EQ(ten.value, 10);

    minutes = 1;
    countdown = 1;
    EXPECT_EQ(StepPremiumMinute(countdown, minutes, active, 1).text, 931);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(minutes, 0);
    // The countdown would expire again, but with the premium time inactive nothing is announced.
    countdown = 1;
    EXPECT_FALSE(StepPremiumMinute(countdown, minutes, active, 1).text);
}
} // namespace
