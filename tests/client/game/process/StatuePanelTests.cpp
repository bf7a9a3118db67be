/*
 * Checks the small state rules behind the game screen's statue column, slot tooltips, crosshair
 * and account notice directly, without a graphics device. A statue column takes news through
 * Apply, which sets icon, blink and gauge; AdvanceFade then moves a statue's fade counter on, and
 * EndFinishedBlinks turns finished blinks steady. The tooltip and account tests work on
 * process-wide state, the hovered tooltip and the loaded text table, so each puts it back before
 * it ends.
 */
#include "client/game/process/CrosshairRules.h"
#include "client/game/process/SlotTooltipList.h"
#include "client/game/process/StatueColumn.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"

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
    // Each expected icon equals 10 * statue + 2 * (kind - 4001) + side - 1, with 35 first taken
    // off the second war's kinds. Statue 2 with kind 4005 and side 2 gives 20 + 8 + 1 = 29; statue
    // 1 with kind 4040 counts as 4005 and gives 10 + 8 + 0 = 18.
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
    // Set by hand, because icon 13 would not set it; the check after the loop can then tell a kept
    // flag from a cleared one.
    column.statues[1].slow = true;
    // The kinds lie just outside the two accepted runs, 4001 to 4005 and 4036 to 4040, and the
    // last two pairs put the side just outside 1 and 2.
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
    // The width is 41 * hitPoints / max, rounded down: 500 of 1000 gives 20.5 and so 20, and 999
    // gives 40.96 and so 40. Only a full statue reaches 41.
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
        // No case computes 17, so finding it afterwards proves that Apply left the width alone.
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
    // The opacity is counter * 255 / 200, cut to a whole number: 100 ticks give 127.5 and so 127.
    EXPECT_EQ(column.AdvanceFade(0, 100), 127);
    EXPECT_EQ(column.AdvanceFade(0, 100), 255);
    EXPECT_EQ(column.AdvanceFade(0, 1), 0); // 201 ticks: 256.275 keeps its low byte
    EXPECT_EQ(column.statues[0].fadeCounter, 201);

    column.statues[1].fadeCounter = 0;
    // A slow statue's counter gains 0.15 per tick, so 100 ticks add 15.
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
    // The walk goes in index order: statue 0 at 1000 is finished and reset, then statue 1 at 150,
    // still below 200, ends it.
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

/// A slot's tooltip that counts its draws.
struct CCountedTooltip : CTooltip
{
    bool IsBound() const override { return true; }
    void ReleaseBox() override {}
    // The device is never touched, which lets the test pass null to Draw.
    void Render(IDirect3DDevice8*) override { ++draws; }
    int draws = 0;
};

TEST(SlotTooltipListTest, DrawsTheHoveredTooltipOnlyWhileItIsShown)
{
    CCountedTooltip tooltip;
    HoveredSlotTooltip() = &tooltip;
    CSlotTooltipList list;
    EXPECT_EQ(HoveredSlotTooltip(), nullptr) << "a new list forgets the hovered tooltip";
    list.Draw(nullptr);
    EXPECT_EQ(tooltip.draws, 0);

    // Set again because constructing the list cleared it.
    HoveredSlotTooltip() = &tooltip;
    list.Draw(nullptr);
    EXPECT_EQ(tooltip.draws, 1);
    tooltip.shown = 0;
    list.Draw(nullptr);
    EXPECT_EQ(tooltip.draws, 1);
    // The tooltip is a local, so the shared pointer must not outlive it.
    HoveredSlotTooltip() = nullptr;
}

TEST(CrosshairTest, EachStateHasItsCellAboveTheScreenCentre)
{
    const CrosshairQuad friendly = MakeCrosshairQuad(CrosshairState::Friendly, 800, 600);
    EXPECT_FLOAT_EQ(friendly.uv.left, 31.0f / 128 - 0.0005f);
    EXPECT_FLOAT_EQ(friendly.uv.right, 45.0f / 128 - 0.0005f);
    // The quad is 14 pixels square and starts 7.5 left of and 57.5 above the centre: 400 - 7.5 =
    // 392.5 and 300 - 57.5 = 242.5.
    EXPECT_FLOAT_EQ(friendly.pixels.left, 392.5f);
    EXPECT_FLOAT_EQ(friendly.pixels.top, 242.5f);
    EXPECT_FLOAT_EQ(friendly.pixels.right, 406.5f);
    EXPECT_FLOAT_EQ(friendly.pixels.bottom, 256.5f);

    const CrosshairQuad neutral = MakeCrosshairQuad(CrosshairState::Neutral, 1024, 768);
    EXPECT_FLOAT_EQ(neutral.uv.left, 1.0f / 128 - 0.0005f);
    // This is 41/64 - 0.0005, and the bottom is 55/64 - 0.0005.
    EXPECT_FLOAT_EQ(neutral.uv.top, 0.640125f);
    EXPECT_FLOAT_EQ(neutral.uv.bottom, 0.858875f);
    EXPECT_FLOAT_EQ(neutral.pixels.left, 504.5f);
}

TEST(AccountNoticeTest, TheBillingKindAndOwnerChooseTheText)
{
    const std::string install = test::SampleInstall();
    ASSERT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    const auto own = [](char kind, int year = 0) {
        return AccountNoticeText(
            {.billingKind = kind, .expiryYear = year, .expiryMonth = 3, .expiryDay = 9, .remainingSeconds = 125});
    };
    const auto cafe = [](char kind) { return AccountNoticeText({.billingKind = kind, .billingOwner = 1}); };
    EXPECT_EQ(own('D', 2019), FormatTableText(962, 2019, 3, 9));
    EXPECT_EQ(own('E', 2020), TableText(967)) << "a date after 2019 is not shown";
    EXPECT_EQ(own('N'), TableText(964));
    // The 125 remaining seconds are split into 2 minutes and 5 seconds.
    EXPECT_EQ(own('T'), FormatTableText(963, 2, 5));
    EXPECT_EQ(own('B'), "");
    EXPECT_EQ(cafe('D'), TableText(965));
    EXPECT_EQ(cafe('F'), TableText(964));
    EXPECT_FALSE(cafe('S').empty());
    EXPECT_EQ(cafe('Q'), "");
    UnloadTextTable();
}
} // namespace
