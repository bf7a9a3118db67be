/*
 * Opens shops of different kinds for a test NPC and checks the goods layout, the prices, the
 * refusals and the trade requests that follow. Goods are added to the NPC before Open, which
 * builds the shop's slots from them; ClickGoods then finds a slot by prototype and buys it with
 * the left or right button. Answers to message boxes are followed by a frame before the sent
 * requests are read. The NPC and castle managers are shared by the process and emptied after each
 * test, and a manual clock controls the time between purchases.
 */
#include "client/gamedata/GameTables.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/ui/trade/ShopDlg.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/trade/TradeTest.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr uint32_t kNpcId = 0x40000100;

struct TradeRequest
{
    uint32_t partner = 0;
    uint8_t kind = 0;
    uint16_t prototype = 0;
    uint16_t source = 0;
    uint8_t count = 0;
    uint16_t recordSize = 0;
};

TradeRequest ReadTrade(const standin::Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    // Initialisers in braces run from left to right, so these reads follow the order of the
    // packet. Fields that no test compares are still read, to keep the later ones in place.
    TradeRequest trade{.partner = in.U32(), .kind = in.U8(), .prototype = in.U16(), .source = in.U16()};
    in.U16();
    trade.count = in.U8();
    in.U16();
    trade.recordSize = in.U16();
    return trade;
}

/// The castle's name is of no concern here.
void NamelessIndex(CCastle& castle, uint8_t index)
{
    // The name lookup may find no text here, so the handler is silenced for this one call and then
    // put back for other missing texts.
    const MissingTextHandler previous = SetMissingTextHandler([](int) {});
    castle.SetIndex(index);
    SetMissingTextHandler(previous);
}

class ShopWindow : public test::TradeTest
{
protected:
    ShopWindow()
    {
        // The manager owns the NPC; this pointer is good until the manager is cleared.
        npc = CNPCMgr::GetInstance().Add(kNpcId);
        shop = std::make_unique<CShopDlg>();
    }
    ~ShopWindow() override
    {
        // The shop goes before the NPC and castle data that it was opened on.
        shop.reset();
        CNPCMgr::GetInstance().Clear();
        CCastleMgr::GetInstance().Clear();
    }

    void Open(uint16_t kind)
    {
        shop->Show(true);
        // The kind decides how the shop trades. In these tests 31 takes gold, 16 has a second gold
        // price, 27 takes the second currency, 11 refreshes its goods and 123 takes tokens.
        shop->Open(kNpcId, 0, kind);
    }
    /// Clicks the first goods of the current page of that prototype.
    void ClickGoods(uint16_t prototype, int button = VK_LBUTTON)
    {
        // Searches the current page only. The position is copied out before the click, and goods
        // that are not shown fail the test instead of clicking nowhere.
        for (const CSlotItem* slot : shop->GetPageSlots())
            if (slot->GetProtoID() == prototype)
            {
                const int x = slot->x + 4;
                const int y = slot->y + 4;
                if (button == VK_LBUTTON)
                    return ClickAt(x, y);
                return Frame(x, y, {VK_RBUTTON});
            }
        ADD_FAILURE() << "no goods " << prototype;
    }

    // Time stands still unless a test advances it, which makes the limit between quick purchases
    // exact to the millisecond.
    CManualClock clock;
    CNPCInfo* npc = nullptr;
    std::unique_ptr<CShopDlg> shop;
};

