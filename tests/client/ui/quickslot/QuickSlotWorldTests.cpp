#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/slot/ItemIconCache.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kPowerStrike = 0x8102;
constexpr uint16_t kBattleCry = 0x8105;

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
} // namespace
