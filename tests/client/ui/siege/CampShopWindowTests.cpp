#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/inventory/InvenItemCtrl.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/ShopDlg.h"
#include "tests/client/ui/siege/CampWindowTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kCamp = 0x21;
constexpr CreatureId kShop = 0x70000021;
constexpr uint32_t kGuild = 55;

/// The camp shop's place of a cell.
constexpr ItemPos ShopCell(unsigned column, unsigned line)
{
    return ItemPos{static_cast<ItemPosWord>(column << 4 | line << 8 | 12)};
}

class CampShopWindow : public test::CampWindowTest
{
protected:
    CampShopWindow()
    {
        TAVCreature& camp = AddCamp(kCamp, kShop, 5812);
        (void)camp;
        creatures.GetCharDataMgr().GetCharData(kShop)->standing.guildId = kGuild;
        FullGuildRecord guild{};
        guild.head.id = kGuild;
        guild.head.name.Assign("Oakshield");
        GetGuildTable().AddOrUpdateGuild(guild);
    }
    ~CampShopWindow() override
    {
        shop.Show(false);
        GetGuildTable().Clear();
    }

    /// Opens the shop in a mode with a stack of 20 draughts at (2, 1) and a camp stone at (0, 0).
    void OpenWithGoods(CCampShopDlg::Mode mode)
    {
        shop.SetMode(mode);
        // The stall-enter reply marks the shop as entered before the window opens.
        game.requests.insideStall = true;
        ASSERT_TRUE(shop.Open(kShop));
        shop.Show(true);
        shop.AddListedItem(Item(10, ShopCell(2, 1), 20), false);
        shop.AddListedItem(Item(7104, ShopCell(0, 0), 1), false);
    }
    GUIPoint Cell(int column, int line) const
    {
        return {shop.GetX() + 111 + 26 * column + 10, shop.GetY() + 67 + 26 * line + 10};
    }
    void ClickCell(int column, int line, int button = VK_LBUTTON)
    {
        const GUIPoint at = Cell(column, line);
        ClickAt(at.x, at.y, button);
    }
    std::vector<std::string> Trades() { return Sent(Command::CharTradeItem); }

    CCampShopDlg shop;
};

TEST_F(CampShopWindow, OpensOnlyForACampWithItsGuildAndShowsTheButtonsOfItsMode)
{
    EXPECT_FALSE(shop.Open(0x70000099));
    OpenWithGoods(CCampShopDlg::Mode::Manager);
    EXPECT_EQ(shop.GetCampId(), kCamp);
    EXPECT_EQ(shop.Get<CGUILabel>(CCampShopDlg::Control::GuildName).GetText(), "Oakshield");
    EXPECT_TRUE(shop.Get<CGUIButton>(CCampShopDlg::Control::Tax).IsVisible());
    EXPECT_FALSE(shop.Get<CGUIButton>(CCampShopDlg::Control::RepairAll).IsVisible());
    shop.SetTaxRate(0x10C);
    EXPECT_EQ(shop.Get<CGUILabel>(CCampShopDlg::Control::TaxRate).GetText(), "12%");
    CaptureGUI("camp_shop_manager");

    // Hiding always comes back to customer mode, and tells the server the shop was left.
    shop.Show(false);
    EXPECT_EQ(shop.GetMode(), CCampShopDlg::Mode::Customer);
    EXPECT_TRUE(shop.GetListedItems().empty());
    EXPECT_EQ(Sent(Command::CharStallEnter).size(), 1u);
}

TEST_F(CampShopWindow, ListedGoodsTakeTheirCellsOnceAndStayInsideTheGrid)
{
    OpenWithGoods(CCampShopDlg::Mode::Customer);
    const uint64_t serial = shop.GetListedItems()[0]->GetSerial();
    EXPECT_EQ(shop.GetCell(2, 1), serial);
    // Another item for the same cell, and one that would reach past the right edge, are not listed.
    shop.AddListedItem(Item(7104, ItemPos{static_cast<ItemPosWord>(ShopCell(2, 1).word & ~0xF)}), false);
    shop.AddListedItem(Item(7104, ShopCell(10, 7)), false);
    EXPECT_EQ(shop.GetListedItems().size(), 2u);
    EXPECT_EQ(shop.FindListedItem(ShopCell(0, 0).word)->GetProtoID(), 7104);
    EXPECT_EQ(shop.FindListedItem(ShopCell(1, 0).word), nullptr);

    SlotPtr removed = shop.RemoveListedItem(shop.FindListedItem(ShopCell(2, 1).word));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(shop.GetCell(2, 1), CCampShopDlg::kEmptyCell);
    EXPECT_EQ(shop.RemoveListedItem(removed.get()), nullptr);
}