TEST_F(ShopWindow, GoodsTakeTheFirstFreePlaceAndPagesWrapAround)
{
    // Seven poles fill seven columns: the crate finds no place, the draught after it still takes the last column.
    for (uint16_t pole = 100; pole < 107; ++pole)
        npc->AddItem(pole, 0, 0, 0);
    npc->AddItem(30, 0, 0, 0);
    npc->AddItem(10, 0, 0, 0);
    // The last argument is the page, so this sword and the tonic after it give the shop its second
    // and third pages.
    npc->AddItem(20, 0, 0, 1);
    npc->AddItem(61, 0, 0, 2);
    Open(31);
    std::vector<uint16_t> shown;
    for (const CSlotItem* slot : shop->GetPageSlots())
        shown.push_back(slot->GetProtoID());
    EXPECT_EQ(shown, (std::vector<uint16_t>{100, 101, 102, 103, 104, 105, 106, 10}));
    const CSlotItem& draught = *shop->GetPageSlots().back();
    // The eighth column, 212 to 237 pixels from the window's left edge.
    EXPECT_GE(draught.x, shop->GetX() + 30 + 26 * 7);
    EXPECT_LT(draught.x, shop->GetX() + 30 + 26 * 8);
    EXPECT_EQ(draught.GetPos().Tab(), 0);
    CaptureGUI("shop_first_page");

    const auto& label = shop->Get<CGUILabel>(CShopDlg::Control::PageLabel);
    // Pages are shown from 1 but counted from 0 by GetCurrentPage. The label is held by reference,
    // so later reads see its new text.
    EXPECT_EQ(label.GetText(), "  1 /   3");
    const CGUIObject& next = *shop->Find(CShopDlg::Control::NextPage);
    const CGUIObject& previous = *shop->Find(CShopDlg::Control::PreviousPage);
    const auto click = [&](const CGUIObject& button) {
        gui.Click(shop->GetX() + button.GetX() + 5, shop->GetY() + button.GetY() + 5);
    };
    // Two clicks reach the last page, a third wraps to the first, and going back from there wraps
    // to the last.
    click(next);
    click(next);
    EXPECT_EQ(label.GetText(), "  3 /   3");
    EXPECT_EQ(shop->GetPageSlots().front()->GetProtoID(), 61);
    click(next);
    EXPECT_EQ(shop->GetCurrentPage(), 0);
    click(previous);
    EXPECT_EQ(shop->GetCurrentPage(), 2);

    // Kind 31 captions only its first tab: the empty second one leaves the first current.
    gui.Click(shop->GetX() + 1 + 54 + 20, shop->GetY() + 15 + 10);
    EXPECT_EQ(shop->GetCurrentTab(), 0);
}

TEST_F(ShopWindow, PricesTakeThePercentAndTheCastleTaxAndNeverWrap)
{
    CCastle castle;
    castle.id = 1;
    // The index is what the NPC's campKey is matched with, not the castle's id.
    NamelessIndex(castle, 2);
    castle.SetTaxEntryRate(0, 10);
    // The second entry does not belong to purchases: with a price of 100 the castle case below
    // gives 109, not a sum that includes these 20 percent.
    castle.SetTaxEntryRate(1, 20);
    CCastleMgr::GetInstance().Add(std::move(castle));
    npc->AddItem(10, 0, 0, 0);
    npc->AddItem(61, 0, 0, 0);
    Open(31);
    const CSlotItem& draught = *shop->GetPageSlots()[0];
    const CSlotItem& tonic = *shop->GetPageSlots()[1];

    struct Case
    {
        int32_t percent;
        bool castle;
        uint32_t price;
    };
    const Case cases[] = {
        {0, false, 100},
        {10, false, 90}, // 100 - trunc(10.1)
        // The single-precision hundredth is a little less than 0.01: 90 + trunc(8.99999...).
        {10, true, 98},
        {0, true, 109},
        {65535, false, 0}, // a discount beyond the price costs nothing rather than wrapping
    };
    for (const Case& c : cases)
    {
        // The bonus and the castle fields are changed while the shop is open; the price is worked
        // out when asked for, so it need not be opened again.
        game.services.tradeBonus = c.percent;
        npc->belongsToCamp = c.castle;
        npc->campKey = 2;
        EXPECT_EQ(shop->GetGoldPrice(draught), c.price) << c.percent << " " << c.castle;
    }

    // Selling raises the value by the percentage; twenty draughts at 33 each.
    game.services.tradeBonus = 10;
    // Twenty at 33 make 660, and 10 percent of that is 66.
    EXPECT_EQ(shop->GetSaleValue(draught, 20), 660u + 66u);
    // A single tonic at 33 gains 3.3, cut to 3, and the requested count of 20 is ignored.
    EXPECT_EQ(shop->GetSaleValue(tonic, 20), 33u + 3u) << "what does not stack sells one";

    // The second gold price takes the tax but no percentage; the second currency takes neither.
    Open(16);
    // The last price case switched the castle off. The bonus of 10 percent is still set and leaves
    // both of these prices alone.
    npc->belongsToCamp = true;
    EXPECT_EQ(shop->GetGoldPrice(*shop->GetPageSlots()[1]), 87u);
    EXPECT_EQ(shop->GetSecondCurrencyPrice(*shop->GetPageSlots()[1]), 40u);
}

