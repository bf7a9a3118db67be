#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "tests/client/ui/trade/TradeTest.h"
#include "tests/support/graphics/Pixels.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using Control = CStorageDlg::Control;

class StorageWindow : public test::TradeTest
{
protected:
    // Each test starts with one owned tab and a storage that is both shown and open. A test that
    // needs the opening itself has to close it first.
    StorageWindow()
    {
        storage = std::make_unique<CStorageDlg>();
        change = std::make_unique<CStoragePasswordChangeDlg>();
        entry = std::make_unique<CStoragePasswordDlg>();
        game.status.storageAccount.tabCount = 1;
        storage->Show(true);
        storage->SetOpen(true);
    }
    ~StorageWindow() override
    {
        // The storage is marked closed before any window goes, and the windows then go in the
        // reverse order of their building.
        storage->SetOpen(false);
        entry.reset();
        change.reset();
        storage.reset();
    }

    // Tabs are 54 pixels apart and the click lands 20 right and 10 down inside one: tab 2 is hit
    // at x = 1 + 108 + 20 = 129 from the window's left edge.
    void ClickTab(int tab) { gui.Click(storage->GetX() + 1 + 54 * tab + 20, storage->GetY() + 15 + 10); }
    void ClickControl(Control id)
    {
        // A control's position is relative to its window, so the window's own position is added
        // for the click.
        const CGUIObject& control = *storage->Find(id);
        gui.Click(storage->GetX() + control.GetX() + 5, storage->GetY() + control.GetY() + 5);
    }
    /// The kinds of storage request sent so far.
    std::vector<int> DepositKinds()
    {
        std::vector<int> kinds;
        for (const standin::Request& request : Sent(Command::CharDepositCmd))
        {
            CByteReader in = request.Reader();
            in.Skip(6);
            kinds.push_back(in.U8());
        }
        return kinds;
    }

    std::unique_ptr<CStorageDlg> storage;
    std::unique_ptr<CStoragePasswordChangeDlg> change;
    std::unique_ptr<CStoragePasswordDlg> entry;
};

TEST_F(StorageWindow, AnUnownedTabOffersTheNextOneAtItsPrice)
{
    // One gold below the price of 100,000: the purchase is refused before any question, and the
    // current tab stays.
    game.status.character.gold = 99999;
    ClickTab(2);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(614)));
    EXPECT_EQ(storage->GetCurrentTab(), 0);
    CloseBoxes();

    game.status.character.gold = 100000;
    ClickTab(2);
    EXPECT_EQ(BoxText(), test::Squeezed(FormatTableText(613, 2, 100000))) << "tab III offers tab II";
    Answer(true);
    Frame(0, 0);
    {
        // The request carries the number of tabs owned before the purchase, not the tab that was
        // clicked.
        const std::vector<standin::Request> sent = Sent(Command::CharDepositCmd);
        ASSERT_EQ(sent.size(), 1u);
        CByteReader in = sent[0].Reader();
        in.Skip(6);
        EXPECT_EQ(in.U8(), 2);
        EXPECT_EQ(in.U8(), 1) << "the tabs owned";
    }
    // The test now acts as the server's reply. `SetTabCaptions` takes up the new count, captions
    // index 1 "II" and makes it the current tab.
    game.status.storageAccount.tabCount = 2;
    storage->SetTabCaptions();
    EXPECT_EQ(storage->GetCurrentTab(), 1);
    EXPECT_EQ(storage->Get<CGUITabControl>(Control::Tabs).GetTab(1)->GetCaption(), "II");

    // With every tab owned, a tab is only chosen.
    game.status.storageAccount.tabCount = 4;
    ClickTab(3);
    EXPECT_EQ(storage->GetCurrentTab(), 3);
    EXPECT_TRUE(BoxText().empty());
    CaptureGUI("storage");

    // Hiding the open storage closes it on the server.
    storage->Show(false);
    // Kind 2 is the purchase and kind 4 the closing. Choosing tab 3 in between sent nothing.
    EXPECT_EQ(DepositKinds(), (std::vector<int>{2, 4}));
}

