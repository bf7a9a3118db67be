/*
 * Drives the exchange window with clicks and simulated server echoes, then checks the requests it
 * sends and the gold and items left in the game state. ClickControl and OfferGold act as the
 * player, while SetLocked, SetAccepted, Complete and Cancel are called directly in place of the
 * server's messages. Commands and Transfers decode what was sent. Since no server moves the gold,
 * tests write the new balances into the game status themselves between steps.
 */
#include "client/game/process/GameProcess.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "common/base/Clock.h"
#include "tests/client/ui/trade/TradeTest.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace
{
using Control = CExchangeDlg::Control;
constexpr uint32_t kPartner = 6001;

class ExchangeWindow : public test::TradeTest
{
protected:
    ExchangeWindow()
    {
        game.account.nationChosen = true;
        game.CreateGameProcess(0);
        // Set before the window is built. Commands() expects this id in the exchange commands it
        // reads.
        game.GetGameProcess()->exchangePartner = kPartner;
        exchange = std::make_unique<CExchangeDlg>();
        exchange->Show(true);
    }
    // The window is destroyed here, ahead of the base fixture and the game state that it works on.
    ~ExchangeWindow() override { exchange.reset(); }

    void ClickControl(Control id)
    {
        const CGUIObject& control = *exchange->Find(id);
        // A control's position is relative to the window, so both are added; 4 pixels more land
        // inside its top left corner.
        gui.Click(exchange->GetX() + control.GetX() + 4, exchange->GetY() + control.GetY() + 4);
    }
    /// The exchange commands sent so far.
    std::vector<int> Commands()
    {
        std::vector<int> kinds;
        for (const standin::Request& request : Sent(Command::CharExchangeCmd))
        {
            CByteReader in = request.Reader();
            EXPECT_EQ(in.U32(), kOwnId);
            EXPECT_EQ(in.U32(), kPartner);
            kinds.push_back(in.U8());
        }
        return kinds;
    }
    // The containers byte packs two container numbers, the source in the low four bits and the
    // destination in the high four. Raising an offer gives 2 | 8 << 4, which is 130, from the
    // purse to the offer; lowering it gives 8 | 2 << 4, which is 40.
    struct Transfer
    {
        uint32_t amount;
        uint8_t containers;
        bool operator==(const Transfer&) const = default;
    };
    std::vector<Transfer> Transfers()
    {
        std::vector<Transfer> transfers;
        for (const standin::Request& request : Sent(Command::CharTransferGold))
        {
            CByteReader in = request.Reader();
            // Not compared, but it has to be read to reach the amount behind it.
            in.U32();
            const uint32_t amount = in.U32();
            transfers.push_back({amount, in.U8()});
        }
        return transfers;
    }
    void OfferGold(uint32_t amount)
    {
        ClickControl(Control::Gold);
        EXPECT_EQ(BoxText(), test::Squeezed(TableText(128)));
        Answer(true, amount);
        // The answer is followed by a frame so that the window can act on it before the test goes
        // on.
        Frame(0, 0);
    }

    std::unique_ptr<CExchangeDlg> exchange;
};

TEST_F(ExchangeWindow, AChangedGoldOfferMovesOnlyTheDifferenceAfterWithdrawingTheMarks)
{
    // The purse of 1000 has given 100 to the offer already.
    game.status.character.gold = 900;
    game.status.exchangeGold.own = 100;
    OfferGold(300);
    game.status.character.gold = 700;
    game.status.exchangeGold.own = 300;
    OfferGold(50);
    game.status.character.gold = 950;
    game.status.exchangeGold.own = 50;
    OfferGold(5000);
    // Going from 100 to 300 sends 200, and from 300 down to 50 sends 250 back. The wish for 5000
    // is cut to the 950 still in the purse, which brings the offer to the full 1000.
    EXPECT_EQ(Transfers(), (std::vector<Transfer>{{200, 2 | 8 << 4}, {250, 8 | 2 << 4}, {950, 2 | 8 << 4}}));
    // Withdrawing the lock is 8 and withdrawing the acceptance is 4; the pair goes out for each of
    // the three changes.
    EXPECT_EQ(Commands(), (std::vector<int>{8, 4, 8, 4, 8, 4}));
}

TEST_F(ExchangeWindow, LockThenAcceptThenCompleteAndTheEchoesMarkTheirSide)
{
    Frame(0, 0);
    ClickControl(Control::OwnLock);
    EXPECT_TRUE(exchange->Get<CGUICheckBox>(Control::OwnLock).IsChecked());
    // From here the server's echoes are played by hand; the id tells whose mark changes.
    exchange->SetLocked(kPartner);
    EXPECT_EQ(exchange->Find(Control::PartnerLock)->GetCheckState(), 1);
    exchange->ClearLocked(kOwnId);
    EXPECT_FALSE(exchange->Get<CGUICheckBox>(Control::OwnLock).IsChecked());
    // The lock was just cleared, so it is set again: both sides stand locked when the acceptance
    // is clicked.
    exchange->SetLocked(kOwnId);
    Frame(0, 0);
    ClickControl(Control::OwnAccept);
    Frame(0, 0);
    // The partner accepts, the player takes the mark back and gives it again: now that completes.
    exchange->SetAccepted(kPartner);
    ClickControl(Control::OwnAccept);
    Frame(0, 0);
    ClickControl(Control::OwnAccept);
    // The lock sends 7, the first acceptance 3, taking it back 4. The last click finds the
    // partner's acceptance in place and sends 5, the completion, instead of another 3.
    EXPECT_EQ(Commands(), (std::vector<int>{7, 3, 4, 5}));
    CaptureGUI("exchange_running");
}

TEST_F(ExchangeWindow, AcceptingChecksThePurseIn64BitsAndTheRoomForThePartnersItems)
{
    EXPECT_TRUE(CExchangeDlg::CanTakeOtherGold(400, 1000)) << "600 of 1000 offered, 1000 coming";
    // The sum is exactly 0xFFFFFFFF, the most a purse holds; one more, as in the next line, is
    // refused.
    EXPECT_TRUE(CExchangeDlg::CanTakeOtherGold(0xFFFFFF00, 0xFF));
    EXPECT_FALSE(CExchangeDlg::CanTakeOtherGold(0xFFFFFF00, 0x100));
    // In 32 bits this sum would wrap to 0xFFFFFFFE and look like a valid balance.
    EXPECT_FALSE(CExchangeDlg::CanTakeOtherGold(0xFFFFFFFF, 0xFFFFFFFF));

    game.status.character.gold = 0xFFFFFF00;
    game.status.exchangeGold.partner = 0x1000;
    exchange->SetLocked(kPartner);
    exchange->SetLocked(kOwnId);
    Frame(0, 0);
    // Taking 0x1000 on top of 0xFFFFFF00 would pass 32 bits, so the click brings up a message and
    // leaves the box unticked.
    ClickControl(Control::OwnAccept);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(476)));
    EXPECT_FALSE(exchange->Get<CGUICheckBox>(Control::OwnAccept).IsChecked());
    // The message has to go before the next click, whose own message is read from the boxes.
    CloseBoxes();

    // Crates fill every tab of the inventory: the partner's crate finds no room.
    game.status.character.gold = 0;
    // Counts up from 101, which keeps the bag's crates apart from the partner's crate with serial
    // 1.
    uint64_t serial = 100;
    // A crate is placed at every second column and row, nine on each of the four tabs, 36 in all.
    for (unsigned tab = 0; tab < 4; ++tab)
        for (unsigned y = 0; y < 6; y += 2)
            for (unsigned x = 0; x < 6; x += 2)
                game.status.AddInventoryItem(Item(30, ItemPos::Cell(ContainerKind::Inventory, x, y, tab), 1, ++serial),
                                             false);
    game.status.AddExchangeItem(Item(30, ItemPos::Cell(ContainerKind::Exchange, 0, 0), 1, 1), ExchangeSide::Partner,
                                false);
    // The purse was emptied above, so the gold check passes and the lack of room is what refuses.
    ClickControl(Control::OwnAccept);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(315)));
    // Both refusals come before anything is sent, and the echoed locks send nothing either.
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ExchangeWindow, ACompletedExchangeStaysUntilTheReceivedItemsAreTakenOut)
{
    game.status.character.gold = 900;
    game.status.exchangeGold = {.own = 100, .partner = 300};
    game.status.AddExchangeItem(Item(30, ItemPos::Cell(ContainerKind::Exchange, 0, 0), 1, 1), ExchangeSide::Own, false);
    game.status.AddExchangeItem(Item(10, ItemPos::Cell(ContainerKind::Exchange, 2, 1), 5, 2), ExchangeSide::Partner,
                                false);
    // The purse gains the partner's 300 on top of 900, while the offered 100 is gone. The own
    // crate, serial 1, leaves and the partner's draughts, serial 2, take its place in the own
    // grid.
    exchange->Complete();
    EXPECT_TRUE(exchange->IsClosed());
    EXPECT_TRUE(exchange->IsVisible());
    EXPECT_EQ(game.status.character.gold, 1200u);
    EXPECT_EQ(game.status.exchangeGold.own, 0u);
    EXPECT_EQ(game.status.exchangeGold.partner, 0u);
    ASSERT_EQ(game.status.GetExchange(ExchangeSide::Own).GetItems().size(), 1u);
    EXPECT_EQ(game.status.GetExchange(ExchangeSide::Own).GetItems()[0]->GetSerial(), 2u);
    EXPECT_TRUE(game.status.GetExchange(ExchangeSide::Partner).IsEmpty());
    // The window has narrowed to the own half.
    EXPECT_EQ(exchange->GetWidth(), 256);
    CaptureGUI("exchange_closed");

    // The received draughts are picked up; the close check waits for the cursor too.
    Frame(0, 0);
    const CSlotItem& draughts = *game.status.GetExchange(ExchangeSide::Own).GetItems()[0];
    Frame(draughts.x + 3, draughts.y + 3, {VK_LBUTTON});
    // The draughts now hang on the cursor, which alone keeps the window open at the first close
    // check.
    ASSERT_NE(game.GetPickedItem(), nullptr);
    exchange->CloseIfEmpty();
    EXPECT_TRUE(exchange->IsVisible());
    game.SetPickedItem(nullptr, false);
    exchange->CloseIfEmpty();
    EXPECT_FALSE(exchange->IsVisible());
    EXPECT_TRUE(Commands().empty()) << "taking items out of a closed exchange changes no offer";
}