TEST_F(ShopWindow, EachWayOfPayingSendsItsTradeKind)
{
    npc->AddItem(10, 0, 0, 0);
    npc->AddItem(20, 0, 0, 0);
    npc->AddItem(60, 0, 0, 0);
    npc->AddItem(61, 0, 0, 0);
    // Five tokens in column 1, row 0; the token purchase has to name this cell.
    game.status.AddInventoryItem(Item(3401, ItemPos::Cell(ContainerKind::Inventory, 1, 0), 5), false);
    game.status.AddInventoryItem(Item(40, ItemPos::Cell(ContainerKind::Inventory, 3, 0)), false);
    // Covers the purchase in the second currency.
    game.status.character.profile.mileage = 100;

    // Gold: a stack asks how many; a number above the stack limit buys the limit.
    Open(31);
    ClickGoods(10);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(254)));
    Answer(true, 50);
    Frame(0, 0);
    Replied(Command::CharTradeItem);
    // Within 500 ms of that purchase, a quick purchase is dropped.
    clock.Advance(500);
    // Exactly 500 ms is still too early, so this click sends nothing. The one millisecond that
    // follows opens the way for the next purchase.
    ClickGoods(10, VK_RBUTTON);
    Frame(0, 0);
    clock.Advance(1);
    // The second currency.
    Open(27);
    ClickGoods(61, VK_RBUTTON);
    Frame(0, 0);
    Replied(Command::CharTradeItem);
    clock.Advance(501);
    // A graded purchase from a refreshing shop carries the item's record.
    Open(11);
    ClickGoods(20, VK_RBUTTON);
    Frame(0, 0);
    Replied(Command::CharTradeItem);
    clock.Advance(501);
    // Tokens: the payment is the token's place in the inventory.
    Open(123);
    ClickGoods(60, VK_RBUTTON);
    Frame(0, 0);
    Replied(Command::CharTradeItem);
    // A sale from the inventory's mailbox.
    CSlotItem* token = game.status.FindInventoryItemById(3401);
    // The inventory hands an item over through this pointer together with the sell flag; the shop
    // picks both up in the next frame.
    game.pending.saleItem = token;
    game.services.sellSelection = true;
    Frame(0, 0);
    // The box text is compared without its spaces.
    EXPECT_EQ(BoxText().substr(0, 7), "Sellfor");
    Answer(true);
    Frame(0, 0);

    const std::vector<standin::Request> sent = Sent(Command::CharTradeItem);
    // One request for each way of paying and one for the sale. The purchase that came too early
    // would have made it six.
    ASSERT_EQ(sent.size(), 5u);
    const TradeRequest gold = ReadTrade(sent[0]);
    EXPECT_EQ(gold.partner, kNpcId);
    EXPECT_EQ(gold.kind, 0);
    EXPECT_EQ(gold.prototype, 10);
    // The 50 that was entered has been cut to the draught's stack limit.
    EXPECT_EQ(gold.count, 20);
    EXPECT_EQ(ReadTrade(sent[1]).kind, 1);
    const TradeRequest graded = ReadTrade(sent[2]);
    EXPECT_EQ(graded.kind, 3);
    EXPECT_GE(graded.recordSize, kPlainItemRecordSize);
    const TradeRequest tokens = ReadTrade(sent[3]);
    EXPECT_EQ(tokens.kind, 4);
    EXPECT_EQ(tokens.source, ItemPos::Cell(ContainerKind::Inventory, 1, 0).word);
    const TradeRequest sale = ReadTrade(sent[4]);
    EXPECT_EQ(sale.kind, 2);
    // A sale leaves the prototype at 0 and names the item by its place alone.
    EXPECT_EQ(sale.prototype, 0);
    EXPECT_EQ(sale.source, token->GetPos().word);
    EXPECT_EQ(sale.count, 1);
}

