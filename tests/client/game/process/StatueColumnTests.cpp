#include "client/game/process/StatueColumn.h"

#include <gtest/gtest.h>

namespace
{
using Statue = StatueColumn::Statue;

TEST(StatueColumnTest, BeforeAnyNewsEveryStatueBlinksTheTopIcon)
{
    const StatueColumn column;
    for (const Statue& statue : column.statues)
        EXPECT_EQ(statue, (Statue{.gaugeWidth = 0, .icon = 0, .blinking = true, .slow = false, .fadeCounter = -1}));
}

TEST(StatueColumnTest, KindAndSideChooseTheIconAndItsBlink)
{
    struct Case
    {
        int statue;
        int kind;
        int side;
        int icon;
        bool blinking;
        bool slow;
    };
    constexpr Case kCases[] = {
        {1, 4037, 1, 12, true, true},  // the second war's statues count as the first's
        {1, 4002, 1, 12, true, true},  //
        {0, 4003, 1, 4, false, false}, // steady at once
        {0, 4003, 2, 5, true, false},  // full speed
        {2, 4005, 2, 29, true, false}, //
        {2, 4001, 1, 20, false, false}, {0, 4004, 1, 6, true, true}, {1, 4040, 1, 18, false, false},
    };
    for (const Case& c : kCases)
    {
        StatueColumn column;
        column.Apply(c.statue, c.kind, c.side, 0, std::nullopt);
        const Statue& statue = column.statues[c.statue];
        EXPECT_EQ(statue.icon, c.icon) << c.kind << " side " << c.side;
        EXPECT_EQ(statue.blinking, c.blinking) << c.kind << " side " << c.side;
        EXPECT_EQ(statue.slow, c.slow) << c.kind << " side " << c.side;
        EXPECT_EQ(statue.fadeCounter, -1);
    }
}

TEST(StatueColumnTest, UnknownKindsAndSidesKeepTheIconButStillSetItsBlink)
{
    StatueColumn column;
    column.Apply(1, 4002, 2, 0, std::nullopt); // icon 13, blinking at full speed
    column.statues[1].slow = true;
    for (const auto& [kind, side] : {std::pair{4000, 1}, {4006, 1}, {4035, 2}, {4041, 1}, {4002, 0}, {4002, 3}})
    {
        column.Apply(1, kind, side, 0, std::nullopt);
        EXPECT_EQ(column.statues[1].icon, 13) << kind << " side " << side;
    }
    // Odd icons keep the slow flag as it was.
    EXPECT_TRUE(column.statues[1].slow);
    EXPECT_TRUE(column.statues[1].blinking);
}

TEST(StatueColumnTest, TheGaugeIsGuardedAndClamped)
{
    struct Case
    {
        int hitPoints;
        std::optional<int> max;
        int width;
    };
    constexpr Case kCases[] = {
        {500, 1000, 20},
        {1000, 1000, 41},
        {0, 1000, 0},
        {999, 1000, 40},
        {3000, 1000, 41},        // more than the maximum no longer overflows the gauge
        {500, 0, 17},            // a maximum of 0 keeps the width
        {500, std::nullopt, 17}, // not a war statue: kept too
    };
    for (const Case& c : kCases)
    {
        StatueColumn column;
        column.statues[2].gaugeWidth = 17;
        column.Apply(2, 4001, 1, c.hitPoints, c.max);
        EXPECT_EQ(column.statues[2].gaugeWidth, c.width) << c.hitPoints;
    }
}

TEST(StatueColumnTest, StatuesOutsideTheColumnAreIgnored)
{
    StatueColumn column;
    const StatueColumn before = column;
    column.Apply(3, 4001, 2, 10, 10);
    column.Apply(-1, 4001, 2, 10, 10);
    EXPECT_EQ(column.statues, before.statues);
}

TEST(StatueColumnTest, BlinksFadeInEvery200TicksAndSlowOnesTakeLonger)
{
    StatueColumn column;
    column.statues[0].fadeCounter = 0;
    EXPECT_EQ(column.AdvanceFade(0, 100), 127);
    EXPECT_EQ(column.AdvanceFade(0, 100), 255);
    EXPECT_EQ(column.AdvanceFade(0, 1), 0); // 201 ticks: 256.275 keeps its low byte
    EXPECT_EQ(column.statues[0].fadeCounter, 201);

    column.statues[1].fadeCounter = 0;
    column.statues[1].slow = true;
    column.AdvanceFade(1, 100); // 15 ticks
    EXPECT_EQ(column.statues[1].fadeCounter, 15);
    column.AdvanceFade(1, 6); // 0.9 of a tick is lost to the truncation
    EXPECT_EQ(column.statues[1].fadeCounter, 15);
}

TEST(StatueColumnTest, TheUpdateEndsFinishedBlinksUntilAStatueIsInItsFirstFade)
{
    StatueColumn column;
    column.statues[0].fadeCounter = 1000;
    column.statues[1].fadeCounter = 150;
    column.statues[2].fadeCounter = 5000;
    column.EndFinishedBlinks();
    EXPECT_EQ(column.statues[0].fadeCounter, 0);
    EXPECT_FALSE(column.statues[0].blinking);
    // The walk stopped at statue 1, so statue 2 blinks on.
    EXPECT_EQ(column.statues[2].fadeCounter, 5000);
    EXPECT_TRUE(column.statues[2].blinking);

    // Statue 0 is now steady at 0, which stops every later update at once.
    column.statues[1].fadeCounter = 1200;
    column.EndFinishedBlinks();
    EXPECT_EQ(column.statues[1].fadeCounter, 1200);
    EXPECT_TRUE(column.statues[1].blinking);
}
} // namespace