// The partner's half goes at the server's word: a click aimed at it as it goes is the window's, not the world's.
TEST_F(ExchangeWindow, APressWhereThePartnersHalfStoodIsKeptFromTheWorld)
{
    // The second round opens the window anew, so both ways of ending are tried on the same
    // fixture.
    for (const bool completed : {true, false})
    {
        SCOPED_TRACE(completed ? "completed" : "cancelled");
        exchange->Show(true);
        const GUIPoint partnerHalf = {exchange->GetX() + 40, exchange->GetY() + 120};
        ASSERT_TRUE(exchange->GetRect().Contains(partnerHalf.x, partnerHalf.y));
        completed ? exchange->Complete() : exchange->Cancel();
        // Holds whether the window closed altogether or merely shrank away from the point; without
        // it the press would prove nothing.
        ASSERT_FALSE(exchange->IsVisible() && exchange->GetRect().Contains(partnerHalf.x, partnerHalf.y));
        EXPECT_TRUE(gui.Press(partnerHalf.x, partnerHalf.y)) << "the press went on to the world";
        gui.Release(partnerHalf.x, partnerHalf.y);
        const uint32_t gone = TickCount();
        // Waits until the hold on the vanished half has run out, so that the second round's press
        // is not caught by the first round's hold. The unsigned difference stays right when the
        // tick count wraps.
        ASSERT_TRUE(test::WaitUntil([&] { return TickCount() - gone > 1600; }));
    }
}