TEST_F(ShopWindow, DroppedAndQuicklySoldItemsAreSoldWhole)
{
    npc->AddItem(10, 0, 0, 0);
    Open(31);
    // A stack dropped on the goods grid sells whole once the player agrees.
    game.SetPickedItem(Item(10, ItemPos::Cell(ContainerKind::Inventory, 2, 1), 7), false);
    // This point lies on the goods grid but on no goods, so the click drops the stack that the
    // cursor holds.
    ClickAt(shop->GetX() + 237, shop->GetY() + 364);
    EXPECT_EQ(BoxText().substr(0, 7), "Sellfor");
    Answer(true);
    Frame(0, 0);
    Replied(Command::CharTradeItem);
    // With Ctrl, what is not equipment sells one at once.
    game.status.AddInventoryItem(Item(30, ItemPos::Cell(ContainerKind::Inventory, 0, 0)), false);
    game.pending.saleItem = game.status.FindInventoryItemById(30);
    game.services.sellSelection = true;
    // Ctrl skips the question, so the request goes out in this same frame.
    Frame(0, 0, {VK_CONTROL});
    EXPECT_TRUE(BoxText().empty());
    EXPECT_EQ(game.pending.saleItem.Get(), nullptr) << "the mailbox takes the next item without waiting for the reply";

    const std::vector<standin::Request> sent = Sent(Command::CharTradeItem);
    ASSERT_EQ(sent.size(), 2u);
    const TradeRequest dropped = ReadTrade(sent[0]);
    EXPECT_EQ(dropped.kind, 2);
    EXPECT_EQ(dropped.source, ItemPos::Cell(ContainerKind::Inventory, 2, 1).word);
    // The whole stack of seven goes, without asking for a number.
    EXPECT_EQ(dropped.count, 7);
    const TradeRequest quick = ReadTrade(sent[1]);
    EXPECT_EQ(quick.source, ItemPos::Cell(ContainerKind::Inventory, 0, 0).word);
    EXPECT_EQ(quick.count, 1);
}

TEST_F(ShopWindow, RefusalsComeBeforeAnyRequest)
{
    npc->AddItem(30, 0, 0, 0);
    npc->AddItem(60, 0, 0, 0);
    Open(31);
    // The crate costs 500, so one less is refused and exactly 500, set below, gets as far as the
    // question.
    game.status.character.gold = 499;
    ClickGoods(30);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(252)));
    CloseBoxes();
    // Exactly the price is enough.
    game.status.character.gold = 500;
    ClickGoods(30);
    EXPECT_EQ(BoxText().substr(0, 6), "Buyfor");
    // Declined, so this purchase sends nothing either; the last check of the test counts on that.
    Answer(false);

    Open(123);
    ClickGoods(60);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(2793))) << "no token in the inventory";
    CloseBoxes();

    // Goods that may not be sold are refused in the chat, and the mailbox is emptied.
    game.status.AddInventoryItem(Item(40, ItemPos::Cell(ContainerKind::Inventory, 0, 0)), false);
    game.pending.saleItem = game.status.FindInventoryItemById(40);
    game.services.sellSelection = true;
    Frame(0, 0);
    // An item left in the mailbox would be refused again in later frames.
    EXPECT_EQ(game.pending.saleItem.Get(), nullptr);
    EXPECT_TRUE(BoxText().empty());

    // A sale that would push the purse past 32 bits is refused.
    game.status.character.gold = 0xFFFFFFF0;
    game.status.AddInventoryItem(Item(10, ItemPos::Cell(ContainerKind::Inventory, 2, 0), 20), false);
    game.pending.saleItem = game.status.FindInventoryItemById(10);
    game.services.sellSelection = true;
    Frame(0, 0);
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(217)));
    EXPECT_TRUE(Sent(Command::CharTradeItem).empty());
}

TEST_F(ShopWindow, RepairAllIsRefusedAtExactlyTheTotalAndAddsTheCastlesRepairTax)
{
    CCastle castle;
    castle.id = 1;
    NamelessIndex(castle, 0);
    // Entry 1 is the repair tax, here 50 percent.
    castle.SetTaxEntryRate(1, 50);
    CCastleMgr::GetInstance().Add(std::move(castle));
    npc->belongsToCamp = true;
    npc->campKey = 0;
    Open(11);
    shop->AskRepairAll();
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(2151))) << "nothing worn";
    CloseBoxes();

    // The other weapon set's hands are repaired, and paid for, as well.
    SlotPtr sword = Item(20, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::MainHand(0)), 10);
    SlotPtr spare = Item(20, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::MainHand(1)), 10);
    // Read before the swords are moved into the equipment, since both pointers are empty
    // afterwards.
    const uint32_t cost = sword->GetItem().GetRepairPrice() + spare->GetItem().GetRepairPrice();
    ASSERT_GT(cost, 1u);
    game.status.SetEquipItem(EquipSlot::MainHand(0), std::move(sword), false);
    game.status.SetEquipItem(EquipSlot::MainHand(1), std::move(spare), false);
    // Repeats the shop's arithmetic with the single-precision hundredth, which is slightly below
    // 0.01. A cost of 100 would give trunc(49.99...), so 49 in tax and 149 in total.
    const auto total = static_cast<uint32_t>(cost + std::trunc(50 * static_cast<double>(0.01f) * cost));
    // Unlike a purchase, a repair needs more than its price: the exact total is refused and one
    // gold more brings up the question.
    game.status.character.gold = total;
    shop->AskRepairAll();
    EXPECT_EQ(BoxText(), test::Squeezed(TableText(162)));
    CloseBoxes();
    game.status.character.gold = total + 1;
    shop->AskRepairAll();
    EXPECT_EQ(BoxText(), test::Squeezed(FormatTableText(161, FormatThousands(total))));
    Answer(true);
    Frame(0, 0);
    const std::vector<standin::Request> sent = Sent(Command::CharRepairAllItem);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Reader().U32(), kNpcId);
}