TEST_F(StorageWindow, GoldMovesAtMostWhatThereIsAndNeverOverfillsThePurse)
{
    game.status.character.gold = 700;
    game.status.storageAccount.gold = 0xFFFFFFF0;
    ClickControl(Control::Deposit);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(615)));
    // 5000 is more than the 700 in the purse, so the request below carries 700.
    Answer(true, 5000);
    Frame(0, 0);
    game.status.character.gold = 300000000;
    ClickControl(Control::Withdraw);
    // 300,000,000 + 4,000,000,000 = 4,300,000,000 is above 4,294,967,295, so the withdrawal is
    // refused and not cut down. That is why only two requests are found below.
    Answer(true, 4000000000u);
    Frame(0, 0);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(219)));
    CloseBoxes();
    game.status.character.gold = 10;
    game.status.storageAccount.gold = 300;
    ClickControl(Control::Withdraw);
    // The storage holds only 300, so 300 of the 1000 asked for are withdrawn.
    Answer(true, 1000);
    Frame(0, 0);

    const std::vector<standin::Request> sent = Sent(Command::CharTransferGold);
    ASSERT_EQ(sent.size(), 2u);
    CByteReader deposit = sent[0].Reader();
    EXPECT_EQ(deposit.U32(), kOwnId);
    EXPECT_EQ(deposit.U32(), 700u);
    // One byte holds both sides of the transfer, four bits each, and they swap with the direction:
    // 2 | 9 << 4 = 146 for a deposit, 9 | 2 << 4 = 41 for a withdrawal.
    EXPECT_EQ(deposit.U8(), 2 | 9 << 4);
    CByteReader withdrawal = sent[1].Reader();
    withdrawal.U32();
    EXPECT_EQ(withdrawal.U32(), 300u);
    EXPECT_EQ(withdrawal.U8(), 9 | 2 << 4);
}

TEST_F(StorageWindow, SplittingAStackLeavesTheRestInTheGrid)
{
    game.status.AddStorageItem(Item(10, ItemPos::Cell(ContainerKind::Storage, 1, 1), 5, 77), false);
    Frame(0, 0);
    CSlotItem& stack = *game.status.FindStorageItemBySerial(77);
    // Shift with the left button asks how many pieces to take.
    Frame(stack.x + 3, stack.y + 3, {VK_SHIFT, VK_LBUTTON});
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(170)));
    Answer(true, 2);
    Frame(0, 0);
    ASSERT_NE(game.GetPickedItem(), nullptr);
    // Two of five are held and three stay in the grid. Both parts keep serial 77 until the server
    // has split them.
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 2);
    EXPECT_EQ(game.GetPickedItem()->GetSerial(), 77u);
    EXPECT_EQ(stack.GetCount(), 3);

    // Split onto a free cell, it asks the server to split the stack that still lies at its source.
    Frame(storage->GetX() + 23 + 26 * 5 + 5, storage->GetY() + 52 + 26 * 2 + 5, {VK_LBUTTON});
    const std::vector<standin::Request> splits = Sent(Command::CharSplitItem);
    ASSERT_EQ(splits.size(), 1u);

    // The whole stack comes onto the cursor and leaves the grid.
    game.SetPickedItem(nullptr, false);
    // The split request still counts as unanswered and would hold back the next item operation.
    Replied(Command::CharSplitItem);
    Frame(0, 0);
    Frame(stack.x + 3, stack.y + 3, {VK_SHIFT, VK_LBUTTON});
    // Asking for all three that are left is no split: the stack itself is taken and nothing stays
    // behind.
    Answer(true, 3);
    Frame(0, 0);
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 3);
    EXPECT_TRUE(game.status.GetStorage().IsEmpty());
}

TEST_F(StorageWindow, AFirstPasswordIsSetThenEnteredAndEnterSendsLikeOk)
{
    // The fixture's storage is marked closed before it is hidden. Hiding an open one sends a
    // closing request, which would add to the three counted at the end.
    storage->SetOpen(false);
    storage->Show(false);
    game.status.storageAccount.hasPassword = false;
    storage->Open();
    EXPECT_EQ(storage->GetPasswordMode(), CStorageDlg::PasswordMode::Change);
    EXPECT_TRUE(change->IsVisible());
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(618)));
    CloseBoxes();

    // A valid first field and an invalid second clear both.
    auto& first = change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::First);
    auto& second = change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::Second);
    first.SetText("ab12");
    // The hyphen makes this field invalid; letters and digits pass, as "cd34" does below.
    second.SetText("c-34");
    change->Submit();
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(617)));
    EXPECT_TRUE(first.GetText().empty());
    EXPECT_TRUE(second.GetText().empty());
    CloseBoxes();
    // Cancelling without a password leaves the storage waiting for one.
    change->Cancel();
    EXPECT_EQ(storage->GetPasswordMode(), CStorageDlg::PasswordMode::Change);

    change->Show(true);
    first.SetText("ab12");
    second.SetText("cd34");
    CaptureGUI("storage_password_change");
    // The two fields may differ, so the second is not a repeat of the first. Both are sent in
    // order, and `GetNewPassword` gives the second.
    change->Submit();
    EXPECT_EQ(change->GetNewPassword(), "cd34");

    // Stands in for the server's reply. With a password on the account, `Open` shows the entry
    // window instead of the change window.
    game.status.storageAccount.hasPassword = true;
    storage->Open();
    EXPECT_TRUE(entry->IsVisible());
    auto& field = entry->Get<CGUIEdit>(CStoragePasswordDlg::Control::Field);
    field.SetFocus();
    gui.Type("cd34");
    gui.Key(VK_RETURN);
    // The field is filled again so that the click on Ok sends the same password, whatever Enter
    // left in it.
    field.SetText("cd34");
    const CGUIObject& ok = *entry->Find(CStoragePasswordDlg::Control::Ok);
    gui.Click(entry->GetX() + ok.GetX() + 5, entry->GetY() + ok.GetY() + 5);

    const std::vector<standin::Request> sent = Sent(Command::CharDepositCmd);
    // One request sets the password and two open the storage, by Enter and by Ok. The invalid
    // attempt sent none.
    ASSERT_EQ(sent.size(), 3u);
    CByteReader setting = sent[0].Reader();
    setting.Skip(6);
    EXPECT_EQ(setting.U8(), 5);
    EXPECT_EQ(setting.FixedText(4), "ab12");
    EXPECT_EQ(setting.FixedText(4), "cd34");
    for (size_t i = 1; i < 3; ++i)
    {
        CByteReader opening = sent[i].Reader();
        opening.Skip(6);
        EXPECT_EQ(opening.U8(), 1);
        EXPECT_EQ(opening.FixedText(4), "cd34");
        EXPECT_EQ(opening.U8(), 0);
    }
}