// The own half goes once the server has seen its last item taken out: a click aimed at it as it goes, such as one at
// the next cell, is the window's, not the world's.
TEST_F(ExchangeWindow, APressWhereTheEmptiedOwnHalfStoodIsKeptFromTheWorld)
{
    game.status.AddExchangeItem(Item(10, ItemPos::Cell(ContainerKind::Exchange, 0, 0), 5, 2), ExchangeSide::Partner,
                                false);
    exchange->Complete();
    // The received items are taken out later than the moment that the partner's half keeps.
    const uint32_t completed = TickCount();
    // With the partner's hold over, a press that is still kept must be due to the own half
    // closing.
    ASSERT_TRUE(test::WaitUntil([&] { return TickCount() - completed > 1600; }));
    Frame(0, 0);
    const CSlotItem& draughts = *game.status.GetExchange(ExchangeSide::Own).GetItems()[0];
    // Noted while the window is still open, because the press after closing has to hit this same
    // spot.
    const GUIPoint cell = {draughts.x + 3, draughts.y + 3};
    Frame(cell.x, cell.y, {VK_LBUTTON});
    ASSERT_NE(game.GetPickedItem(), nullptr);
    game.SetPickedItem(nullptr, false);
    exchange->CloseIfEmpty();
    ASSERT_FALSE(exchange->IsVisible());
    EXPECT_TRUE(gui.Press(cell.x, cell.y)) << "the press went on to the world";
    gui.Release(cell.x, cell.y);
}

