#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/slot/ItemIconCache.h"
#include "tests/support/scenario/Fight.h"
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

/// The skill window's slot that shows the skill; null without one.
const CSlotItem* LearnedSkillSlot(uint16_t skill)
{
    for (const SlotPtr& slot : test::CScenario::Game().status.skillSlots)
        if (slot && slot->GetSkillID(false) == skill)
            return slot.get();
    return nullptr;
}

// A skill taken from the skills window and dropped on the bar's end cap goes into the first free quick slot and is
// the selected skill, which the end cap shows; it went into the slot only, and the end cap kept the skill before.
TEST(QuickSlotWorld, ASkillDroppedOnTheEndCapIsTheSelectedSkill)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    game.TapKey('K');
    const CInvenSkillDlg* window = GetInvenSkillDlg();
    ASSERT_TRUE(window && window->IsVisible());
    game.Step(2);
    const CSlotItem* learned = LearnedSkillSlot(kPowerStrike);
    ASSERT_NE(learned, nullptr) << "the character knows no Power Strike";
    game.ClickThroughSystem(learned->x + 10, learned->y + 10);
    ASSERT_TRUE(game.StepUntil([&] { return data.GetPickedItem() != nullptr; })) << "the skill was not taken up";

    const CQuickSlotDlg* bar = GetQuickSlotDlg();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->IsVertical());
    game.ClickThroughSystem(bar->GetX() + 300, bar->GetY() + 24);
    ASSERT_TRUE(game.StepUntil([&] { return !data.GetPickedItem() && !data.requests.quickSlotMove; }))
        << "the drop on the end cap was not answered";
    const CSlotItem* slot = data.status.GetQuickSlot(0);
    ASSERT_NE(slot, nullptr) << "the skill is in no quick slot";
    EXPECT_EQ(slot->GetSkillID(false), kPowerStrike);
    EXPECT_EQ(data.status.GetSelectedItem(), slot) << "the skill on the end cap is not the selected one";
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

/// The server's figure of the character's mana, which its chants spend.
void SetOwnMana(test::CScenario& game, uint16_t mana)
{
    const auto lock = game.Server().Lock();
    game.Server().State<standin::WorldState>().ownMana = mana;
}

/// Battle Cry in the bar's second cell, as the skill window puts it there, and a right click on that cell through the
/// system's button, which switches it; true once the status effect that it lays shows on the character, or is gone.
bool SwitchBattleCry(test::CScenario& game, bool on)
{
    CGameData& data = test::CScenario::Game();
    if (!data.status.GetQuickSlot(1))
        data.status.SetQuickSlot(1, CSlotItem::CreateSkill(kBattleCry, {0, 1}, ContainerKind::QuickSlot, 1));
    RightClickCell(game, 1);
    return game.StepUntil([&] {
        const TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
        return own && own->GetEffect() && own->GetEffect()->IsEnchantSet(static_cast<uint8_t>(kBattleCryEffect)) == on;
    });
}

// The server begins each entry with no chant on; the client that still held the last one as on took the first right
// click on the chant's cell after the entry for a switch-off, which it could not send, and nothing happened.
TEST(QuickSlotWorld, AChantLeftOnIsSwitchedOnByTheFirstRightClickAfterTheNextEntry)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(SwitchBattleCry(game, true)) << "the right click did not switch Battle Cry on";

    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    EXPECT_TRUE(SwitchBattleCry(game, true)) << "the first right click after the entry did not switch it on";
    EXPECT_TRUE(SwitchBattleCry(game, false)) << "the next one did not switch it off";
}

// The fall ends the chants. The client that still held Battle Cry as on took the first right click after the respawn
// for a switch-off, and nothing happened.
TEST(QuickSlotWorld, AChantEndsWithTheFallAndTheFirstRightClickAfterTheRespawnSwitchesItOn)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    ASSERT_TRUE(SwitchBattleCry(game, true)) << "the right click did not switch Battle Cry on";

    ASSERT_NO_FATAL_FAILURE(test::BittenToDeath(game));
    const auto own = [] { return GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId); };
    EXPECT_TRUE(game.StepUntil([&] { return !own()->GetEffect()->IsEnchantSet(1); })) << "Battle Cry outlived the fall";
    CRespawnAreaDlg* death = GetGameScene()->GetRespawnAreaDlg();
    ASSERT_TRUE(game.StepUntil([&] {
        game.ClickThroughSystem(40, 300);
        return death->IsVisible();
    }));
    game.Click(death->Get<CGUIObject>(CRespawnAreaDlg::Control::Respawn));
    ASSERT_TRUE(game.StepUntil([&] { return !own()->motion.dead; }));

    EXPECT_TRUE(SwitchBattleCry(game, true)) << "the first right click after the respawn did not switch it on";
}

TEST(QuickSlotWorld, AChantThatRanOutStartsAgainAtTheNextRightClick)
{
    // Turns of the upkeep far enough apart for the frames to see the chant on between them.
    test::CScenario game({.server = {.chantUpkeepPeriod = std::chrono::seconds(2)}});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    const auto chantOn = [&] { return data.status.effectLevels[kBattleCryEffect] != 0; };

    // Mana for the start and one more turn of the upkeep: then the server ends it.
    data.status.SetQuickSlot(0, CSlotItem::CreateSkill(kBattleCry, {0, 1}, ContainerKind::QuickSlot, 0));
    SetOwnMana(game, 20);
    ASSERT_NO_FATAL_FAILURE(RightClickCell(game, 0));
    ASSERT_TRUE(game.StepUntil(chantOn));
    ASSERT_TRUE(game.StepUntil([&] { return !chantOn(); })) << "the mana ran short";
    SetOwnMana(game, 100);
    ASSERT_NO_FATAL_FAILURE(RightClickCell(game, 0));
    EXPECT_TRUE(game.StepUntil(chantOn)) << "one click after it ran out starts it again";
}

// A right click on the chant's cell with too little mana starts nothing; the client took the chant as on all the same,
// and the first right click once the mana was there switched it off, so that only the one after started it.
TEST(QuickSlotWorld, AChantRefusedForWantOfManaStartsAtTheNextRightClick)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    const auto answered = [&] {
        const auto lock = game.Server().Lock();
        return game.Server().State<standin::WorldState>().attackRequests;
    };

    data.status.SetQuickSlot(0, CSlotItem::CreateSkill(kBattleCry, {0, 1}, ContainerKind::QuickSlot, 0));
    SetOwnMana(game, 1);
    const auto before = answered();
    ASSERT_NO_FATAL_FAILURE(RightClickCell(game, 0));
    ASSERT_TRUE(game.StepUntil([&] { return answered() > before; })) << "the right click sent no switch";
    game.Step(10);
    ASSERT_EQ(data.status.effectLevels[kBattleCryEffect], 0) << "Battle Cry started without its mana";

    SetOwnMana(game, 100);
    ASSERT_NO_FATAL_FAILURE(RightClickCell(game, 0));
    EXPECT_TRUE(game.StepUntil([&] { return data.status.effectLevels[kBattleCryEffect] != 0; }))
        << "the first right click with the mana there did not start it";
}
} // namespace
