#include "client/engine/graphics/DataPaths.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/gamedata/GameTables.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/skill/InvenTab2Panel.h"
#include "client/ui/skill/SkillPanels.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/items/ItemReplyTest.h"

#include <gtest/gtest.h>

namespace
{
using Kind = ContainerKind;

constexpr uint16_t kPotion = 3001; // stacks to 20
constexpr uint16_t kShirt = 201;   // 2 x 2
constexpr uint16_t kSword = 701;   // 1 x 3
constexpr uint16_t kGreatsword = 1001;
constexpr uint16_t kShellHarness = 5101;
constexpr uint16_t kBow = 1301;
constexpr uint16_t kArrows = 1801;

class InventoryWindow : public test::ItemReplyTest
{
protected:
    InventoryWindow() : ItemReplyTest("")
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        game.status.character.profile.race = 0;
        game.status.character.profile.classId = 1;
        game.status.UpdateStatus();
        game.status.character.gold = 1234567;
        window = std::make_unique<CInvenSkillDlg>(0);
        window->SetPosition(500, 100);
        window->Show(true);
        Frame();
    }

    ~InventoryWindow() override
    {
        window.reset();
        CMessageBoxMgr::GetInstance().Shutdown();
        CItemIconCache::GetInstance().Clear();
    }

    void Frame(int x = 0, int y = 0, std::initializer_list<int> keys = {})
    {
        SampleInput(x, y, keys);
        UpdateWindows();
        CMessageBoxMgr::GetInstance().Update();
    }

    /// A click at a point of the window: the button goes down in the second frame, with the extra keys held.
    void ClickAt(int x, int y, std::initializer_list<int> extra = {}, int button = VK_LBUTTON)
    {
        const int screenX = window->GetX() + x;
        const int screenY = window->GetY() + y;
        Frame(screenX, screenY, extra);
        if (extra.size() == 0)
            Frame(screenX, screenY, {button});
        else
            Frame(screenX, screenY, {*extra.begin(), button});
        Frame(screenX, screenY, extra);
    }

    /// The middle of an inventory cell, window-relative.
    static POINT Cell(int column, int line) { return {38 + 26 * column + 13, 290 + 26 * line + 13}; }
    void ClickCell(int column, int line, std::initializer_list<int> extra = {}, int button = VK_LBUTTON)
    {
        const POINT at = Cell(column, line);
        ClickAt(at.x, at.y, extra, button);
    }

    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    void Reply17(const standin::Request& request)
    {
        // The link lets the next move go once the reply has come, as it does for a reply that arrives.
        CClientSocket::ReleaseCommand(Command::CharTakeItem);
        ParseCharTakeItem(link, Packet(Command::CharTakeItem, CByteWriter().Bytes(request.Body())));
    }

    CManualClock clock;
    std::unique_ptr<CInvenSkillDlg> window;
};

TEST_F(InventoryWindow, ItemsLieInTheirCellsAndAClickPicksOneUpAndPutsItBackWithoutARequest)
{
    CSlotItem* potion = Put(kPotion, Bag(0, 0), 5);
    Put(kShirt, Bag(2, 0));
    Put(kSword, Bag(5, 1));
    Put(kSword, Bag(0, 0, 1));
    Frame();
    ASSERT_NE(window->GetEquipPanel(), nullptr);
    EXPECT_EQ(window->GetShownTab(), 0);
    EXPECT_EQ(potion->x, window->GetX() + 38 + (26 - 24 - 1) / 2) << "centred in its cell";
    EXPECT_EQ(window->GetEquipPanel()->GetCurrentTab(), 0);
    CaptureGUI("inventory_items");

    ClickCell(0, 0);
    EXPECT_EQ(game.GetPickedItem(), potion) << "held, out of the grid";
    EXPECT_FALSE(game.status.IsInInventory(potion));
    ClickCell(0, 0);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_TRUE(game.status.IsInInventory(potion));
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
    EXPECT_TRUE(Sent(Command::CharSplitItem).empty());
}

TEST_F(InventoryWindow, ADropOnAFreeCellAsksTheServerAndItsReplyMovesTheItem)
{
    CSlotItem* shirt = Put(kShirt, Bag(0, 0));
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), shirt);
    // The highlight of the held footprint is drawn over the grid.
    const POINT target = Cell(3, 2);
    Frame(window->GetX() + target.x, window->GetY() + target.y);
    CaptureGUI("inventory_held_item");
    ClickCell(3, 2);
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    EXPECT_EQ(in.U16(), Bag(3, 2).word);
    Reply17(takes[0]);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.status.FindInventoryItemByPos(Bag(3, 2)), shirt);
}

