/*
 * Plays one sword upgrade through the client's windows and the scenario's server, and checks the
 * outcome in the player's status. The server's bag is seeded first; then the smith's menu opens
 * the window, the sword and the ore go into their special slots, and the button and the message
 * box lead to the request. The game is stepped between these actions, because the later ones read
 * state that the earlier ones bring about.
 */
#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/ItemAttributeDlg.h"
#include "tests/client/ui/inventory/scenario/AtTheSmith.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint16_t kIronOre = 2001;
constexpr uint16_t kFirstCell = 0x0002;

TEST(UpgradeScenario, TheSmithUpgradesTheWieldedSwordWithAnOreForTheFeeThatHisWindowShows)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kIronOre, .count = 3, .position = kFirstCell}};
    ASSERT_NO_FATAL_FAILURE(test::ChooseAtTheSmith(game, PopupCommand::kItemAttribute));
    auto* window = dynamic_cast<CItemAttributeDlg*>(GetGameScene()->GetWindow<CItemAttributeDlg>());
    ASSERT_TRUE(window && window->IsVisible());
    ASSERT_TRUE(GetGameScene()->GetWindow<CInvenSkillDlg>()->IsVisible());
    game.Step(3);

    // The sword from the hand into the window's item slot, then the ore from the bag into its ore slot.
    CCharStatus& status = test::CScenario::Game().status;
    CSlotItem* sword = status.GetEquipItem(EquipmentPart::Weapon);
    ASSERT_NE(sword, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        test::LayIntoSlot(game, *sword, {window->GetX() + 47, window->GetY() + 126}, SpecialSlot::UpgradeTarget));
    CSlotItem* ore = status.FindInventoryItemByPos(ItemPos{kFirstCell});
    ASSERT_NE(ore, nullptr);
    test::ClickIcon(game, *ore);
    game.ClickThroughSystem(window->GetX() + 106, window->GetY() + 87);
    ASSERT_TRUE(game.StepUntil([&] { return status.GetSpecialItem(SpecialSlot::UpgradeMaterial) != nullptr; }));

    game.Step(2);
    const std::string feeShown = window->Get<CGUILabel>(CItemAttributeDlg::Control::Fee).GetTextObject().GetText();
    const uint32_t fee = window->GetFee();
    ASSERT_GT(fee, 0u);
    EXPECT_EQ(feeShown, std::to_string(fee));
    // Read before the click, so that the charge can be told from the difference once the reply is
    // in.
    const uint32_t goldBefore = status.character.gold;
    game.Click(window->Get<CGUIButton>(CItemAttributeDlg::Control::Upgrade));
    // The button is tried again on successive steps until the click succeeds, so the box need not
    // be up in the frame of the first click.
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    ASSERT_TRUE(game.WaitForRequest(Command::CharUpgradeItem));

    // Looks the slot up anew on each call while the game steps, so no item pointer is kept across
    // frames. An empty slot or an item that is no equipment counts as not yet upgraded.
    const auto upgraded = [&] {
        const CSlotItem* item = status.GetSpecialItem(SpecialSlot::UpgradeTarget);
        const CEquipment* equipment = item ? item->GetItem().AsEquipment() : nullptr;
        return equipment && equipment->GetUpgradeLevel() == 1;
    };
    ASSERT_TRUE(game.StepUntil(upgraded)) << "the sword in the slot is not upgraded";
    EXPECT_FALSE(status.itemServices.upgradePending) << "the window takes the next upgrade";
    EXPECT_EQ(status.character.gold, goldBefore - fee) << "charged what the window showed";
    const CSlotItem* oreLeft = status.GetSpecialItem(SpecialSlot::UpgradeMaterial);
    ASSERT_NE(oreLeft, nullptr);
    // One upgrade takes one ore of the stack: 3 - 1 = 2.
    EXPECT_EQ(oreLeft->GetCount(), 2);
    game.Capture("upgrade_done");
}
} // namespace
