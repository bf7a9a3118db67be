#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/ItemSlotDlg.h"
#include "tests/client/ui/inventory/scenario/AtTheSmith.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kSoldiersSword = 702;
/// The middle of the window's first slot.
constexpr POINT kOfferedMiddle = {74, 117};

TEST(EquipmentExchangeScenario, TheSmithExchangesTheOutgrownTrainingSwordForTheSwordThatHisWindowShows)
{
    test::CScenario game;
    // The first character, a fighter of level 12, has outgrown the training sword that he wields.
    ASSERT_NO_FATAL_FAILURE(test::ChooseAtTheSmith(game, PopupCommand::kItemSlot));
    CItemSlotDlg* window = GetItemSlotDlg();
    ASSERT_TRUE(window && window->IsVisible());
    game.TapKey('I');
    ASSERT_TRUE(GetInvenSkillDlg()->IsVisible());
    game.Step(3);

    // The wielded sword into the window's slot: the window shows the sword that the exchange gives, and its price.
    CCharStatus& status = test::CScenario::Game().status;
    CSlotItem* sword = status.GetEquipItem(EquipmentPart::Weapon);
    ASSERT_NE(sword, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::LayIntoSlot(game, *sword,
                                              {window->GetX() + kOfferedMiddle.x, window->GetY() + kOfferedMiddle.y},
                                              SpecialSlot::Compensation));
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
