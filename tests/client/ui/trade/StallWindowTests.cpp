#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/StallPackets.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "tests/client/ui/trade/TradeTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kOwner = 6001;

class StallWindow : public test::TradeTest
{
protected:
    StallWindow()
    {
        // The social state is set before the window is built and unset after it is gone, so the
        // stall has it for its whole life and no pointer to the `social` member outlives the
        // fixture.
        SetSocialRequestState(&social);
        stall = std::make_unique<CStallDlg>();
    }
    ~StallWindow() override
    {
        stall.reset();
        SetSocialRequestState(nullptr);
    }

    std::vector<std::string> Rows(const CGUIListBox& list) const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetRowCount(); ++i)
            rows.push_back(*list.GetRowText(i));
        return rows;
    }
    /// The screen point of a stall cell.
    GUIPoint Cell(int x, int y) const { return {stall->GetX() + 111 + 26 * x + 10, stall->GetY() + 67 + 26 * y + 10}; }

    CSocialRequestState social;
    std::unique_ptr<CStallDlg> stall;
};

TEST_F(StallWindow, TheChatListKeepsAHundredAndOneLines)
{
    stall->Show(true);
    for (int i = 0; i < 101; ++i)
        stall->AddChatLine("line " + std::to_string(i), 0xFFFFFFFF);
    const CGUIListBox& list = *stall->GetChatList();
    EXPECT_EQ(list.GetRowCount(), 101);
    stall->AddChatLine("last", 0xFFFFFFFF);
    EXPECT_EQ(list.GetRowCount(), 101);
    EXPECT_EQ(*list.GetRowText(0), "line 1");
    EXPECT_EQ(*list.GetRowText(100), "last");
    // The list stays scrolled to its newest line, so the top row is the row count less the rows
    // that fit.
    EXPECT_EQ(list.GetTopIndex(), 101 - list.GetVisibleRowCount());
}