TEST_F(StorageWindow, TheHeldItemsCellsAreBlueRedOrNotDrawn)
{
    // The two items touch only at a corner, so a crate of 2 x 2 can lie over both, over one or
    // over neither.
    game.status.AddStorageItem(Item(10, ItemPos::Cell(ContainerKind::Storage, 6, 10), 1, 1), false);
    game.status.AddStorageItem(Item(10, ItemPos::Cell(ContainerKind::Storage, 7, 11), 1, 2), false);
    const SlotPtr crate = Item(30, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    const CItemGrid& grid = game.status.GetStorage();
    const int x = storage->GetX();
    const int y = storage->GetY();
    // The point is 5 pixels inside the given cell, which becomes the held item's top left cell.
    // The result is empty when nothing is to be drawn.
    const auto at = [&](int column, int line) {
        return trade::FindHighlight(*crate, grid, x, y, CStorageDlg::kGrid, x + 23 + 26 * column + 5,
                                    y + 52 + 26 * line + 5);
    };
    ASSERT_TRUE(at(6, 10));
    EXPECT_FALSE(at(6, 10)->allowed) << "over two items";
    // The right and bottom edges lie one past the last pixel: columns 6 and 7 end where column 8
    // would begin.
    EXPECT_EQ(at(6, 10)->cells, (GUIRect{x + 23 + 26 * 6, y + 52 + 26 * 10, x + 23 + 26 * 8, y + 52 + 26 * 12}));
    ASSERT_TRUE(at(5, 9));
    EXPECT_TRUE(at(5, 9)->allowed) << "over one item";
    EXPECT_TRUE(at(0, 0)->allowed);
    // The grid is 8 columns by 12 lines, and a crate at column 7 would need a column 8. A
    // highlight that does not fit is left out, not shown as refused.
    EXPECT_FALSE(at(7, 0)) << "past the right edge";
    EXPECT_FALSE(at(0, 11)) << "past the bottom";
    // The last cells reach the grid's last pixels; past them nothing is drawn.
    const SlotPtr draught = Item(10, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    const auto last = trade::FindHighlight(*draught, grid, x, y, CStorageDlg::kGrid, x + 230, y + 363);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->cells.left, x + 23 + 26 * 7);
    EXPECT_EQ(last->cells.top, y + 52 + 26 * 11);
    EXPECT_FALSE(trade::FindHighlight(*draught, grid, x, y, CStorageDlg::kGrid, x + 232, y + 60));
}

TEST_F(StorageWindow, NothingBehindTheWindowShowsThroughItsGrid)
{
    // White behind the window, as a creature's name would be; an empty cell stays black.
    const Image frame = RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        // The white goes down first and the windows are drawn over it, so any see-through part of
        // the grid would come out brighter than black.
        CGUIRectFiller::FillRect(0, 0, 1024, 768, 255, 0xFFFFFF);
        CGUIManager::GetInstance()->Render();
    });
    test::SavePng("storage-over-white", frame);
    // Two opposite corners and a cell in the middle, each sampled at its centre, 13 pixels into a
    // 26 pixel cell.
    for (const auto& [column, line] : {std::pair{0, 0}, std::pair{7, 11}, std::pair{3, 6}})
    {
        const auto x = static_cast<uint32_t>(storage->GetX() + 23 + 26 * column + 13);
        const auto y = static_cast<uint32_t>(storage->GetY() + 52 + 26 * line + 13);
        EXPECT_TRUE(test::IsColor(frame.At(x, y), 0x000000)) << column << ", " << line;
    }
}
} // namespace