TEST_F(InventoryWindow, ShiftSplitsAStackAndTheRestMergesBackOnItsOwnCell)
{
    CSlotItem* stack = Put(kPotion, Bag(1, 1), 10);
    ClickCell(1, 1, {VK_SHIFT});
    ASSERT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u) << "the split question";
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    panel.SplitCount() = 3;
    panel.SplitAnswer() = 0x08;
    Frame();
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 3);
    EXPECT_EQ(stack->GetCount(), 7) << "the source keeps the rest";

    // Back onto its own cell: merged, no request.
    ClickCell(1, 1);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_EQ(stack->GetCount(), 10);
    EXPECT_TRUE(Sent(Command::CharSplitItem).empty());

    // A split onto a free cell sends request 63.
    ClickCell(1, 1, {VK_SHIFT});
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    panel.SplitCount() = 3;
    panel.SplitAnswer() = 0x08;
    Frame();
    ClickCell(4, 4);
    const std::vector<standin::Request> splits = Sent(Command::CharSplitItem);
    ASSERT_EQ(splits.size(), 1u);
    CByteReader in = splits[0].Reader();
    in.U32();
    EXPECT_EQ(in.U16(), Bag(1, 1).word);
    EXPECT_EQ(in.U16(), Bag(4, 4).word);
    EXPECT_EQ(in.U8(), 3);
}

TEST_F(InventoryWindow, AStackMergesOnlyWhenDroppedOnTheTargetsTopLeftCell)
{
    Put(kSword, Bag(5, 0));
    CSlotItem* target = Put(kPotion, Bag(0, 0), 10);
    CSlotItem* held = Put(kPotion, ItemPos::Slot(Kind::Cursor, 2), 5);
    (void)held;
    ClickCell(0, 0);
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u) << "a merge is a take onto the stack";
    CByteReader in = takes[0].Reader();
    in.U32();
    in.U16();
    EXPECT_EQ(in.U16(), target->GetPos().word);
    EXPECT_EQ(in.U8(), 5);
}

TEST_F(InventoryWindow, AnItemGoesToAnotherTabUnderABlueFootprintAndARedOneRefuses)
{
    CSlotItem* shirt = Put(kShirt, Bag(0, 0));
    Put(kSword, Bag(2, 0, 1));
    Put(kSword, Bag(3, 0, 1));
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), shirt);
    // The tab boxes lie on the panel, 36 pixels below the window's top.
    gui.Click(window->GetX() + 193 + 5, window->GetY() + 36 + 290 + 5);
    Frame();
    ASSERT_EQ(window->GetEquipPanel()->GetCurrentTab(), 1);

    const auto shade = [&](int column, int line, const char* name) {
        const POINT at = Cell(column, line);
        Frame(window->GetX() + at.x, window->GetY() + at.y);
        const Image frame = CaptureGUI(name);
        // Inside the footprint's second cell, away from the held icon drawn at the cursor.
        const uint32_t pixel = frame.At(window->GetX() + at.x + 20, window->GetY() + at.y + 20);
        return std::pair(static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel & 0xFF));
    };
    const auto [redOverBoth, blueOverBoth] = shade(2, 0, "inventory_tab_refused");
    EXPECT_GT(redOverBoth, blueOverBoth + 40) << "two swords under the shirt";
    const auto [redFree, blueFree] = shade(0, 3, "inventory_tab_free");
    EXPECT_GT(blueFree, redFree + 40);

    ClickCell(0, 3);
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    in.U32();
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    EXPECT_EQ(in.U16(), Bag(0, 3, 1).word);
    Reply17(takes[0]);
    EXPECT_EQ(game.status.FindInventoryItemByPos(Bag(0, 3, 1)), shirt);
    EXPECT_EQ(game.status.FindInventoryItemByPos(Bag(0, 0)), nullptr);
}

TEST_F(InventoryWindow, EquippingSendsATakeAndTakingOffChangesNothingUntilTheRequestGoesOut)
{
    CSlotItem* shirt = Put(kShirt, Bag(0, 0));
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), shirt);
    ClickAt(120, 170); // the body area
    std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    in.U32();
    in.U16();
    EXPECT_EQ(in.U16(), ItemPos::Slot(Kind::Equipment, EquipSlot::kShirt).word);
    Reply17(takes[0]);
    EXPECT_EQ(game.status.GetEquipItem(EquipSlot::kShirt), shirt);
    Frame();
    CaptureGUI("inventory_equipped");

    // While another move waits, taking it off is refused and the slot keeps the item.
    network.itemMoveMark = true;
    ClickAt(120, 170);
    EXPECT_EQ(game.status.GetEquipItem(EquipSlot::kShirt), shirt);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    network.itemMoveMark = false;
    ClickAt(120, 170);
    EXPECT_EQ(Sent(Command::CharTakeItem).size(), 2u);
    EXPECT_EQ(game.GetPickedItem(), shirt);
    EXPECT_EQ(game.status.GetEquipItem(EquipSlot::kShirt), nullptr);
}

