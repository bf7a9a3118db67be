#include "client/core/GameData.h"
#include "client/core/RequestWrappers.h"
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

/// The skill window's slot that shows the skill; null without one.
const CSlotItem* LearnedSkillSlot(uint16_t skill)
{
    for (const SlotPtr& slot : test::CScenario::Game().status.skillSlots)
        if (slot && slot->GetSkillID(false) == skill)
            return slot.get();
    return nullptr;
}

// The server keeps the bar: what the player put on it, and where he moved it, is there again at his next entry.
TEST(QuickSlotWorld, TheBarComesBackAsItWasLeftAtTheNextEntry)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CCharStatus& status = test::CScenario::Game().status;
    const CSlotItem* learned = LearnedSkillSlot(kPowerStrike);
    ASSERT_NE(learned, nullptr) << "the character knows no Power Strike";
    const auto moved = [&] { return !test::CScenario::Game().requests.quickSlotMove; };

    ASSERT_EQ(RequestQuickSlotMove(learned, 3, 0, 1), 1);
    ASSERT_TRUE(game.StepUntil(moved));
    ASSERT_NE(status.GetQuickSlot(0), nullptr);
    ASSERT_EQ(RequestQuickSlotMove(status.GetQuickSlot(0), 3, 4, 1), 1);
    ASSERT_TRUE(game.StepUntil(moved));
    ASSERT_NE(status.GetQuickSlot(4), nullptr);

    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    EXPECT_EQ(status.GetQuickSlot(0), nullptr);
    const CSlotItem* slot = status.GetQuickSlot(4);
    ASSERT_NE(slot, nullptr) << "the bar came back empty";
    EXPECT_TRUE(slot->IsSkill());
    EXPECT_EQ(slot->GetSkillID(false), kPowerStrike);
    // At the grade and level that the character knows it at.
    EXPECT_EQ(slot->GetGrade(), 0);
    EXPECT_EQ(slot->GetCount(), 1);
}
} // namespace