TEST_F(ExchangeWindow, CompletingOrCancellingNeverWrapsThePurse)
{
    game.status.character.gold = 0xFFFFFF00;
    game.status.exchangeGold.partner = 0x1000;
    exchange->Complete();
    // 0xFFFFFF00 and 0x1000 add up to 0x100000F00; the purse stops at the 32-bit maximum instead
    // of wrapping to 0xF00.
    EXPECT_EQ(game.status.character.gold, 0xFFFFFFFFu);

    exchange->Show(true);
    game.status.character.gold = 4000000000u;
    game.status.exchangeGold = {.own = 500000000u, .partner = 7};
    game.status.AddExchangeItem(Item(10, ItemPos::Cell(ContainerKind::Exchange, 0, 0), 5), ExchangeSide::Partner,
                                false);
    // Cancelling returns the own offer: 4000000000 and 500000000 make 4500000000, above the limit
    // of 4294967295, so the purse is capped again.
    exchange->Cancel();
    EXPECT_EQ(game.status.character.gold, 0xFFFFFFFFu);
    EXPECT_EQ(game.status.exchangeGold.own, 0u);
    EXPECT_TRUE(game.status.GetExchange(ExchangeSide::Partner).IsEmpty());
}

TEST_F(ExchangeWindow, DroppingAnItemMovesItIntoTheOwnGrid)
{
    game.status.AddInventoryItem(Item(10, ItemPos::Cell(ContainerKind::Inventory, 0, 0), 8, 3), false);
    // The stack leaves the inventory and goes to the cursor, as if the player had picked it up.
    game.SetPickedItem(game.status.RemoveInventoryItem(game.status.FindInventoryItemById(10)), false);
    // The rightmost column takes a drop like any other.
    Frame(exchange->GetX() + 486, exchange->GetY() + 80, {VK_LBUTTON});
    const std::vector<standin::Request> moves = Sent(Command::CharTakeItem);
    ASSERT_EQ(moves.size(), 1u);
    CByteReader in = moves[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Inventory, 0, 0).word);
    // The own grid starts at (280, 77) with cells of 26 pixels. The drop at (486, 80) is 206
    // pixels in, which is column 7, and 3 pixels down, which is row 0.
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Exchange, 7, 0).word);
    EXPECT_EQ(in.U8(), 8);
    // Changing the offered items withdraws both marks, just as changing the gold does.
    EXPECT_EQ(Commands(), (std::vector<int>{8, 4}));

    // An own item picked up and dropped back onto its cell is restored without a request.
    Replied(Command::CharTakeItem);
    game.SetPickedItem(nullptr, false);
    game.status.AddExchangeItem(Item(30, ItemPos::Cell(ContainerKind::Exchange, 2, 1), 1, 9), ExchangeSide::Own, false);
    Frame(0, 0);
    const CSlotItem& crate = *game.status.FindExchangeItemBySerial(9, ExchangeSide::Own);
    // Column 2 and row 1 of the grid, 5 pixels inside the cell: (337, 108) from the window's
    // corner, the place where the crate was added.
    const GUIPoint cell = {exchange->GetX() + 280 + 26 * 2 + 5, exchange->GetY() + 77 + 26 + 5};
    Frame(crate.x + 3, crate.y + 3, {VK_LBUTTON});
    ASSERT_NE(game.GetPickedItem(), nullptr);
    // Lets the button go, so that the next frame is a fresh press and not the first one held on.
    Frame(0, 0);
    Frame(cell.x, cell.y, {VK_LBUTTON});
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_NE(game.status.FindExchangeItemBySerial(9, ExchangeSide::Own), nullptr);
    // The one request is the earlier move from the inventory.
    EXPECT_EQ(Sent(Command::CharTakeItem).size(), 1u);
    EXPECT_EQ(Sent(Command::CharSwapItem).size(), 0u);
    Frame(0, 0);

    // A letter may not be traded.
    Replied(Command::CharTakeItem);
    game.SetPickedItem(Item(40, ItemPos::Cell(ContainerKind::Inventory, 1, 0)), false);
    Frame(0, 0);
    Frame(exchange->GetX() + 300, exchange->GetY() + 80, {VK_LBUTTON});
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(136)));
}
} // namespace