TEST_F(CampShopWindow, ACustomerBuysWhatTheStackHoldsAndARightClickBuysItAll)
{
    OpenWithGoods(CCampShopDlg::Mode::Customer);
    // A count of 0 buys nothing; 50 buys the 20 listed.
    ClickCell(2, 1);
    Answer(true, 0);
    Frame(0, 0);
    EXPECT_TRUE(Trades().empty());
    ClickCell(2, 1);
    Answer(true, 50);
    Frame(0, 0);
    std::vector<std::string> trades = Trades();
    ASSERT_EQ(trades.size(), 1u);
    // Kind 0, prototype 10, from (2, 1) of the shop, 20 of them.
    EXPECT_EQ(trades[0].substr(24, 23), "00 0A 00 2C 01 02 00 14");
    network.itemMoveMark = false;
    CClientSocket::ReleaseCommand(Command::CharTradeItem);

    ClickCell(2, 1, VK_RBUTTON);
    EXPECT_TRUE(BoxText().empty());
    Frame(0, 0);
    trades = Trades();
    ASSERT_EQ(trades.size(), 2u);
    EXPECT_EQ(trades[1].substr(45, 2), "14");
}

TEST_F(CampShopWindow, TheManagersTaxIsAtMostAHundredPerCent)
{
    OpenWithGoods(CCampShopDlg::Mode::Manager);
    for (const uint32_t tax : {100u, 101u, 0x80000000u})
    {
        shop.PressButton(CCampShopDlg::Control::Tax);
        Answer(true, tax);
        Frame(0, 0);
        if (tax > 100)
        {
            EXPECT_EQ(BoxText(), test::SqueezedText(TableText(3060))) << tax;
            CloseBoxes();
        }
    }
    // Only 100 went: camp 0x21, value 100 (0x64), sub-command 19.
    EXPECT_EQ(Sent(Command::CharCampCmd),
              (std::vector<std::string>{"07 00 00 00 21 00 00 00 00 64 00 00 00 00 00 00 00 13"}));
}

TEST_F(CampShopWindow, TheManagerListsAndTakesBackGoods)
{
    OpenWithGoods(CCampShopDlg::Mode::Manager);
    // A stone from the bag's cell (3, 0) dropped on cell (5, 2) of the grid, at 700 gold.
    game.SetPickedItem(Item(7104, ItemPos::Cell(ContainerKind::Inventory, 3, 0), 10), false);
    // Held over the taken cell (0, 0) the preview is red.
    Frame(Cell(0, 0).x, Cell(0, 0).y);
    CaptureGUI("camp_shop_preview");
    ClickCell(5, 2);
    Answer(true, 700);
    Frame(0, 0);
    // The occupied cell (0, 0) asks nothing.
    game.SetPickedItem(Item(7104, ItemPos::Cell(ContainerKind::Inventory, 3, 0), 10), false);
    ClickCell(0, 0);
    EXPECT_TRUE(BoxText().empty());
    game.SetPickedItem(nullptr, false);
    game.requests.stallRegister = 0;
    ClickCell(2, 1);
    // Register: from 0x0032 to (5, 2) of the shop (0x025C), price 700, command 2; take back: from (2, 1) to the
    // cursor, the whole stack of 20, command 3.
    const std::vector<std::string> sent = Sent(Command::CharStallRegisterItem);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(24, 41), "32 00 5C 02 00 BC 02 00 00 02 00 00 00 00");
    EXPECT_EQ(sent[1].substr(24, 41), "2C 01 26 00 14 00 00 00 00 03 00 00 00 00");
}

