#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/ItemSlotDlg.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
constexpr CreatureId kSmith = 0x40000002;
constexpr uint16_t kSoldiersSword = 702;
/// The middle of the window's first slot.
constexpr POINT kOfferedMiddle = {74, 117};

TEST(EquipmentExchangeScenario, TheSmithExchangesTheOutgrownTrainingSwordForTheSwordThatHisWindowShows)
{
    test::CScenario game;
    // In the village of zone 8, a few steps from the smith and facing him. The first character, a fighter of level
    // 12, has outgrown the training sword that he wields.
    game.Server().State<standin::AuthState>().zone = 8;
    game.Server().State<standin::WorldState>().own = {1418.0f, 10.0f, 1440.0f};
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Step(10);
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kSmith, PopupCommand::kItemSlot));
    CItemSlotDlg* window = GetItemSlotDlg();
    ASSERT_TRUE(window && window->IsVisible());
    game.TapKey('I');
    ASSERT_TRUE(GetInvenSkillDlg()->IsVisible());
    game.Step(3);

    // The wielded sword into the window's slot: the window shows the sword that the exchange gives, and its price.
    CCharStatus& status = test::CScenario::Game().status;
    CSlotItem* sword = status.GetEquipItem(EquipmentPart::Weapon);
    ASSERT_NE(sword, nullptr);
    const auto& icon = sword->GetInfo().iconRect;
    game.ClickThroughSystem(sword->x + icon.Width() / 2, sword->y + icon.Height() / 2);
    ASSERT_EQ(test::CScenario::Game().GetPickedItem(), sword);
    game.ClickThroughSystem(window->GetX() + kOfferedMiddle.x, window->GetY() + kOfferedMiddle.y);
    ASSERT_TRUE(game.StepUntil([&] { return status.GetSpecialItem(SpecialSlot::Compensation) == sword; }));
    const auto& preview = status.itemServices.compensationPreview;
    ASSERT_TRUE(game.StepUntil([&] { return preview != nullptr; })) << "no exchange shown";
    EXPECT_EQ(preview->GetProtoID(), kSoldiersSword);
    const int32_t difference = window->GetGoldDifference();
    ASSERT_LT(difference, 0) << "the better sword costs";
    EXPECT_EQ(window->Get<CGUILabel>(CItemSlotDlg::Control::Difference).GetTextObject().GetText(),
              FormatSignedThousands(difference));
    game.Capture("exchange_shown");

    const uint32_t goldBefore = status.character.gold;
    game.Click(window->Get<CGUIButton>(CItemSlotDlg::Control::Confirm));
    ASSERT_TRUE(game.WaitForRequest(Command::CharEnhanceClose));
    EXPECT_FALSE(window->IsVisible());
    ASSERT_TRUE(game.StepUntil([&] { return status.FindInventoryItemById(kSoldiersSword) != nullptr; }))
        << "the exchanged sword did not come";
    EXPECT_EQ(status.character.gold, goldBefore - static_cast<uint32_t>(-difference))
        << "charged what the window showed";
    EXPECT_EQ(status.GetEquipItem(EquipmentPart::Weapon), nullptr);
    EXPECT_EQ(status.GetSpecialItem(SpecialSlot::Compensation), nullptr);
    game.Step(2);
    game.Capture("exchange_done");
}
} // namespace
