#include "client/ui/siege/ArmsKitDlg.h"
#include "tests/client/ui/siege/CampWindowTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr ItemPos kKitCell = ItemPos::Cell(ContainerKind::Inventory, 0, 0);
constexpr ItemPos kOreCell = ItemPos::Cell(ContainerKind::Inventory, 3, 0);
constexpr ItemPos kBoxPos{0x0037};

class ArmsKitWindow : public test::CampWindowTest
{
protected:
    ~ArmsKitWindow() override { game.pending.siegeKitItem = {}; }

    CSlotItem& AddToBag(uint16_t prototype, ItemPos pos, uint8_t count = 1)
    {
        game.status.AddInventoryItem(Item(prototype, pos, count), false);
        return *game.status.FindInventoryItemByPos(pos);
    }
    /// What the inventory does with a siege kit in the build time of a siege zone.
    void UseKit(CSlotItem& kit)
    {
        game.pending.siegeKitItem = CSlotRef(&kit);
        window.Show(true);
    }
    void PutInBox(uint16_t prototype, uint8_t count)
    {
        game.status.SetSpecialItem(SpecialSlot::AwaitingUse, Item(prototype, kBoxPos, count));
    }
    /// The requests of a kind since the test began; the next move may go out, as after its reply.
    std::vector<std::string> Moves(Command command)
    {
        std::vector<std::string> moves;
        for (const std::string& body : Sent(command))
            moves.push_back(body);
        network.itemMoveMark = false;
        for (const Command move : {Command::CharTakeItem, Command::CharSwapItem, Command::CharSplitItem})
            CClientSocket::ReleaseCommand(move);
        return moves;
    }

    CArmsKitDlg window;
};

TEST_F(ArmsKitWindow, TheBoxTakesMaterialThroughTheItemMovesAndPutsBackWithoutOne)
{
    window.Show(true);
    // Picked up from the box and put back: no request.
    PutInBox(7105, 20);
    window.ClickBox();
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.status.GetSpecialItem(SpecialSlot::AwaitingUse), nullptr);
    window.ClickBox();
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    ASSERT_NE(game.status.GetSpecialItem(SpecialSlot::AwaitingUse), nullptr);
    EXPECT_TRUE(Moves(Command::CharTakeItem).empty());

    // 30 onto 90 of at most 100: a take of 10 (to 0x0037).
    game.status.SetSpecialItem(SpecialSlot::AwaitingUse, Item(7105, kBoxPos, 90));
    game.SetPickedItem(Item(7105, kOreCell, 30), false);
    window.ClickBox();
    const std::vector<std::string> takes = Moves(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_NE(takes[0].find("37 00 0A"), std::string::npos) << takes[0];
    // Onto a full box: no further take.
    game.status.SetSpecialItem(SpecialSlot::AwaitingUse, Item(7105, kBoxPos, 100));
    game.SetPickedItem(Item(7105, kOreCell, 30), false);
    window.ClickBox();
    EXPECT_EQ(Moves(Command::CharTakeItem).size(), 1u);

    // Another material: a swap with the box's.
    game.SetPickedItem(Item(7106, kOreCell, 30), false);
    window.ClickBox();
    EXPECT_EQ(Moves(Command::CharSwapItem).size(), 1u);
    // Not a material: nothing.
    game.SetPickedItem(Item(10, kOreCell, 1), false);
    window.ClickBox();
    EXPECT_EQ(Moves(Command::CharTakeItem).size(), 1u);
    EXPECT_EQ(Moves(Command::CharSwapItem).size(), 1u);

    // Into an empty box from a stack that still lies in the bag: a split.
    game.status.SetSpecialItem(SpecialSlot::AwaitingUse, nullptr);
    AddToBag(7105, kOreCell, 50);
    game.SetPickedItem(Item(7105, kOreCell, 20), false);
    window.ClickBox();
    EXPECT_EQ(Moves(Command::CharSplitItem).size(), 1u);
}

TEST_F(ArmsKitWindow, OkUsesAUsableKitThatIsStillThere)
{
    CSlotItem& plain = AddToBag(3301, kKitCell);
    UseKit(plain);
    window.Confirm();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(Sent(Command::CharUseItem).empty());
    window.Show(false);

    CSlotItem& kit = AddToBag(3300, ItemPos::Cell(ContainerKind::Inventory, 5, 0));
    UseKit(kit);
    CaptureGUI("arms_kit");
    window.Confirm();
    // Hiding forgets the kit, so that the next use of a kit opens the window again.
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(game.pending.siegeKitItem.Get(), nullptr);
    EXPECT_EQ(Sent(Command::CharUseItem), (std::vector<std::string>{"07 00 00 00 07 00 00 00 52 00 00"}));
}
} // namespace
