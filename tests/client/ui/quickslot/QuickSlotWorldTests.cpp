#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/slot/ItemIconCache.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
constexpr uint16_t kPowerStrike = 0x8102;
constexpr uint16_t kBattleCry = 0x8105;
/// The status effect that Battle Cry lays on the character while it is on.
constexpr size_t kBattleCryEffect = 1;

/// A right click on a cell of the bar's page, which reads the buttons once a frame.
void RightClickCell(test::CScenario& game, int cell)
{
    const CQuickSlotDlg* bar = GetQuickSlotDlg();
    ASSERT_NE(bar, nullptr);
    const GUIPoint at = bar->GetCellOrigin(cell);
    game.RightClickThroughSystem(at.x + 10, at.y + 10);
}

TEST(QuickSlotWorld, TheWorldShowsTheBarWhoseKeysSelectTheSecondPagesSkills)
{
    {
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
        const CQuickSlotDlg* bar = GetQuickSlotDlg();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsVisible());
        const CSkillTooltipScript* script = CSkillTooltipScript::GetInstance();
        ASSERT_NE(script, nullptr);
        EXPECT_NE(script->GetRecords().find(kBattleCry), script->GetRecords().end()) << "the sample script ran";

        CGameData& data = test::CScenario::Game();
        data.status.SetQuickSlot(12, CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::QuickSlot, 12));
        game.TapKey('X');
        EXPECT_EQ(data.input.quickSlotPage, 10);
        game.TapKey('3');
        EXPECT_EQ(data.status.GetSelectedItem(), data.status.GetQuickSlot(12));
        game.Capture("quick_slot_world");
    }
    // The bar's icons went with the client's device.
    EXPECT_EQ(CItemIconCache::GetInstance().GetSkillIconCount(), 0u);
    EXPECT_EQ(CItemIconCache::GetInstance().GetItemIconCount(), 0u);
}

TEST(QuickSlotWorld, AChantThatRanOutStartsAgainAtTheNextRightClick)
{
    // Turns of the upkeep far enough apart for the frames to see the chant on between them.
    test::CScenario game({.server = {.chantUpkeepPeriod = std::chrono::seconds(2)}});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    const auto setMana = [&](uint16_t mana) {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::WorldState>().ownMana = mana;
    };
    const auto chantOn = [&] { return data.status.effectLevels[kBattleCryEffect] != 0; };

    // Mana for the start and one more turn of the upkeep: then the server ends it.
    data.status.SetQuickSlot(0, CSlotItem::CreateSkill(kBattleCry, {0, 1}, ContainerKind::QuickSlot, 0));
    setMana(20);
    ASSERT_NO_FATAL_FAILURE(RightClickCell(game, 0));
    ASSERT_TRUE(game.StepUntil(chantOn));
    ASSERT_TRUE(game.StepUntil([&] { return !chantOn(); })) << "the mana ran short";
    setMana(100);
    ASSERT_NO_FATAL_FAILURE(RightClickCell(game, 0));
    EXPECT_TRUE(game.StepUntil(chantOn)) << "one click after it ran out starts it again";
}
} // namespace
