/*
 * Plays the smith's exchange of an outgrown weapon from his menu to the result, once with enough
 * gold and once with too little. Both tests begin with OfferTheWieldedSword, which leaves the
 * exchange window open, the wielded sword in the compensation slot and the preview filled. They
 * then press Confirm and compare the window, the slots and the purse with what was shown before.
 */
#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/ItemSlotDlg.h"
#include "tests/client/ui/inventory/scenario/AtTheSmith.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint16_t kSoldiersSword = 702;
/// The middle of the window's first slot.
constexpr POINT kOfferedMiddle = {74, 117};

/// At the smith with his exchange window open and the wielded training sword laid into its slot, the window showing
/// the sword that the exchange gives. Failures are the test's.
void OfferTheWieldedSword(test::CScenario& game)
{
    // The first character, a fighter of level 12, has outgrown the training sword that he wields.
    ASSERT_NO_FATAL_FAILURE(test::ChooseAtTheSmith(game, PopupCommand::kItemSlot));
    CItemSlotDlg* window = GetItemSlotDlg();
    ASSERT_TRUE(window && window->IsVisible());
    // The inventory window has to be open, because LayIntoSlot picks the sword up by clicking its
    // icon there.
    game.TapKey('I');
    ASSERT_TRUE(GetInvenSkillDlg()->IsVisible());
    game.Step(3);

    CCharStatus& status = test::CScenario::Game().status;
    CSlotItem* sword = status.GetEquipItem(EquipmentPart::Weapon);
    ASSERT_NE(sword, nullptr);
    // The slot's middle is given relative to the window, so the window's position is added to get
    // the screen point.
    ASSERT_NO_FATAL_FAILURE(test::LayIntoSlot(game, *sword,
                                              {window->GetX() + kOfferedMiddle.x, window->GetY() + kOfferedMiddle.y},
                                              SpecialSlot::Compensation));
    // A reference to the pointer itself, so the condition below sees it change from null once the
    // preview is there.
    const auto& preview = status.itemServices.compensationPreview;
    ASSERT_TRUE(game.StepUntil([&] { return preview != nullptr; })) << "no exchange shown";
}

TEST(EquipmentExchangeScenario, TheSmithExchangesTheOutgrownTrainingSwordForTheSwordThatHisWindowShows)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(OfferTheWieldedSword(game));
    CItemSlotDlg* window = GetItemSlotDlg();
    CCharStatus& status = test::CScenario::Game().status;
    const auto& preview = status.itemServices.compensationPreview;
    EXPECT_EQ(preview->GetProtoID(), kSoldiersSword);
    // A negative difference is what the player has to pay. It is read before Confirm, as it is the
    // price that the later gold check relies on.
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
    // The difference is negated before the cast, so that a positive amount is subtracted: with a
    // difference of -1200, a purse of 5000 must end at 3800.
    EXPECT_EQ(status.character.gold, goldBefore - static_cast<uint32_t>(-difference))
        << "charged what the window showed";
    // The new sword arrives in the bag and is not wielded: the weapon slot stays empty, and the
    // old sword is gone from the exchange slot too.
    EXPECT_EQ(status.GetEquipItem(EquipmentPart::Weapon), nullptr);
    EXPECT_EQ(status.GetSpecialItem(SpecialSlot::Compensation), nullptr);
    game.Step(2);
    game.Capture("exchange_done");
}

TEST(EquipmentExchangeScenario, AnExchangeThePurseCannotPayIsRefusedWithTheWordsOfMissingGoldAndKeepsTheSword)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(OfferTheWieldedSword(game));
    CItemSlotDlg* window = GetItemSlotDlg();
    CCharStatus& status = test::CScenario::Game().status;
    ASSERT_LT(window->GetGoldDifference(), 0);
    // One gold piece less than the price, the largest purse that must still be refused: for a
    // difference of -1200 that is 1199.
    status.character.gold = static_cast<uint32_t>(-window->GetGoldDifference()) - 1;

    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    game.Click(window->Get<CGUIButton>(CItemSlotDlg::Control::Confirm));
    ASSERT_TRUE(game.StepUntil([&] { return boxes.GetCount() == 1; })) << "the refusal was not told";
    // The box may break its message over several lines. They are joined with single spaces, so the
    // comparison does not depend on where the breaks fall.
    std::string said;
    for (const std::string& line : boxes.GetFront()->GetLines())
        said += (said.empty() ? "" : " ") + line;
    // The same number tells a repair that the purse cannot pay: the words must fit both.
    EXPECT_EQ(said, "You do not have enough gold.");
    game.Step(2);
    game.Capture("exchange_refused");
    // A refusal changes nothing: the window stays open and the sword can still be taken back or
    // offered again.
    EXPECT_TRUE(window->IsVisible());
    EXPECT_NE(status.GetSpecialItem(SpecialSlot::Compensation), nullptr) << "the offered sword stays in its slot";
}
} // namespace
