#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/inventory/EnhanceDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "tests/client/ui/inventory/scenario/AtTheSmith.h"
#include "tests/support/items/SampleItems.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Carried.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint16_t kTrainingSword = 701;
constexpr CreatureId kSmith = 0x40000002;
// The same position word places the second sword in the server's state and finds it in the
// client's bag, so both have to use this constant.
constexpr uint16_t kFirstCell = 0x0002;
constexpr int kMaxDamage = 2;
/// The middle of the slot of each of the window's panels, which lie below its title.
constexpr POINT kSlotMiddle = {51, 15 + 101};

// Works from the window's present position, so it is called when the point is needed. The target,
// the material and the result all lie at this same spot on their panels.
POINT SlotOf(const CEnhanceDlg& window)
{
    return {window.GetX() + kSlotMiddle.x, window.GetY() + kSlotMiddle.y};
}

// Gives -1 for a missing item or one that is no equipment, so such an item cannot pass for one
// with a damage of 0 or more.
int MaxDamageOf(const CSlotItem* item)
{
    const CEquipment* equipment = item ? item->GetItem().AsEquipment() : nullptr;
    return equipment ? equipment->GetValueWithoutRunes(Attribute::MaxDamage) : -1;
}

/// A second training sword in the bag, as the smith's refreshed shop rolls one at a good grade, and the smith's graft
/// window opened from his menu; null when it did not open.
CEnhanceDlg* OpenTheGraftWithASecondSword(test::CScenario& game)
{
    const standin::CarriedItem second = test::RolledPiece(kTrainingSword);
    // The bag has to be filled before ChooseAtTheSmith enters the world, since the client receives
    // its items on entry.
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kTrainingSword, .count = second.count, .position = kFirstCell, .details = second.details}};
    test::ChooseAtTheSmith(game, PopupCommand::kEnhance);
    CEnhanceDlg* window = GetEnhanceDlg();
    // The fatal assertions return without a value and so cannot be used in a function that returns
    // a pointer. A failure inside ChooseAtTheSmith is therefore looked up here and turned into
    // null.
    if (testing::Test::HasFatalFailure() || !window || !window->IsVisible())
        return nullptr;
    game.Step(3);
    return window;
}

TEST(GraftScenario, TheSmithGraftsTheBetterDamageOfASecondSwordOntoTheWieldedOneForTheFeeThatHisWindowShows)
{
    test::CScenario game;
    CEnhanceDlg* window = OpenTheGraftWithASecondSword(game);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(GetInvenSkillDlg()->IsVisible());

    // The wielded sword into the first panel's slot, then on to the second panel.
    CCharStatus& status = test::CScenario::Game().status;
    CSlotItem* sword = status.GetEquipItem(EquipmentPart::Weapon);
    ASSERT_NE(sword, nullptr);
    const int damageBefore = MaxDamageOf(sword);
    ASSERT_NO_FATAL_FAILURE(test::LayIntoSlot(game, *sword, SlotOf(*window), SpecialSlot::GraftTarget));
    game.Click(window->Get<CGUIButton>(CEnhanceDlg::Control::Next1));
    // Steps count from 0, so 1 is the second panel, the one with the material slot and the
    // attribute list.
    ASSERT_TRUE(game.StepUntil([&] { return window->GetStep() == 1; }));

    // The second sword into the material slot; its damage row shows a gain in green.
    CSlotItem* material = status.FindInventoryItemByPos(ItemPos{kFirstCell});
    ASSERT_NE(material, nullptr);
    const int materialDamage = MaxDamageOf(material);
    // The graft is only worth testing if the material is better, and this also stops the test when
    // its damage could not be read.
    ASSERT_GT(materialDamage, damageBefore);
    // Adding 1 before the whole-number division rounds a half up: 10 and 15 give 26 / 2 = 13,
    // where plain division would give 12.
    const int grafted = (damageBefore + materialDamage + 1) / 2; // halfway, rounded up
    ASSERT_NO_FATAL_FAILURE(test::LayIntoSlot(game, *material, SlotOf(*window), SpecialSlot::GraftMaterial));
    const CEnhancePanel2& panel = window->GetPanel2();
    const auto& list = window->Get<CGUIListView>(CEnhanceDlg::Control::List);
    // Measures the text of the first column in every row against its cell, so that a name too long
    // for the list is reported by its words.
    for (int shown = 0; shown < list.GetRowCount(); ++shown)
    {
        const CGUIListRow* cells = list.GetListRow(shown);
        ASSERT_NE(cells, nullptr);
        EXPECT_LE(GetTextWidth(*cells->GetCellText(0)), cells->GetCellWidth(0))
            << "\"" << *cells->GetCellText(0) << "\" is cut by its cell";
    }
    // Looks the row up by its code, as its place in the list is not fixed. If the code is absent,
    // row ends at the row count and the next check fails.
    int row = 0;
    while (row < panel.GetRowCount() && panel.GetRowCode(row) != kMaxDamage)
        ++row;
    ASSERT_LT(row, panel.GetRowCount());
    ASSERT_TRUE(panel.IsRowSelectable(row));
    // The point is relative to the list and lies in the middle of the row, one pixel lower. With
    // rows 16 high, row 2 is clicked at y 32 + 8 + 1 = 41. This counts from the top of the list,
    // so it must not be scrolled.
    game.Click(list, POINT{list.GetWidth() / 3, row * list.GetRowHeight() + list.GetRowHeight() / 2 + 1});
    ASSERT_TRUE(game.StepUntil([&] { return window->GetSelectedAttribute() == kMaxDamage; }));
    game.Step(2);
    // The fee is taken before the graft starts, so that the label and the later charge are both
    // held against the same number.
    const std::optional<uint32_t> fee = window->PreviewCost(kMaxDamage);
    ASSERT_TRUE(fee.has_value());
    EXPECT_EQ(window->Get<CGUILabel>(CEnhanceDlg::Control::Cost).GetTextObject().GetText(), std::to_string(*fee));

    // Next starts the graft; the request goes once the start effect has played.
    const uint32_t goldBefore = status.character.gold;
    game.Click(window->Get<CGUIButton>(CEnhanceDlg::Control::Next2));
    ASSERT_TRUE(game.WaitForRequest(Command::CharItemOptionGraft));
    ASSERT_TRUE(game.StepUntil([&] { return status.GetSpecialItem(SpecialSlot::GraftResult) != nullptr; }))
        << "the graft was not answered";
    const CSlotItem* result = status.GetSpecialItem(SpecialSlot::GraftResult);
    // The result must carry the halfway value worked out before the graft, not the material's full
    // damage.
    EXPECT_EQ(MaxDamageOf(result), grafted);
    EXPECT_EQ(status.character.gold, goldBefore - *fee) << "charged what the window showed";
    EXPECT_EQ(status.GetSpecialItem(SpecialSlot::GraftTarget), nullptr);
    EXPECT_EQ(status.GetSpecialItem(SpecialSlot::GraftMaterial), nullptr) << "the material is used up";
    game.Step(2);
    game.Capture("graft_done");

    // The grafted sword is taken out of the window, which closes, and laid into the bag.
    const POINT slot = SlotOf(*window);
    game.ClickThroughSystem(slot.x, slot.y);
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().GetPickedItem() != nullptr; }));
    EXPECT_FALSE(window->IsVisible());
    const CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_TRUE(inventory->IsVisible());
    // The point lies 13 pixels inside the bag's first cell, whose corner is at (38, 290) in the
    // inventory window. The cell is free, because the second sword was taken from it as material.
    game.ClickThroughSystem(inventory->GetX() + 38 + 13, inventory->GetY() + 290 + 13);
    ASSERT_TRUE(game.WaitForRequest(Command::CharTakeItem));
    // The item is looked up afresh at every step and recognised by its grafted damage, so any
    // other sword in that cell would not satisfy the wait.
    EXPECT_TRUE(game.StepUntil([&] {
        const CSlotItem* laid = status.FindInventoryItemByPos(ItemPos{kFirstCell});
        return laid && MaxDamageOf(laid) == grafted;
    })) << "the stand-in did not follow the grafted sword out of the window";
}