TEST_F(InventoryWindow, TheTabsShowOnePageAtATime)
{
    window->ShowTab(2);
    EXPECT_FALSE(window->GetEquipPanel()->IsVisible());
    EXPECT_TRUE(window->GetTab2Panel().IsVisible());
    window->ShowSkillTab();
    EXPECT_TRUE(window->GetSkillPanel().IsVisible());
    EXPECT_FALSE(window->GetTab2Panel().IsVisible());
    window->ShowItemTab();
    EXPECT_TRUE(window->GetEquipPanel()->IsVisible());
    EXPECT_EQ(window->GetShownTab(), 0);
    const CInvenSkillDlg other(7);
    EXPECT_EQ(other.GetEquipPanel(), nullptr) << "no panel for an unknown race";
}

TEST_F(InventoryWindow, ATwoHandedWeaponShowsItsRedGhostInTheOffHandAndTheOtherSetHidesIt)
{
    CSlotItem* greatsword = Put(kGreatsword, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    Frame();
    const Image frame = CaptureGUI("inventory_two_handed");
    // The off hand's box (186, 123, 50, 102) shows the icon again, shaded red.
    const POINT ghost = {window->GetX() + 186 + 25, window->GetY() + 123 + 60};
    const uint32_t pixel = frame.At(ghost.x, ghost.y);
    const uint32_t original = frame.At(window->GetX() + 20 + 25, window->GetY() + 123 + 60);
    EXPECT_GT((pixel >> 16 & 0xFF), (original >> 16 & 0xFF) + 40) << std::hex << pixel << " " << original;
    EXPECT_LT((pixel >> 8 & 0xFF) + 40, (original >> 8 & 0xFF)) << std::hex << pixel << " " << original;
    EXPECT_EQ(greatsword->x,
              window->GetX() + 20 +
                  (50 - (greatsword->GetInfo().iconRect.right - greatsword->GetInfo().iconRect.left)) / 2)
        << "the icon goes back to the main hand's box";

    // With weapon set 1 the set-0 hands are neither drawn nor picked up.
    game.status.weaponSet = 1;
    ClickAt(45, 170);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
}

TEST_F(InventoryWindow, TheWeaponSetBoxesSwitchTheSetAndTellTheServer)
{
    CSlotItem* sword = Put(kSword, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    Frame();
    // The boxes lie on the panel, 36 pixels below the window's top.
    const auto ClickBox = [&](int x, int y) {
        gui.Click(window->GetX() + x + 5, window->GetY() + 36 + y + 5);
        Frame();
    };
    ClickBox(45, 65);
    EXPECT_EQ(game.status.weaponSet, 1);
    std::vector<standin::Request> sent = Sent(Command::CharStatusFlag);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Body().size() >= 2 ? sent[0].Body()[sent[0].Body().size() - 1] : -1, 1) << "the set byte";
    // The set-0 sword is no longer drawn nor taken by a click on the main hand.
    ClickAt(45, 170);
    EXPECT_EQ(game.GetPickedItem(), nullptr);

    // The right pair of boxes does the same; a box of the set already worn changes nothing.
    ClickBox(184, 65);
    EXPECT_EQ(game.status.weaponSet, 0);
    ClickBox(18, 65);
    EXPECT_EQ(Sent(Command::CharStatusFlag).size(), 2u);
    ClickAt(45, 170);
    EXPECT_EQ(game.GetPickedItem(), sword) << "set 0 again";
}

TEST_F(InventoryWindow, ABowShowsItsGhostOnlyWhileTheOffHandIsEmpty)
{
    Put(kBow, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    const auto ghostRed = [&](const char* name) {
        Frame();
        const Image frame = CaptureGUI(name);
        // Below the arrows' icon, where only the ghost's shade can lie.
        const uint32_t pixel = frame.At(window->GetX() + 186 + 25, window->GetY() + 123 + 95);
        const uint32_t bare = frame.At(window->GetX() + 186 + 25, window->GetY() + 250 - 10);
        return (pixel >> 16 & 0xFF) > (bare >> 16 & 0xFF) + 40;
    };
    EXPECT_TRUE(ghostRed("inventory_bow")) << "without arrows the bow takes both hands";
    Put(kArrows, ItemPos::Slot(Kind::Equipment, EquipSlot::kOffHand), 50);
    EXPECT_FALSE(ghostRed("inventory_bow_arrows"));
}

TEST_F(InventoryWindow, TheSecondRaceHasItsOwnPanelWithoutWeaponSets)
{
    game.status.character.profile.race = 1;
    CInvenSkillDlg ormun(1);
    EXPECT_EQ(ormun.GetHumanPanel(), nullptr);
    ASSERT_NE(ormun.GetOrmunPanel(), nullptr);
    const CEquipPanel& panel = *ormun.GetEquipPanel();
    const DropRect* body = panel.DropAreaAt(ormun.GetX() + 120, ormun.GetY() + 150);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->area, DropArea::Body);
    SlotPtr harness = CSlotItem::CreateFromProtoID(kShellHarness, ItemPos::Slot(Kind::Cursor, 2));
    ASSERT_TRUE(harness);
    EXPECT_EQ(panel.SlotOfArea(*body, *harness), EquipSlot::kBody) << "every body item goes to slot 3";
}
} // namespace
