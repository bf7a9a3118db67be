/*
 * Checks the window of effect icons, first through the plain functions that choose slots, sheet
 * cells and tooltip texts, then through the drawn window. The fixture installs the game data,
 * network data and creature manager that the client reaches globally, and Give writes an effect's
 * level and remaining seconds straight into the status. A window test then draws or updates and
 * looks at pixels, the blink phase, the tooltip or the area covered.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/status/StatusRecord.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/enchant/EnchantRules.h"
#include "common/base/Format.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/support/HudTest.h"

namespace
{
constexpr CreatureId kOwnId = 0x42;

// Reduces the icons to their effect numbers in slot order, so that one comparison checks both the
// choice and the order.
std::vector<int> Effects(const std::vector<enchant::Icon>& icons)
{
    std::vector<int> effects;
    for (const enchant::Icon& icon : icons)
        effects.push_back(icon.effect);
    return effects;
}

TEST(EnchantLayout, OnlyEffectsWithTimeLeftTakeSlotsAndTheServiceComesFirst)
{
    StatusEffectValues levels{};
    StatusEffectValues seconds{};
    // Effects 63 and 70 get a level and time like the rest, yet they must not appear: having time
    // left is not enough for them.
    for (const int effect : {3, 5, 9, 40, 62, 63, 70})
    {
        levels[static_cast<size_t>(effect)] = 2;
        seconds[static_cast<size_t>(effect)] = 20;
    }
    seconds[9] = 0; // run down, but not yet ended by the server
    EXPECT_EQ(Effects(enchant::LayOut(0, levels, seconds)), (std::vector<int>{3, 5, 40, 62}));
    // A service level other than 0 adds icon 64 in slot 0 and moves the effects along by one, so
    // effect 3 stands in slot 1.
    const std::vector<enchant::Icon> withService = enchant::LayOut(2, levels, seconds);
    EXPECT_EQ(Effects(withService), (std::vector<int>{64, 3, 5, 40, 62}));
    EXPECT_TRUE(withService[0].service);
    EXPECT_EQ(withService[1].slot, 1);

    // Places are in pixels. Ten slots of 26 make a row, so slot 9 lies at 9 * 26 = 234 and slot 10
    // returns to 0, one row of 26 down.
    EXPECT_EQ(enchant::SlotPlace(10).column, 0);
    EXPECT_EQ(enchant::SlotPlace(10).row, 26) << "the eleventh icon starts a second row";
    EXPECT_EQ(enchant::SlotPlace(9).column, 234);
}

TEST(EnchantLayout, TheCellsOfTheTwoSheets)
{
    // An empty cell means that the sheet has no picture for the effect.
    struct Case
    {
        int effect;
        std::optional<enchant::Cell> large;
        std::optional<enchant::Cell> small;
    };
    // Effects 34 and 15 follow the plain count from 1: 34 is index 33, which is column 3, row 3 at
    // ten to a row on the large sheet and column 5, row 2 at fourteen on the small one. Effect 44
    // breaks it: index 43 would give large column 3, but its cell is in column 9.
    const Case cases[] = {
        {1, enchant::Cell{0, 0}, enchant::Cell{0, 0}},  {34, enchant::Cell{3, 3}, enchant::Cell{5, 2}},
        {15, enchant::Cell{4, 1}, enchant::Cell{0, 1}}, {44, enchant::Cell{9, 4}, enchant::Cell{9, 3}},
        {55, enchant::Cell{4, 5}, enchant::Cell{0, 4}}, {62, enchant::Cell{9, 3}, enchant::Cell{12, 2}},
        {64, enchant::Cell{1, 7}, std::nullopt},        {65, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const auto large = enchant::LargeCell(c.effect);
        const auto small = enchant::SmallCell(c.effect);
        // These two checks must be fatal, because the cells are read through below and an empty
        // expectation can't be.
        ASSERT_EQ(large.has_value(), c.large.has_value()) << c.effect;
        ASSERT_EQ(small.has_value(), c.small.has_value()) << c.effect;
        if (large)
        {
            EXPECT_TRUE(large->column == c.large->column && large->row == c.large->row) << c.effect;
        }
        if (small)
        {
            EXPECT_TRUE(small->column == c.small->column && small->row == c.small->row) << c.effect;
        }
    }
    // The effects without a party icon are tested at both ends of their gap, 33 and 55.
    EXPECT_TRUE(enchant::HasPartyIcon(32));
    EXPECT_FALSE(enchant::HasPartyIcon(33));
    EXPECT_FALSE(enchant::HasPartyIcon(55));
    EXPECT_TRUE(enchant::HasPartyIcon(56));
}

/// The texts of the effects, and the window on the screen.
class EnchantWindow : public test::HudTest
{
protected:
    EnchantWindow()
    {
        // The globals point at members of this fixture and are set before the player's creature is
        // added.
        SetGameData(&game);
        SetNetworkData(&network);
        SetCreatureMgr(&creatures);
        network.ownCharacterId = kOwnId;
        creatures.AddCreatureData(kOwnId, {});
    }
    ~EnchantWindow() override
    {
        // The creatures go while the globals are still set, and the globals are cleared before the
        // members they point to are destroyed.
        creatures.RemoveAll();
        SetCreatureMgr(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    // The effect is used directly as an index, so it must lie within the status arrays.
    void Give(int effect, uint16_t level, uint16_t seconds)
    {
        game.status.effectLevels[static_cast<size_t>(effect)] = level;
        game.status.effectSeconds[static_cast<size_t>(effect)] = seconds;
    }

    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CCreatureManager creatures;
};

TEST_F(EnchantWindow, TooltipsCarryTheLevelsValuesAndTheTimeLeft)
{
    const StatusRecord none{};
    const auto tooltip = [&](int effect, uint16_t level, uint16_t seconds) {
        return enchant::EffectTooltip(effect, level, seconds, none, none);
    };
    const std::string format = TableText(4601);
    // Level 7 of effect 1 gives the value 14, followed by the level itself.
    EXPECT_EQ(tooltip(1, 7, 100), Format(format, 14, 7)) << "effects 1 to 4 show no time";
    EXPECT_EQ(tooltip(5, 4, 1), Format(TableText(4605), 8)) << "one second left shows no time";
    // The time shown is one second behind the time left: 31 reads as 30, and 1 leaves nothing to
    // show. At 61 and 3601 the full 60 and 3600 are each worded as 1 of a larger unit.
    EXPECT_EQ(tooltip(5, 4, 61), Format(TableText(4605), 8) + "\\1 " + TableText(4702));
    EXPECT_EQ(tooltip(5, 4, 3601), Format(TableText(4605), 8) + "\\1 " + TableText(4701));
    EXPECT_EQ(tooltip(5, 4, 31), Format(TableText(4605), 8) + "\\30 " + TableText(4703));
    EXPECT_EQ(tooltip(58, 40, 0), Format(TableText(4658), 270)) << "a level beyond the table takes its last";
    StatusRecord before{};
    before.minDamage = 50;
    // Here the number comes out of the status records: a minimum damage of 50 before the effect
    // shows as 49.
    EXPECT_EQ(enchant::EffectTooltip(35, 100, 0, before, none), Format(TableText(4635), 49));
    EXPECT_EQ(enchant::ServiceTooltip(1, 2000), TableText(4710) + "\\1 " + TableText(4700));
}

TEST_F(EnchantWindow, ElevenEffectsFillTwoRowsAndTheLastSecondsBlink)
{
    // Declared before the window, so that it also outlives it; the blinking is driven by this
    // clock and not by real time.
    CManualClock clock;
    for (int effect = 1; effect <= 11; ++effect)
        Give(effect, 3, 100);
    // Replaces the 100 seconds that the loop gave effect 2, which stands in slot 1.
    Give(2, 3, 5); // in its last seconds
    CEnchantDlg window(240, 0);
    window.Show(true);
    const Image drawn = CaptureGUI("enchant_two_rows");
    // Any pixel that differs from the canvas counts as icon. The points below lie 12 into a slot,
    // near the middle of its 26.
    const auto isIcon = [&](int x, int y) { return drawn.At(x, y) != kCanvas; };
    EXPECT_TRUE(isIcon(240 + 12, 12));
    EXPECT_TRUE(isIcon(240 + 9 * 26 + 12, 12));
    EXPECT_TRUE(isIcon(240 + 12, 26 + 12)) << "the eleventh icon";
    EXPECT_FALSE(isIcon(240 + 26 + 12, 26 + 12));

    // The icon in its last seconds shows in one phase and not in the next, 500 ms later; the others stay.
    EXPECT_TRUE(isIcon(240 + 26 + 12, 12));
    SampleInput(700, 500);
    // Stopping at 499 and then adding 1 pins the change of phase to exactly 500 ms.
    clock.Advance(499);
    UpdateWindows();
    EXPECT_EQ(window.GetBlinkPhase(), 0);
    clock.Advance(1);
    UpdateWindows();
    EXPECT_EQ(window.GetBlinkPhase(), 1);
    // The earlier picture is a copy of the first phase, so a new frame has to be drawn.
    const Image blinked = DrawGUI();
    EXPECT_FALSE(blinked.At(240 + 26 + 12, 12) != kCanvas);
    EXPECT_TRUE(blinked.At(240 + 52 + 12, 12) != kCanvas);

    // The cursor on the eleventh icon shows its tooltip; just right of the window still counts as over it.
    SampleInput(240 + 12, 26 + 12);
    const auto reported = UpdateWindows();
    EXPECT_TRUE(reported.over);
    ASSERT_TRUE(window.IsTooltipShown());
    EXPECT_EQ(window.GetTooltip().GetLines().front(), Format(TableText(4611)));
    // At x 480 in the second row, far from its single icon: the window still reports the cursor as
    // over it, but there is no effect to describe.
    SampleInput(240 + 200 + 40, 26 + 12);
    EXPECT_TRUE(UpdateWindows().over);
    EXPECT_FALSE(window.IsTooltipShown());
}
// The window is as wide as ten icons and as high as two rows, but the world shows through wherever no icon stands, and
// the names and boards there are drawn.
TEST_F(EnchantWindow, ItCoversTheWorldOnlyWhereItsIconsStand)
{
    CEnchantDlg window(240, 0);
    window.Show(true);
    const CGUIManager& manager = *CGUIManager::GetInstance();
    SampleInput(700, 500);
    UpdateWindows();
    EXPECT_FALSE(manager.CoversAny({250, 5, 420, 60})) << "without effects the window hides what lies beneath it";

    for (int effect = 1; effect <= 3; ++effect)
        Give(effect, 3, 100);
    // The window must be updated before the manager is asked again, so that its covered area
    // follows the new effects.
    UpdateWindows();
    const struct
    {
        GUIRect rect;
        bool covered;
    } kCases[] = {
        {{240, 0, 245, 5}, true},                 // the first icon
        {{240 + 2 * 26 + 20, 20, 330, 30}, true}, // the end of the third
        {{240 + 3 * 26, 0, 440, 24}, false},      // where a fourth would stand
        {{240, 26, 300, 60}, false},              // the empty second row
        {{200, 10, 241, 20}, true},               // a label that reaches under the first icon
    };
    // With three icons the first row is covered from 240 to 240 + 3 * 26 = 318. The second case
    // spans 312 to 330 and still touches the third icon; the third case begins at 318 and touches
    // none.
    for (const auto& c : kCases)
        EXPECT_EQ(manager.CoversAny(c.rect), c.covered) << c.rect.left << "," << c.rect.top;
}
} // namespace