TEST(GraftScenario, APieceLeftInTheClosedWindowWaitsThereAndIsInTheBagAgainAfterTheCharacterSelect)
{
    test::CScenario game;
    CEnhanceDlg* window = OpenTheGraftWithASecondSword(game);
    ASSERT_NE(window, nullptr);
    CCharStatus& status = test::CScenario::Game().status;
    // This time the sword from the bag goes into the target slot, and the wielded one stays where
    // it is.
    CSlotItem* sword = status.FindInventoryItemByPos(ItemPos{kFirstCell});
    ASSERT_NE(sword, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::LayIntoSlot(game, *sword, SlotOf(*window), SpecialSlot::GraftTarget));

    // Cancel closes the window with the sword in it; the window shows it again when it opens.
    game.Click(window->Get<CGUIButton>(CEnhanceDlg::Control::Close));
    ASSERT_TRUE(game.StepUntil([&] { return !window->IsVisible(); }));
    EXPECT_NE(status.GetSpecialItem(SpecialSlot::GraftTarget), nullptr);
    // The menu is opened again directly, as the character still stands beside the smith and needs
    // no new entry into the world.
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kSmith, PopupCommand::kEnhance));
    ASSERT_TRUE(window->IsVisible());
    EXPECT_NE(status.GetSpecialItem(SpecialSlot::GraftTarget), nullptr) << "the reopened window lost the sword";
    ASSERT_TRUE(game.PressSystemKeyUntil(VK_ESCAPE, [&] { return !window->IsVisible(); })) << "Esc left it open";

    // Left there over the character select, it comes back into the bag.
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    // Entering the world again does not mean that its windows exist at once, so the test waits for
    // the inventory before it looks for the sword.
    ASSERT_TRUE(game.StepUntil([] { return GetInvenSkillDlg() != nullptr; }));
    game.Step(5);
    // Searched by prototype and not by cell, since the sword only has to be back in the bag,
    // wherever it was put. The target slot must be empty as well, or the piece would exist twice.
    const CSlotItem* back = status.FindInventoryItemById(kTrainingSword);
    EXPECT_NE(back, nullptr) << "the sword left in the window is lost";
    EXPECT_EQ(status.GetSpecialItem(SpecialSlot::GraftTarget), nullptr);
}
} // namespace