TEST_F(ShopWindow, TheSampleMarketHasAPagedChangerAndACastlesQuartermaster)
{
    // This also destroys the NPC that the fixture added, so its pointer must not be used in this
    // test.
    CNPCMgr::GetInstance().Clear();
    ASSERT_TRUE(CNPCMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "NPCScript.mcf"), 8));
    shop->Show(true);
    shop->Open(0x40000011, 0, 27);
    EXPECT_EQ(shop->GetPageCount(0), 3);
    const CNPCInfo* quartermaster = CNPCMgr::GetInstance().FindNPC(0x40000013);
    ASSERT_NE(quartermaster, nullptr);
    EXPECT_TRUE(quartermaster->belongsToCamp);
    ASSERT_NE(CNPCMgr::GetInstance().FindNPC(0x40000012), nullptr);
    EXPECT_EQ(CNPCMgr::GetInstance().FindNPC(0x40000012)->GetShopLayout().at(0).size(), 2u) << "two tabs of tokens";
}

TEST_F(ShopWindow, TheSecondCurrencyLayoutAndAnUnknownShop)
{
    npc->AddItem(61, 0, 0, 0);
    game.status.character.profile.mileage = 1234;
    Open(27);
    Frame(0, 0);
    EXPECT_FALSE(shop->Find(CShopDlg::Control::PageLabel)->IsVisible());
    EXPECT_TRUE(shop->Find(CShopDlg::Control::CurrencyAmount)->IsVisible());
    // The label shows the mileage set above, which is the purse of the second currency.
    EXPECT_EQ(shop->Get<CGUILabel>(CShopDlg::Control::CurrencyAmount).GetText(), "1234");
    CaptureGUI("shop_second_currency");

    shop->Open(0x4000FFFF, 0, 31);
    // An unknown NPC clears the goods of the shop that was open instead of leaving them on show.
    // An NPC without the requested layout, below, does the same.
    EXPECT_TRUE(shop->GetSlots().empty());
    shop->Open(kNpcId, 9, 31);
    EXPECT_TRUE(shop->GetSlots().empty());
    // Nothing is checked afterwards: a right click on the empty grid simply has to pass without
    // failing.
    Frame(shop->GetX() + 40, shop->GetY() + 60, {VK_RBUTTON});
}

TEST_F(ShopWindow, RefreshingRerollsTheGoodsOfARefreshingShopOnly)
{
    npc->AddItem(20, 0, 0, 0);
    // The single nonzero entry settles the grade, so the reroll has a known outcome to compare.
    npc->SetDropGrade(CItemTypeTable::GetWeaponGroup(ItemType::OneHandedSword), {0, 0, 0, 0, 1});
    Open(31);
    // Kept for its address alone. A refresh replaces the slots, so it must not be followed
    // afterwards.
    const CSlotItem* before = shop->GetSlots().front().get();
    Frame(0, 0, {'R'});
    EXPECT_EQ(shop->GetSlots().front().get(), before) << "kind 31 does not refresh";
    Open(11);
    before = shop->GetSlots().front().get();
    // R is still down from the frame before the shop changed; this frame releases it so that the
    // next one is a new press.
    Frame(0, 0);
    Frame(0, 0, {'R'});
    EXPECT_NE(shop->GetSlots().front().get(), before);
    ASSERT_NE(shop->GetSlots().front()->GetItem().AsEquipment(), nullptr);
    EXPECT_EQ(shop->GetSlots().front()->GetItem().AsEquipment()->GetGradeKind(), GradeKind::Rolled);
}
} // namespace