TEST_F(CampShopWindow, ChatGoesToTheCustomersPresentOnly)
{
    OpenWithGoods(CCampShopDlg::Mode::Customer);
    shop.SendTradeChat("alone");
    EXPECT_TRUE(Sent(Command::CharChat).empty());
    shop.AddCustomer(21, "Ann");
    shop.AddCustomer(22, "Bob");
    shop.SendTradeChat("cheap");
    const std::vector<standin::Request> sent = [&] {
        Sent(Command::CharChat);
        return server.Requests(Command::CharChat);
    }();
    ASSERT_EQ(sent.size(), 1u);
    CByteReader in = sent[0].Reader();
    in.Skip(6);
    EXPECT_EQ(in.U8(), 12);
    ASSERT_EQ(in.U8(), 2);
    EXPECT_EQ(in.FixedText(16), "Ann");
    EXPECT_EQ(in.FixedText(16), "Bob");
    EXPECT_EQ(in.TerminatedText(), "cheap");
}
TEST_F(CampShopWindow, ACustomerSellsForThePriceLessTheShopsTax)
{
    OpenWithGoods(CCampShopDlg::Mode::Customer);
    shop.SetTaxRate(10);
    SlotPtr held = Item(10, ItemPos::Cell(ContainerKind::Inventory, 4, 2), 7);
    const uint32_t amount = held->GetItem().GetSellPrice() * 7;
    game.SetPickedItem(std::move(held), false);
    ClickCell(6, 6);
    const uint32_t offer = static_cast<uint32_t>(amount - amount * 10 / 100.0);
    EXPECT_EQ(BoxText(), test::SqueezedText(FormatTableText(2998, "Oakshield", FormatThousands(offer))));
    EXPECT_EQ(shop.GetRepairTax()->percent, 10);
    EXPECT_EQ(shop.GetRepairTax()->shopName, "Oakshield");
    Answer(true);
    Frame(0, 0);
    const std::vector<std::string> trades = Trades();
    ASSERT_EQ(trades.size(), 1u);
    // Kind 2, prototype 0, from the bag's cell (4, 2), 7 of them.
    EXPECT_EQ(trades[0].substr(24, 23), "02 00 00 42 02 00 00 07");
}

TEST_F(CampShopWindow, ACustomerRepairsEverythingWithTheShopsTaxAdded)
{
    // The NPC shop window asks and sends the repair of everything for the windows that offer it. The NPC of the shop
    // last opened belongs to a castle with a repair tax; the camp shop neither names that NPC nor charges its tax.
    constexpr uint32_t kNpc = 0x40000301;
    CCastle castle;
    castle.id = 1;
    const MissingTextHandler previous = SetMissingTextHandler([](int) {});
    castle.SetIndex(0);
    SetMissingTextHandler(previous);
    castle.SetTaxEntryRate(0, 30);
    castle.SetTaxEntryRate(1, 50);
    CCastleMgr::GetInstance().Add(std::move(castle));
    CNPCInfo* npc = CNPCMgr::GetInstance().Add(kNpc);
    npc->belongsToCamp = true;
    npc->campKey = 0;
    CShopDlg npcShop;
    npcShop.Show(true);
    npcShop.Open(kNpc, 0, 11);
    npcShop.Show(false);
    ASSERT_EQ(CItemTooltip::TalkedNPCCampTax(), 30);

    // The prices that the tooltips show in the camp shop carry no castle's trade tax either.
    OpenWithGoods(CCampShopDlg::Mode::Customer);
    EXPECT_EQ(CItemTooltip::TalkedNPCCampTax(), std::nullopt);
    shop.SetTaxRate(10);
    SlotPtr sword = Item(20, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::MainHand(0)), 10);
    const uint32_t cost = sword->GetItem().GetRepairPrice();
    ASSERT_GT(cost, 10u);
    game.status.SetEquipItem(EquipSlot::MainHand(0), std::move(sword), false);
    const auto total = static_cast<uint32_t>(cost + std::trunc(10 * static_cast<double>(0.01f) * cost));
    game.status.character.gold = total + 1;

    shop.PressButton(CCampShopDlg::Control::RepairAll);
    EXPECT_EQ(BoxText(), test::SqueezedText(FormatTableText(2999, "Oakshield", FormatThousands(total))));
    Answer(true);
    Frame(0, 0);
    const std::vector<std::string> sent = Sent(Command::CharRepairAllItem);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "21 00 00 70 00 00 00 00") << "the camp's creature, not the NPC of an earlier shop";

    // The repair cursor's repair of one item deals with the camp's creature too, without the castle's tax.
    CInvenItemCtrl cursorRepair(shop);
    cursorRepair.AskRepair(*game.status.GetEquipItem(EquipSlot::MainHand(0)));
    EXPECT_EQ(BoxText(), test::SqueezedText(FormatTableText(2999, "Oakshield", FormatThousands(total))));
    Answer(true);
    EXPECT_TRUE(cursorRepair.ProcessAnswers());
    const std::vector<std::string> repaired = Sent(Command::CharRepairItem);
    ASSERT_EQ(repaired.size(), 1u);
    EXPECT_EQ(repaired[0].substr(0, 11), "21 00 00 70");

    // With the shop gone the NPC's own question returns, with its castle's tax.
    shop.Show(false);
    const auto npcTotal = static_cast<uint32_t>(cost + std::trunc(50 * static_cast<double>(0.01f) * cost));
    game.status.character.gold = npcTotal + 1;
    npcShop.AskRepairAll();
    EXPECT_EQ(BoxText(), test::SqueezedText(FormatTableText(161, FormatThousands(npcTotal))));
    CNPCMgr::GetInstance().Clear();
}
} // namespace