TEST_F(StallWindow, CustomersComeOnceAndMoveUpWhenOneLeaves)
{
    for (uint32_t id = 1; id <= 5; ++id)
        stall->AddCustomer(id, "Guest" + std::to_string(id));
    // Id 2 is already in the list. The count stays at five and the first name is kept, as "Guest2"
    // in the rows below shows.
    stall->AddCustomer(2, "Again");
    EXPECT_EQ(stall->GetCustomerCount(), 5u);
    stall->RemoveCustomer(3);
    // No customer has id 99, so this removal changes nothing.
    stall->RemoveCustomer(99);
    EXPECT_EQ(Rows(*stall->GetCustomerList()), (std::vector<std::string>{"Guest1", "Guest2", "Guest4", "Guest5"}));
    // With id 3 gone, id 4 moves from index 3 to index 2, and the place freed at the end, index 4,
    // goes back to id 0. The array can be read past the customer count.
    EXPECT_EQ(stall->GetCustomers()[2].id, 4u);
    EXPECT_EQ(stall->GetCustomers()[4].id, 0u);

    // A name is cut at sixteen bytes, and an eleventh customer finds no place.
    stall->AddCustomer(6, std::string("ABCDEFGHIJKLMNOPQRS"));
    // The explicit length of 10 puts the zero byte and "junk" into the string; the name ends at
    // the zero.
    stall->AddCustomer(7, std::string("Short\0junk", 10));
    for (uint32_t id = 8; id <= 12; ++id)
        stall->AddCustomer(id, "More");
    // Four customers stayed, ids 6 and 7 make six, and ids 8 to 11 fill the ten places, so id 12
    // is dropped.
    EXPECT_EQ(stall->GetCustomerCount(), 10u);
    EXPECT_EQ(stall->GetCustomers()[4].name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(stall->GetCustomers()[5].name, "Short");
    EXPECT_EQ(stall->GetCustomerList()->GetRowCount(), 10);
}

TEST_F(StallWindow, ChatGoesToTheOwnerAndEveryCustomerAndARepeatIsRefused)
{
    stall->Show(true);
    stall->Open(kOwner, "Maren");
    stall->AddCustomer(21, "Ann");
    stall->AddCustomer(22, "Bob");
    CGUIEdit& edit = *stall->GetChatEdit();
    // The same text is entered three times. The first two go out and the third is refused, yet the
    // field is emptied each time.
    for (int i = 0; i < 3; ++i)
    {
        edit.SetFocus();
        gui.Type("cheap");
        gui.Key(VK_RETURN);
        EXPECT_TRUE(edit.GetText().empty());
    }
    const std::vector<standin::Request> sent = Sent(Command::CharChat);
    ASSERT_EQ(sent.size(), 2u);
    CByteReader in = sent[0].Reader();
    in.Skip(6);
    EXPECT_EQ(in.U8(), 6);
    // Three receivers: the owner first, then the customers in the order they came. Each name takes
    // a fixed 16 bytes, and the text follows them up to its zero.
    ASSERT_EQ(in.U8(), 3);
    EXPECT_EQ(in.FixedText(16), "Maren");
    EXPECT_EQ(in.FixedText(16), "Ann");
    EXPECT_EQ(in.FixedText(16), "Bob");
    EXPECT_EQ(in.TerminatedText(), "cheap");
    // The refusal appears as the last row of the chat list in place of a third request.
    EXPECT_EQ(*stall->GetChatList()->GetRowText(stall->GetChatList()->GetRowCount() - 1), TableText(104));
}

TEST_F(StallWindow, TheOwnStallIsNamedListsItsGoodsAndSurvivesHidingTheInterface)
{
    // The goods come from the inventory's item page, which opens beside the stall whatever page was shown.
    CInvenSkillDlg inventory(0);
    // The inventory starts hidden and on its skill page, so finding it visible on tab 0 further
    // down proves that opening the stall changed both.
    inventory.ShowSkillTab();
    inventory.Show(false);

    // Without a name the stall asks for one; a blank name asks again.
    stall->Open(kOwnId, "");
    ASSERT_EQ(BoxText(), test::Squeezed(TableText(591)));
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box->GetTextField(), nullptr);
    box->GetTextField()->SetText("   ");
    Answer(true);
    // No frame runs here, so the test has the stall look at the answer itself.
    stall->CheckNameAnswer();
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(591)));
    // The front box is fetched again because `box` points at the one already answered.
    CMessageBoxMgr::GetInstance().GetFront()->GetTextField()->SetText("Fine goods");
    Answer(true);
    stall->CheckNameAnswer();
    EXPECT_TRUE(stall->IsVisible());
    EXPECT_TRUE(inventory.IsVisible());
    EXPECT_EQ(inventory.GetShownTab(), 0);
    {
        const std::vector<standin::Request> opened = Sent(Command::CharStallOpen);
        ASSERT_EQ(opened.size(), 1u);
        CByteReader in = opened[0].Reader();
        EXPECT_EQ(in.U32(), kOwnId);
        EXPECT_EQ(in.FixedText(32), "Fine goods");
    }
    // The reply stores the title; the stall then shows it over the own character.
    CCreatureManager creatures;
    // The manager is a local of this test, so it has to be unset again before the test returns.
    SetCreatureMgr(&creatures);
    creatures.AddCreatureData(kOwnId, {});
    auto record = std::make_unique<CharData>();
    record->id = kOwnId;
    record->stallTitle = "Fine goods";
    creatures.GetCharDataMgr().Add(std::move(record));
    // Opening again with the title on record puts the sign board over the character and sends no
    // second open request; the count is still one further down.
    stall->Open(kOwnId, "Tester");
    ASSERT_NE(creatures.GetCreature(kOwnId), nullptr);
    EXPECT_NE(creatures.GetCreature(kOwnId)->GetSignBoard(), nullptr);
    CaptureGUI("stall_own");

    // An untradable item is refused; a draught from the inventory asks for its price, and 0 is refused.
    const GUIPoint cell = Cell(2, 1);
    game.SetPickedItem(Item(40, ItemPos::Cell(ContainerKind::Inventory, 0, 0)), false);
    ClickAt(cell.x, cell.y);
    EXPECT_TRUE(BoxText().empty()) << "letters cannot even be sold";
    // Four draughts from inventory cell (1, 0). Count and source cell both come back in the
    // request below.
    game.SetPickedItem(Item(10, ItemPos::Cell(ContainerKind::Inventory, 1, 0), 4), false);
    ClickAt(cell.x, cell.y);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(590)));
    // The refusal of 0 names the highest price, 4,294,967,295, which is the most 32 bits can hold.
    Answer(true, 0);
    Frame(0, 0);
    EXPECT_EQ(BoxText(), test::Squeezed(FormatTableText(3484, "4,294,967,295")));
    CloseBoxes();
    // The draughts are still held after the refused price, so a second click on the cell asks
    // again without picking them up anew.
    ClickAt(cell.x, cell.y);
    Answer(true, 250);
    Frame(0, 0);
    const std::vector<standin::Request> listed = Sent(Command::CharStallRegisterItem);
    ASSERT_EQ(listed.size(), 1u);
    CByteReader in = listed[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Inventory, 1, 0).word);
    // The stall cell packs the column into bits 4 to 7 and the line from bit 8 up, above a low
    // part of 10. For cell (2, 1) that is 18 << 4 | 10 = 298.
    EXPECT_EQ(in.U16(), (2 | 1 << 4) << 4 | 10);
    EXPECT_EQ(in.U8(), 4);
    EXPECT_EQ(in.U32(), 250u);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(game.requests.stallRegister, 1);

    // Hiding every window leaves the stall open; hiding the stall itself closes it.
    game.display.interfaceHidden = true;
    stall->Show(false);
    // The one request is still the naming from above: hiding with `interfaceHidden` set sent
    // nothing and kept the owner's name.
    EXPECT_EQ(Sent(Command::CharStallOpen).size(), 1u);
    EXPECT_EQ(stall->GetOwnerName(), "Tester");
    game.display.interfaceHidden = false;
    stall->Show(true);
    stall->Show(false);
    const std::vector<standin::Request> closed = Sent(Command::CharStallOpen);
    ASSERT_EQ(closed.size(), 2u);
    CByteReader closing = closed[1].Reader();
    closing.U32();
    // Closing uses the same command as opening, told apart by an empty title.
    EXPECT_EQ(closing.FixedText(32), "");
    EXPECT_TRUE(stall->GetOwnerName().empty());
    SetCreatureMgr(nullptr);
}

TEST_F(StallWindow, BuyingFromAnotherStallChecksGoldRoomAndTheWholeStacksPrice)
{
    stall->Show(true);
    stall->Open(kOwner, "Maren");
    SlotPtr draughts = Item(10, ItemPos::Cell(ContainerKind::Stall, 0, 0), 20);
    // The price is for one piece: 20 x 300,000,000 = 6,000,000,000, more than the 4,294,967,295
    // gold that a purse can hold.
    draughts->GetItem().SetPriceOverride(300000000);
    stall->AddListedItem(std::move(draughts), false);
    SlotPtr crate = Item(30, ItemPos::Cell(ContainerKind::Stall, 3, 0), 1, 55);
    crate->GetItem().SetPriceOverride(400);
    stall->AddListedItem(std::move(crate), false);
    // The crate already lies at (3, 0), so the sword is not listed.
    stall->AddListedItem(Item(20, ItemPos::Cell(ContainerKind::Stall, 3, 0)), false);
    // A place outside the ten by eight cells, or goods that would reach past them, are not listed.
    stall->AddListedItem(Item(10, ItemPos::Cell(ContainerKind::Stall, 12, 0)), false);
    stall->AddListedItem(Item(20, ItemPos::Cell(ContainerKind::Stall, 0, 6)), false);
    EXPECT_EQ(game.status.GetStall().GetItems().size(), 2u) << "one place, one item";

    game.status.character.gold = 0xFFFFFFFF;
    const GUIPoint stack = Cell(0, 0);
    // A right press and its release, each in its own frame, ask for the whole stack.
    Frame(stack.x, stack.y, {VK_RBUTTON});
    Frame(stack.x, stack.y);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(614))) << "20 x 300,000,000 reaches 32 bits";
    CloseBoxes();

    // One gold short of the crate's price of 400 is refused; exactly 400 below is enough and leads
    // to the question.
    game.status.character.gold = 399;
    const GUIPoint box = Cell(3, 0);
    ClickAt(box.x, box.y);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(252)));
    CloseBoxes();
    game.status.character.gold = 400;
    ClickAt(box.x, box.y);
    EXPECT_EQ(BoxText(), test::Squeezed(FormatTableText(255, "400")));
    Answer(true);
    Frame(0, 0);
    const std::vector<standin::Request> bought = Sent(Command::CharTradeItem);
    ASSERT_EQ(bought.size(), 1u);
    CByteReader in = bought[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U32(), kOwner);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U16(), 30);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Stall, 3, 0).word);
    // Only the container of the target place is checked, not which inventory cell was chosen.
    EXPECT_EQ(ItemPos{in.U16()}.Kind(), ContainerKind::Inventory);
    EXPECT_EQ(in.U8(), 1);

    // Leaving another's stall tells the server and forgets its goods.
    game.requests.insideStall = true;
    stall->Show(false);
    EXPECT_EQ(Sent(Command::CharStallEnter).size(), 1u);
    EXPECT_TRUE(game.status.GetStall().IsEmpty());
}
} // namespace
