// The trades as a player makes them in the sample village: an NPC's shop, the storage behind its password, an exchange
// with the other player and an own stall, each against the stand-in.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/tables/ItemType.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/Tooltip.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/StatusInfoPanel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "client/ui/trade/TradeGrid.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/scenario/View.h"
#include "tests/support/worldwindow/WorldWindowTest.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/TradeState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr CreatureId kMerchant = 0x40000001; ///< Shop kind 31 and the storage.
constexpr CreatureId kChanger = 0x40000011;  ///< Shop kind 27: marks only.
constexpr CreatureId kSmith = 0x40000002;    ///< Shop kind 11: refreshes and repairs.
constexpr CreatureId kMaren = 6001;

CGameScene& Scene()
{
    CGameScene* scene = GetGameScene();
    EXPECT_NE(scene, nullptr);
    return *scene;
}

/// Without its spaces, since a box breaks its lines where it likes.
std::string Squeezed(std::string_view text)
{
    std::string squeezed;
    for (const char c : text)
        if (c != ' ' && c != '\n' && c != '\\')
            squeezed += c;
    return squeezed;
}

/// The text of the box in front without its spaces, or empty.
std::string FrontBox()
{
    return test::WorldWindowBoxes::BoxText();
}

bool NoBox()
{
    return CMessageBoxMgr::GetInstance().GetCount() == 0;
}

/// A click through the system's pointer, for what reads the mouse once a frame rather than by its messages.
void Press(test::CScenario& game, const CGUIObject& control)
{
    const CGUIObject* form = control.GetParentForm();
    const GUIPoint at = control.GetPositionInForm();
    game.ClickThroughSystem((form ? form->GetX() : 0) + at.x + control.GetWidth() / 2,
                            (form ? form->GetY() : 0) + at.y + control.GetHeight() / 2);
}

/// The OK button of the box in front; false without one.
bool PressBoxOk(test::CScenario& game)
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    const CGUIButton* ok = box ? box->GetButton(MessageBoxControl::kOk) : nullptr;
    if (!ok || !ok->IsVisible())
        return false;
    Press(game, *ok);
    return true;
}

void EnterWorld(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && NoBox(); }));
}

/// Straight into zone 8, whose village holds the traders.
void EnterVillage(test::CScenario& game)
{
    game.Server().State<standin::AuthState>().zone = 8;
    // South of the market, so that the camera behind the character sees the traders.
    game.Server().State<standin::WorldState>().own = test::kSouthOfTheMarket;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_EQ(CSceneLayer::ZoneName, "Zone8");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kMerchant) != nullptr; }))
        << "the traders never came";
    // The camera settles behind the character first.
    game.Step(10);
}

/// Clicks the goods, and answers the box that asks with yes, for one piece of goods that stack.
void Buy(test::CScenario& game, const CSlotItem& goods)
{
    game.ClickThroughSystem(goods.x + 4, goods.y + 4);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    if (CGUIEdit* number = CMessageBoxMgr::GetInstance().GetFront()->GetNumberField())
        game.Type(*number, "1");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree)) << FrontBox();
    game.Step();
}

/// The first goods of the current page that the purse can pay for.
const CSlotItem* SingleGoods(const CShopDlg& shop)
{
    for (const CSlotItem* slot : shop.GetPageSlots())
        if (shop.GetGoldPrice(*slot) <= test::CScenario::Game().status.character.gold)
            return slot;
    return nullptr;
}

/// Chooses Shop in the NPC's menu and gives the shop window once it shows and has laid its goods out.
void OpenShop(test::CScenario& game, CreatureId npc, CShopDlg*& shop)
{
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, npc, PopupCommand::kShop));
    shop = Scene().GetShopDlg();
    ASSERT_TRUE(shop && shop->IsVisible()) << "the shop of " << npc << " did not show";
    game.Step(2);
}

uint8_t TradeKindOf(const standin::Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(8);
    return in.U8();
}

TEST(TradeScenario, AShopSellsForGoldOnceInHalfASecondAndForMarksAndTheSmithRerollsOnR)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kMerchant, shop));
    EXPECT_EQ(shop->GetNpcId(), kMerchant);
    game.Capture("shop-merchant");
    const CSlotItem* goods = SingleGoods(*shop);
    ASSERT_NE(goods, nullptr) << "the merchant sells nothing that stands alone";

    ASSERT_NO_FATAL_FAILURE(Buy(game, *goods));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
    EXPECT_EQ(TradeKindOf(game.LastRequest()), 0) << "bought for gold";
    const size_t sent = game.Server().Requests(Command::CharTradeItem).size();
    // Within half a second of the first, a second purchase sends nothing; once it has passed, it goes.
    ASSERT_NO_FATAL_FAILURE(Buy(game, *goods));
    game.Step(3);
    EXPECT_EQ(game.Server().Requests(Command::CharTradeItem).size(), sent) << "a purchase within 500 ms";
    game.Step(40);
    ASSERT_NO_FATAL_FAILURE(Buy(game, *goods));
    EXPECT_TRUE(game.WaitForRequest(Command::CharTradeItem)) << "a purchase after 500 ms";

    // The changer takes marks, of which the character has what the server gave it at the entry.
    shop->Show(false);
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kChanger, shop));
    ASSERT_TRUE(shop->UsesSecondCurrency());
    EXPECT_FALSE(shop->Find(CShopDlg::Control::PageLabel)->IsVisible());
    EXPECT_TRUE(shop->Find(CShopDlg::Control::CurrencyAmount)->IsVisible());
    game.Step(40);
    goods = SingleGoods(*shop);
    ASSERT_NE(goods, nullptr);
    ASSERT_NO_FATAL_FAILURE(Buy(game, *goods));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
    EXPECT_EQ(TradeKindOf(game.LastRequest()), 1) << "bought for marks";
    game.Step(2);
    game.Capture("shop-changer");

    // The smith's goods are rolled anew on R.
    shop->Show(false);
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));
    ASSERT_TRUE(shop->IsRefreshable());
    ASSERT_FALSE(shop->GetSlots().empty());
    EXPECT_TRUE(shop->Find(CShopDlg::Control::RepairAll)->IsVisible());
    const CSlotItem* before = shop->GetSlots().front().get();
    game.HoldKey('R');
    game.Step(2);
    game.ReleaseKey('R');
    game.Step();
    ASSERT_FALSE(shop->GetSlots().empty());
    EXPECT_NE(shop->GetSlots().front().get(), before) << "the goods were not rolled again";
    game.Capture("shop-smith");
}

/// The first goods of the current page that are a piece of equipment which the purse can pay for, outside the cells
/// already bought from. Equipment is rolled afresh, price and all, whenever the shop fills a cell.
const CSlotItem* AffordableEquipment(const CShopDlg& shop, const std::vector<POINT>& bought)
{
    for (const CSlotItem* slot : shop.GetPageSlots())
    {
        const bool boughtHere =
            std::ranges::any_of(bought, [slot](const POINT& cell) { return cell.x == slot->x && cell.y == slot->y; });
        if (slot->IsEquipment() && !boughtHere &&
            shop.GetGoldPrice(*slot) <= test::CScenario::Game().status.character.gold)
            return slot;
    }
    return nullptr;
}

/// The region of the box in front, as drawn.
Image BoxRegion(const Image& frame)
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    EXPECT_NE(box, nullptr);
    return test::Crop(frame, static_cast<uint32_t>(box->GetX()), static_cast<uint32_t>(box->GetY()),
                      static_cast<uint32_t>(box->GetWidth()), static_cast<uint32_t>(box->GetHeight()));
}

TEST(TradeScenario, TheSmithsQuestionStandsClearOfTheGoodsTooltipAndEachPieceBoughtComesIntoTheInventory)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));
    // The armour's tab.
    game.Click(*shop->Get<CGUITabControl>(CShopDlg::Control::Tabs).GetTab(1));
    game.Step(2);
    CCharStatus& status = test::CScenario::Game().status;

    std::vector<POINT> boughtCells;
    for (size_t piece = 0; piece < 2; ++piece)
    {
        SCOPED_TRACE(piece);
        const CSlotItem* goods = AffordableEquipment(*shop, boughtCells);
        ASSERT_NE(goods, nullptr) << "the smith sells no armour that the purse can pay for";
        boughtCells.push_back({goods->x, goods->y});
        const uint16_t bought = goods->GetProtoID();
        const size_t carried = status.GetInventory().GetItems().size();
        game.ClickThroughSystem(goods->x + 4, goods->y + 4);
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
        game.Step(3);
        // With the pointer still on the goods, the box shows as it does with the pointer on the box itself.
        const Image onGoods = BoxRegion(game.Capture("shop-question"));
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        game.PointThroughSystem(box->GetX() + 8, box->GetY() + 8);
        game.Step(3);
        // The box lets a little of the world through, where a wolf may pass; a tooltip would change thousands.
        EXPECT_LT(test::CountChangedPixels(onGoods, BoxRegion(game.Capture("shop-question-alone"))), 400u)
            << "something covers the question";

        ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree)) << FrontBox();
        ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
        EXPECT_TRUE(game.StepUntil([&] { return status.GetInventory().GetItems().size() == carried + 1; }))
            << "nothing came into the inventory";
        EXPECT_NE(status.FindInventoryItemById(bought), nullptr);
        // Purchases follow each other at least half a second apart.
        game.Step(40);
    }
}

/// The gold that the box in front asks or offers: the one number in its text.
uint32_t BoxGold()
{
    std::string digits;
    for (const char c : FrontBox())
        if (c >= '0' && c <= '9')
            digits += c;
    EXPECT_FALSE(digits.empty()) << "no price in " << FrontBox();
    return digits.empty() ? 0 : static_cast<uint32_t>(std::stoul(digits));
}

uint32_t Purse()
{
    return test::CScenario::Game().status.character.gold;
}

/// What the stand-in's purse holds, which the client's must agree with.
uint32_t ServerPurse(test::CScenario& game)
{
    const auto lock = game.Server().Lock();
    return game.Server().State<standin::CCarried>().Gold();
}

/// Answers the box in front with yes, which sends the command, and waits until the client's purse has come to what
/// the stand-in's holds once it has answered.
void AnswerYes(test::CScenario& game, Command command)
{
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree)) << FrontBox();
    ASSERT_TRUE(game.WaitForRequest(command));
    EXPECT_TRUE(game.StepUntil([&] { return Purse() == ServerPurse(game); }))
        << "the purses differ: " << Purse() << " and " << ServerPurse(game);
    game.Step(2);
}

/// Right-clicks an item of the inventory while a shop shows, which offers it for sale; the box tells the offer.
void OfferForSale(test::CScenario& game, const CSlotItem& item)
{
    ASSERT_NO_FATAL_FAILURE(game.RightClickThroughSystem(item.x + 4, item.y + 4));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no offer";
}

/// The Healing Draught, which Maren and the merchant sell.
constexpr uint16_t kHealingDraught = 3001;

/// Enters the village with a stack of Healing Draughts in the inventory's first cell.
void EnterVillageWithDraughts(test::CScenario& game, uint8_t count)
{
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kHealingDraught, .count = count, .position = ItemPos::Cell(ContainerKind::Inventory, 0, 0).word}};
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
}

TEST(TradeScenario, DraughtsBoughtFromTheMerchantGoOntoTheStackOfDraughtsThatTheInventoryHolds)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillageWithDraughts(game, 2));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kMerchant, shop));
    const auto pageSlots = shop->GetPageSlots();
    const auto found =
        std::ranges::find_if(pageSlots, [](const CSlotItem* slot) { return slot->GetProtoID() == kHealingDraught; });
    ASSERT_NE(found, pageSlots.end()) << "the merchant sells no draughts";
    const auto stacks = [] {
        std::vector<int> counts;
        for (const SlotPtr& item : test::CScenario::Game().status.GetInventory().GetItems())
            if (item->GetProtoID() == kHealingDraught)
                counts.push_back(item->GetCount());
        return counts;
    };

    game.ClickThroughSystem((*found)->x + 4, (*found)->y + 4);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    game.TypeKeys("3");
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    EXPECT_TRUE(game.StepUntil([&] { return stacks() == std::vector{5}; }))
        << "the inventory holds " << stacks().size() << " stacks of draughts";
    EXPECT_NE(test::CScenario::Game().status.GetInventory().FindByPos(ItemPos::Cell(ContainerKind::Inventory, 0, 0)),
              nullptr)
        << "the stack left its cell";
}

/// Opens the smith's shop in the village and clicks the first weapon that the purse can pay for, until his box asks
/// its price; gives the weapon's item number.
void AskTheSmithsPriceOfAWeapon(test::CScenario& game, uint16_t& bought)
{
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));
    const CSlotItem* goods = AffordableEquipment(*shop, {});
    ASSERT_NE(goods, nullptr) << "the smith sells no weapon that the purse can pay for";
    bought = goods->GetProtoID();
    game.ClickThroughSystem(goods->x + 4, goods->y + 4);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
}

TEST(TradeScenario, TheSmithChargesWhatHisBoxAsksForAPieceAndPaysWhatTheOfferForItSays)
{
    test::CScenario game;
    uint16_t bought = 0;
    ASSERT_NO_FATAL_FAILURE(AskTheSmithsPriceOfAWeapon(game, bought));
    CCharStatus& status = test::CScenario::Game().status;
    const uint32_t asked = BoxGold();
    game.Capture("smith-price-asked");
    const uint32_t before = Purse();
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    EXPECT_EQ(Purse(), before - asked) << "asked " << asked;

    const CSlotItem* piece = status.FindInventoryItemById(bought);
    ASSERT_NE(piece, nullptr) << "the piece never came";
    ASSERT_NO_FATAL_FAILURE(OfferForSale(game, *piece));
    const uint32_t offered = BoxGold();
    game.Capture("smith-sale-offered");
    const uint32_t purse = Purse();
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    EXPECT_EQ(Purse(), purse + offered) << "offered " << offered;
    EXPECT_TRUE(game.StepUntil([&] { return status.FindInventoryItemById(bought) == nullptr; })) << "the piece stayed";
}

TEST(TradeScenario, TheMerchantChargesHisPriceForEachDraughtOfAStackAndPaysWhatTheOfferForOneSays)
{
    constexpr uint16_t kDraught = 3001;
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kMerchant, shop));
    const auto pageSlots = shop->GetPageSlots();
    const auto found =
        std::ranges::find_if(pageSlots, [](const CSlotItem* slot) { return slot->GetProtoID() == kDraught; });
    ASSERT_NE(found, pageSlots.end()) << "the merchant sells no draughts";
    const CSlotItem& draughts = **found;
    // Its tooltip tells the price of one.
    const uint32_t each = shop->GetGoldPrice(draughts);

    game.ClickThroughSystem(draughts.x + 4, draughts.y + 4);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    // The box's field holds the keyboard from the start: the player types without clicking it first.
    game.TypeKeys("3");
    EXPECT_EQ(box->GetNumberField()->GetText(), "3");
    const uint32_t before = Purse();
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    EXPECT_EQ(Purse(), before - 3 * each);

    const CSlotItem* stack = test::CScenario::Game().status.FindInventoryItemById(kDraught);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->GetCount(), 3);
    ASSERT_NO_FATAL_FAILURE(OfferForSale(game, *stack));
    const uint32_t offered = BoxGold();
    game.Capture("merchant-sale-offered");
    const uint32_t purse = Purse();
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    EXPECT_EQ(Purse(), purse + offered) << "offered " << offered;
    EXPECT_TRUE(game.StepUntil([&] { return stack->GetCount() == 2; })) << "one draught of the stack is sold";
}

TEST(TradeScenario, MendingAWornPieceAndEverythingWornCostsWhatTheBoxesAsk)
{
    constexpr uint16_t kDagger = 1601;
    constexpr uint8_t kWorn = 40;
    test::CScenario game;
    const ItemPos cell = ItemPos::Cell(ContainerKind::Inventory, 2, 0);
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kDagger, .count = kWorn, .position = cell.word}};
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CCharStatus& status = test::CScenario::Game().status;
    const CSlotItem* dagger = status.FindInventoryItemById(kDagger);
    ASSERT_NE(dagger, nullptr) << "the worn dagger never came";
    ASSERT_EQ(dagger->GetCount(), kWorn);
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));

    game.Click(shop->Get<CGUIObject>(CShopDlg::Control::RepairMode));
    game.Step(2);
    game.ClickThroughSystem(dagger->x + 4, dagger->y + 4);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no repair was offered";
    const uint32_t asked = BoxGold();
    // The one question serves the one piece and everything worn alike, so it names neither.
    EXPECT_EQ(FrontBox(), "Repairfor" + FormatThousands(asked) + "gold?");
    game.Capture("smith-repair-asked");
    uint32_t before = Purse();
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharRepairItem));
    EXPECT_EQ(Purse(), before - asked) << "asked " << asked;
    EXPECT_EQ(dagger->GetCount(), dagger->GetMaxDurability());

    // The weapon worn by the character, worn down on both sides alike.
    CSlotItem* worn = nullptr;
    for (size_t slot = 0; slot < kEquipmentSlotCount && !worn; ++slot)
        if (CSlotItem* item = status.GetEquipItem(slot); item && item->IsRepairable())
            worn = item;
    ASSERT_NE(worn, nullptr) << "the character wears nothing to mend";
    worn->SetCount(kWorn);
    {
        const auto lock = game.Server().Lock();
        standin::CCarried& carried = game.Server().State<standin::CCarried>();
        standin::CarriedItem item = *carried.At(worn->GetPos().word);
        item.count = kWorn;
        carried.Put(worn->GetPos().word, item);
    }
    game.Click(shop->Get<CGUIObject>(CShopDlg::Control::RepairAll));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no repair was offered";
    const uint32_t total = BoxGold();
    EXPECT_EQ(FrontBox(), "Repairfor" + FormatThousands(total) + "gold?");
    game.Capture("smith-repair-all-asked");
    before = Purse();
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharRepairAllItem));
    EXPECT_EQ(Purse(), before - total) << "asked " << total;
    EXPECT_EQ(worn->GetCount(), worn->GetMaxDurability());
}

TEST(TradeScenario, EachOfTheSmithsTabsSellsWhatItsCaptionNames)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));
    const auto isHelm = [](ItemType type) { return type == ItemType::ConHelm || type == ItemType::DexHelm; };
    const auto isBoots = [](ItemType type) { return type == ItemType::ConBoots || type == ItemType::DexBoots; };
    // Blades, armour, helms and boots.
    for (int tab = 0; tab < static_cast<int>(CShopDlg::kTabCount); ++tab)
    {
        SCOPED_TRACE(tab);
        game.Click(*shop->Get<CGUITabControl>(CShopDlg::Control::Tabs).GetTab(tab));
        game.Step(2);
        ASSERT_EQ(shop->GetCurrentTab(), tab);
        EXPECT_GE(shop->GetPageCount(tab), 1) << "the page reads 1 / 0";
        const std::vector<CSlotItem*> goods = shop->GetPageSlots();
        ASSERT_FALSE(goods.empty()) << "an empty tab";
        for (const CSlotItem* piece : goods)
        {
            const ItemType type = piece->GetItem().GetType();
            if (tab == 2)
                EXPECT_TRUE(isHelm(type)) << piece->GetProtoID();
            else if (tab == 3)
                EXPECT_TRUE(isBoots(type)) << piece->GetProtoID();
            else
                EXPECT_FALSE(isHelm(type) || isBoots(type)) << piece->GetProtoID();
        }
    }
}

TEST(TradeScenario, ACharactersMenuStandsOverTheWindows)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kMaren) != nullptr; }));
    game.Step(60);
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::ShiftClickForMenu(game, kMaren, test::PointOn::Model));
    game.Step(5);
    const PopupMenuState& menu = process->popup;
    const auto entries = [&](const Image& frame) {
        const int left = std::max(menu.x + 10, 0);
        const int top = std::max(menu.y + 13, 0);
        return test::Crop(frame, static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                          static_cast<uint32_t>(menu.x + static_cast<int>(menu.width) + 20 - left),
                          static_cast<uint32_t>(menu.y + 13 + 18 * static_cast<int>(menu.entries.size()) - top));
    };
    // Their white words, as they show over the world.
    const Image overWorld = game.Capture("menu-maren");
    const size_t words = test::CountPixels(entries(overWorld), 0xFFFFFF, 40);
    ASSERT_GT(words, 100u);
    // Below the last entry the frame is the panel's own dark, whatever ground lies behind it.
    const int below = menu.y + 18 * static_cast<int>(menu.entries.size()) + 12;
    for (const int x :
         {menu.x + 22, menu.x + static_cast<int>(menu.width) / 2 + 16, menu.x + static_cast<int>(menu.width)})
        EXPECT_TRUE(test::IsColor(overWorld.At(static_cast<uint32_t>(x), static_cast<uint32_t>(below)), 0x181820, 3))
            << "at " << x << ", " << below;

    // The chat window under the menu leaves the words as they were.
    CChatDlg* chat = GetChatDlg();
    ASSERT_NE(chat, nullptr);
    // Its list, below its filter buttons, lies under the entries.
    chat->SetPosition(menu.x - 20, menu.y - 40);
    game.Step(2);
    EXPECT_GT(test::CountPixels(entries(game.Capture("menu-maren-over-chat")), 0xFFFFFF, 40), words * 8 / 10)
        << "the window hides the menu";
}

TEST(TradeScenario, ACharactersMenuKeepsItsDarkPanelWhileTheInventoryIsOpen)
{
    test::CScenario game;
    // A staff in the main hand, which the inventory shades in the off hand too, last of what it draws.
    constexpr size_t kMainHand = 11;
    constexpr uint16_t kStaff = 1501;
    game.Server().State<standin::CharSelectState>().slots[0].equipment[kMainHand] = kStaff;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kMaren) != nullptr; }));
    game.Step(60);
    const CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(game.PressSystemKeyUntil('I', [&] { return inventory->IsVisible(); }));
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::ShiftClickForMenu(game, kMaren, test::PointOn::Model));
    game.Step(5);
    ASSERT_TRUE(inventory->IsVisible());

    // The windows drawn before the menu leave the device as they like; the menu's panel is still its own dark and
    // its words are the only white on it, so that they can be read.
    const PopupMenuState& menu = process->popup;
    const Image frame = game.Capture("menu-maren-with-inventory");
    const int below = menu.y + 18 * static_cast<int>(menu.entries.size()) + 12;
    for (const int x :
         {menu.x + 22, menu.x + static_cast<int>(menu.width) / 2 + 16, menu.x + static_cast<int>(menu.width)})
        EXPECT_TRUE(test::IsColor(frame.At(static_cast<uint32_t>(x), static_cast<uint32_t>(below)), 0x181820, 3))
            << "at " << x << ", " << below;
    const auto width = static_cast<uint32_t>(menu.width) + 10;
    const auto height = static_cast<uint32_t>(18 * menu.entries.size());
    const Image entries =
        test::Crop(frame, static_cast<uint32_t>(menu.x + 10), static_cast<uint32_t>(menu.y + 13), width, height);
    const size_t white = test::CountPixels(entries, 0xFFFFFF, 40);
    EXPECT_GT(white, 100u) << "no words";
    EXPECT_LT(white, width * height / 3) << "the entries stand on white";
}

TEST(TradeScenario, WhileTheShopShowsARightClickOnAnInventoryItemAsksItsPriceAndAYesSellsIt)
{
    constexpr uint16_t kPotion = 3001;
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kMerchant, shop));
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible()) << "the shop opens the inventory beside it";
    const ItemPos cell = ItemPos::Cell(ContainerKind::Inventory, 0, 0);
    SlotPtr potion = CSlotItem::CreateFromProtoID(kPotion, cell);
    ASSERT_TRUE(potion);
    const CSlotItem& offered = *potion;
    ASSERT_FALSE(test::CScenario::Game().status.AddInventoryItem(std::move(potion), false));
    game.Step(2);

    ASSERT_NO_FATAL_FAILURE(game.RightClickThroughSystem(inventory->GetX() + 38 + 13, inventory->GetY() + 290 + 13));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    EXPECT_EQ(test::CScenario::Game().GetPickedItem(), nullptr) << "the click offers the item, it does not pick it up";
    const auto value = static_cast<uint32_t>(shop->GetSaleValue(offered, 1));
    EXPECT_EQ(FrontBox(), Squeezed(FormatTableText(253, FormatThousands(value), value)));
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree)) << FrontBox();

    ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.U32(), test::CScenario::Network().ownCharacterId);
    EXPECT_EQ(in.U32(), kMerchant);
    EXPECT_EQ(in.U8(), 2) << "a sale";
    EXPECT_EQ(in.U16(), 0);
    EXPECT_EQ(in.U16(), cell.word);
    in.U16();
    EXPECT_EQ(in.U8(), 1);
}

// The box that splits a stack stands over the shop's goods: the click on its Yes takes the part up, and the shop,
// which sells what is dropped on its goods, does not take that same click as the part dropped there, however quick.
TEST(TradeScenario, APartTakenFromAStackThroughTheBoxOverTheShopIsHeldAndNotOfferedForSale)
{
    constexpr uint16_t kPotion = 3001;
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 3, .position = 0x0002}};
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kMerchant, shop));
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible());

    game.HoldKey(VK_SHIFT);
    game.ClickThroughSystem(inventory->GetX() + 38 + 13, inventory->GetY() + 290 + 13);
    game.ReleaseKey(VK_SHIFT);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    EXPECT_EQ(FrontBox(), Squeezed(TableText(170)));
    game.Type(*box->GetNumberField(), "2");
    const CGUIButton* yes = box->GetButton(MessageBoxControl::kFirstFree);
    ASSERT_TRUE(yes && yes->IsVisible());
    const GUIPoint at = yes->GetPositionInForm();
    const int x = box->GetX() + at.x + yes->GetWidth() / 2;
    const int y = box->GetY() + at.y + yes->GetHeight() / 2;
    ASSERT_TRUE(shop->IsHit(x, y)) << "the box no longer stands over the shop";
    // Pressed and released within one frame, as a quick click on a busy machine is.
    game.QuickClickThroughSystem(x, y);
    game.Step(10);

    const CSlotItem* held = test::CScenario::Game().GetPickedItem();
    ASSERT_NE(held, nullptr) << "the part was not taken up";
    EXPECT_EQ(held->GetCount(), 2);
    EXPECT_TRUE(NoBox()) << "asked: " << FrontBox();
    EXPECT_TRUE(game.Server().Requests(Command::CharTradeItem).empty());
}

/// From the merchant's storage entry: the first password is set by kind 5 and then entered by kind 1.
void OpenStorageWithFirstPassword(test::CScenario& game)
{
    CGameScene& scene = Scene();
    CStoragePasswordChangeDlg* change = scene.GetStoragePasswordChangeDlg();
    ASSERT_NE(change, nullptr);
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kMerchant, PopupCommand::kStorage));
    ASSERT_TRUE(game.StepUntil([&] { return change->IsVisible(); })) << "no dialog to set the password";
    EXPECT_EQ(FrontBox(), Squeezed(TableText(618)));
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    game.Type(change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::First), "ab12");
    game.Type(change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::Second), "ab12");
    game.Click(change->Get<CGUIObject>(CStoragePasswordChangeDlg::Control::Ok));

    ASSERT_TRUE(game.WaitForRequest(Command::CharDepositCmd));
    CByteReader set = game.LastRequest().Reader();
    set.Skip(6);
    EXPECT_EQ(set.U8(), 5);
    EXPECT_EQ(set.FixedText(4), "ab12");
    EXPECT_EQ(set.FixedText(4), "ab12");
    ASSERT_TRUE(game.WaitForRequest(Command::CharDepositCmd));
    CByteReader open = game.LastRequest().Reader();
    open.Skip(6);
    EXPECT_EQ(open.U8(), 1);
    EXPECT_EQ(open.FixedText(4), "ab12");
}

uint8_t DepositKindOf(const standin::Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(6);
    return in.U8();
}

TEST(TradeScenario, AFirstStoragePasswordIsSetByKindFiveAndThenEnteredByKindOneAndTheSecondTabCostsAHundredThousand)
{
    test::CScenario game;
    constexpr uint32_t kPurse = 150000;
    game.Server().State<standin::CCarried>().Gold() = kPurse;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    ASSERT_NO_FATAL_FAILURE(OpenStorageWithFirstPassword(game));
    CStorageDlg* storage = Scene().GetStorageDlg();
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return storage->IsVisible() && storage->IsOpen(); })) << "the storage stayed shut";
    CCharStatus& status = test::CScenario::Game().status;
    ASSERT_EQ(status.storageAccount.tabCount, 1);
    ASSERT_EQ(status.character.gold, kPurse);

    // Tab II is not owned yet: a click offers it, and a yes buys it.
    game.Click(*storage->Get<CGUITabControl>(CStorageDlg::Control::Tabs).GetTab(1));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "the tab was not offered";
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree)) << FrontBox();
    ASSERT_TRUE(game.WaitForRequest(Command::CharDepositCmd));
    EXPECT_EQ(DepositKindOf(game.LastRequest()), 2);
    ASSERT_TRUE(game.StepUntil([&] { return status.storageAccount.tabCount == 2; })) << "the tab was not bought";
    EXPECT_EQ(status.character.gold, kPurse - 100000);
    game.Step(2);
    game.Capture("storage-second-tab");

    // Hiding the window closes the storage on the server.
    storage->Show(false);
    ASSERT_TRUE(game.WaitForRequest(Command::CharDepositCmd));
    EXPECT_EQ(DepositKindOf(game.LastRequest()), 4);
}

TEST(TradeScenario, WhatIsBroughtIntoTheStorageCostsItsFeeInBothPurses)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillageWithDraughts(game, 2));
    ASSERT_NO_FATAL_FAILURE(OpenStorageWithFirstPassword(game));
    CStorageDlg* storage = Scene().GetStorageDlg();
    ASSERT_TRUE(game.StepUntil([&] { return storage->IsVisible() && storage->IsOpen(); })) << "the storage stayed shut";
    CCharStatus& status = test::CScenario::Game().status;
    const CSlotItem* draughts = status.FindInventoryItemById(kHealingDraught);
    ASSERT_NE(draughts, nullptr);
    game.Step(2);

    game.ClickThroughSystem(draughts->x + 4, draughts->y + 4);
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().GetPickedItem() != nullptr; })) << "not taken up";
    const uint32_t before = Purse();
    game.ClickThroughSystem(storage->GetX() + CStorageDlg::kGrid.origin.x + 13,
                            storage->GetY() + CStorageDlg::kGrid.origin.y + 13);
    ASSERT_TRUE(game.WaitForRequest(Command::CharTakeItem));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().GetPickedItem() == nullptr; })) << "still held";
    EXPECT_EQ(Purse(), before - status.character.profile.level * 20u);
    EXPECT_EQ(ServerPurse(game), Purse());
}

std::vector<int> ExchangeKinds(test::CScenario& game)
{
    std::vector<int> kinds;
    for (const standin::Request& request : game.Server().Requests(Command::CharExchangeCmd))
    {
        CByteReader in = request.Reader();
        in.Skip(8);
        kinds.push_back(in.U8());
    }
    return kinds;
}

TEST(TradeScenario, AnExchangeWithTheOtherPlayerIsLockedAcceptedAndCompletedAndStaysUntilEmptied)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kMaren) != nullptr; }));
    CExchangeDlg* exchange = Scene().GetExchangeDlg();
    ASSERT_NE(exchange, nullptr);
    CCharStatus& status = test::CScenario::Game().status;

    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kMaren, PopupCommand::kExchange));
    ASSERT_TRUE(game.WaitForRequest(Command::CharExchangeCmd));
    ASSERT_TRUE(game.StepUntil([&] { return exchange->IsVisible() && status.exchangeGold.partner == 300; }))
        << "her offer never came";
    EXPECT_FALSE(status.GetExchange(ExchangeSide::Partner).IsEmpty());

    // Changing the own offer withdraws the marks first.
    const uint32_t purse = status.character.gold;
    game.Click(exchange->Get<CGUIObject>(CExchangeDlg::Control::Gold));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    game.Type(*box->GetNumberField(), "100");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTransferGold));
    ASSERT_TRUE(game.StepUntil([&] { return status.exchangeGold.own == 100; }));
    EXPECT_EQ(status.character.gold, purse - 100);

    game.Click(exchange->Get<CGUIObject>(CExchangeDlg::Control::OwnLock));
    ASSERT_TRUE(game.StepUntil([&] { return ExchangeKinds(game).size() == 4; }));
    game.Step(5);
    game.Capture("exchange-locked");
    game.Click(exchange->Get<CGUIObject>(CExchangeDlg::Control::OwnAccept));
    ASSERT_TRUE(game.StepUntil([&] { return exchange->IsClosed(); })) << "the exchange never completed";
    EXPECT_EQ(ExchangeKinds(game), (std::vector<int>{0, 8, 4, 7, 3}));
    EXPECT_EQ(status.character.gold, purse - 100 + 300);
    // Her draughts wait in the own half until they are taken out; the window stays for them.
    game.Step(10);
    EXPECT_TRUE(exchange->IsVisible());
    ASSERT_FALSE(status.GetExchange(ExchangeSide::Own).IsEmpty());
    game.Capture("exchange-completed");

    // Taken up, they hang at the pointer as they lay in the grid, over the grid's highlight.
    const CSlotItem& draughts = *status.GetExchange(ExchangeSide::Own).GetItems().front();
    const int iconX = draughts.x;
    const int iconY = draughts.y;
    const Image lying = test::Crop(game.Capture("exchange-received"), static_cast<uint32_t>(iconX),
                                   static_cast<uint32_t>(iconY), 20, 20);
    // A hand that presses on them and moves on before it lets go takes them up as well, and leaves the window where
    // it stands: only its title bar drags it.
    const POINT corner = {exchange->GetX(), exchange->GetY()};
    const POINT over = {exchange->GetX() + 60, exchange->GetY() + CExchangeDlg::kOwnGrid.origin.y + 60};
    ASSERT_NO_FATAL_FAILURE(game.DragThroughSystem({iconX + 4, iconY + 4}, over));
    EXPECT_EQ(exchange->GetX(), corner.x) << "the press on the draughts dragged the window";
    EXPECT_EQ(exchange->GetY(), corner.y) << "the press on the draughts dragged the window";
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().GetPickedItem() != nullptr; }));
    game.PointThroughSystem(over.x, over.y);
    game.Step(3);
    const Image held =
        test::Crop(game.Capture("exchange-held"), static_cast<uint32_t>(over.x), static_cast<uint32_t>(over.y), 20, 20);
    EXPECT_LT(test::CountPixels(held, 0xFFFFFF, 8), 100u) << "the held draughts are a white square";
    EXPECT_LT(test::CountChangedPixels(lying, held, 24), 100u) << "the held draughts look otherwise";

    // Once they are in the inventory, the window closes.
    const CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    game.ClickThroughSystem(inventory->GetX() + 38 + 13, inventory->GetY() + 290 + 13);
    EXPECT_TRUE(game.StepUntil([&] { return !exchange->IsVisible(); })) << "the emptied window stayed";
    EXPECT_NE(status.FindInventoryItemById(3001), nullptr);
}

/// Names the own stall through the chat's command; the window shows once the server has opened it.
void OpenOwnStall(test::CScenario& game)
{
    CStallDlg* stall = Scene().GetStallDlg();
    ASSERT_NE(stall, nullptr);
    game.Type(GetChatDlg()->GetInputEdit(), "/shop");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() == Squeezed(TableText(591)); })) << "no name was asked for";
    EXPECT_FALSE(stall->IsVisible()) << "the window waits for the name";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetTextField());
    game.Type(*box->GetTextField(), "Fine draughts");
    ASSERT_TRUE(PressBoxOk(game));
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallOpen));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().requests.ownStallOpen; }))
        << "the stall never opened";
    EXPECT_TRUE(stall->IsVisible());
    TAVCreature* creature = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(creature, nullptr);
    EXPECT_NE(creature->GetSignBoard(), nullptr) << "no sign board";
}

TEST(TradeScenario, ANamedStallShowsItsBoardAndListsAnItemAtItsPrice)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_NO_FATAL_FAILURE(OpenOwnStall(game));
    CStallDlg* stall = Scene().GetStallDlg();
    CGameData& data = test::CScenario::Game();

    // A draught held from the inventory, dropped on the stall's first cell.
    SlotPtr draught = CSlotItem::CreateFromProtoID(3001, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    ASSERT_NE(draught, nullptr);
    draught->SetCount(3);
    data.SetPickedItem(std::move(draught), false);
    game.ClickThroughSystem(stall->GetX() + CStallDlg::kGrid.origin.x + 13,
                            stall->GetY() + CStallDlg::kGrid.origin.y + 13);
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() == Squeezed(TableText(590)); })) << "no price was asked for";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    game.Type(*box->GetNumberField(), "40");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallRegisterItem));
    // Listed once the server's answer has come.
    EXPECT_TRUE(game.StepUntil([&] { return !data.status.GetStall().GetItems().empty(); }));
    ASSERT_EQ(data.status.GetStall().GetItems().size(), 1u)
        << "nothing listed: held " << (data.GetPickedItem() != nullptr) << ", visible " << stall->IsVisible()
        << ", error " << test::CScenario::Network().lastError << ", flag " << int(data.requests.stallRegister)
        << ", requests " << game.Server().Requests(Command::CharStallRegisterItem).size() << ", box " << FrontBox();
    EXPECT_EQ(data.status.GetStall().GetItems().front()->GetItem().GetPriceOverride(), 40u);
    game.Step(2);
    game.Capture("stall-own");
}

TEST(TradeScenario, AStallRefusesTheThirdEqualLineAndSurvivesF12)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_NO_FATAL_FAILURE(OpenOwnStall(game));
    CStallDlg* stall = Scene().GetStallDlg();

    CGUIEdit& chat = stall->Get<CGUIEdit>(CStallDlg::Control::ChatEdit);
    // Return hands the keyboard to the stall's line while the stall is open, not to the chat window's.
    GetChatDlg()->ReleaseInputFocus();
    game.Key(VK_RETURN);
    EXPECT_TRUE(chat.HasFocus());
    EXPECT_FALSE(GetChatDlg()->IsInputFocused());
    const size_t said = game.Server().Requests(Command::CharChat).size();
    for (int i = 0; i < 3; ++i)
    {
        game.Type(chat, "Fresh today");
        game.Key(VK_RETURN);
    }
    // The stall refuses the third line at once, and the server's echo of the two it sent comes in its own time.
    const CGUIListBox& lines = stall->Get<CGUIListBox>(CStallDlg::Control::ChatList);
    const auto rowsSaying = [&](const std::string& text) {
        int count = 0;
        for (int row = 0; row < lines.GetRowCount(); ++row)
            count += lines.GetRowText(row) && *lines.GetRowText(row) == text ? 1 : 0;
        return count;
    };
    EXPECT_EQ(rowsSaying(TableText(104)), 1);
    ASSERT_TRUE(game.StepUntil([&] { return rowsSaying("Echo : Fresh today") == 2; })) << "the echo never came";
    EXPECT_EQ(game.Server().Requests(Command::CharChat).size(), said + 2);
    EXPECT_EQ(rowsSaying(TableText(104)), 1);

    // F12 leaves the interface as it is while the stall is open, and the stall stays.
    const size_t opens = game.Server().Requests(Command::CharStallOpen).size();
    int frames = 0;
    ASSERT_TRUE(game.PressSystemKeyUntil(VK_F12, [&] { return ++frames > 3; }));
    // Whatever F12 sent has reached the server before a line said after it comes back.
    game.Type(chat, "Still open");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([&] { return rowsSaying("Echo : Still open") == 1; })) << "the echo never came";
    EXPECT_TRUE(stall->IsVisible());
    EXPECT_FALSE(test::CScenario::Game().display.interfaceHidden);
    EXPECT_EQ(game.Server().Requests(Command::CharStallOpen).size(), opens) << "F12 closed the stall";
    EXPECT_TRUE(test::CScenario::Game().requests.ownStallOpen);
}

TEST(TradeScenario, APieceBoughtFromTheSmithStaysInTheInventoryAndItsPriceSpentOverTheCharacterSelect)
{
    test::CScenario game;
    uint16_t bought = 0;
    ASSERT_NO_FATAL_FAILURE(AskTheSmithsPriceOfAWeapon(game, bought));
    CCharStatus& status = test::CScenario::Game().status;
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    ASSERT_NE(status.FindInventoryItemById(bought), nullptr) << "the piece never came";
    const uint32_t spent = Purse();

    // The system menu's button leaves for the character select; the same character enters again.
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && NoBox(); }));
    EXPECT_NE(status.FindInventoryItemById(bought), nullptr) << "the piece was lost";
    EXPECT_EQ(Purse(), spent);
    EXPECT_EQ(ServerPurse(game), spent);
}

/// What the character window's Mileage reads, opened with its key and closed again.
std::string MileageShown(test::CScenario& game)
{
    CCharInfoDlg* info = Scene().GetCharInfoDlg();
    if (!info || !game.PressSystemKeyUntil('U', [&] { return info->IsVisible(); }))
    {
        ADD_FAILURE() << "U did not open the character window";
        return {};
    }
    game.Step(2);
    std::string shown = info->Get<CGUILabel>(100 + CStatusInfoPanel::Mileage).GetText();
    EXPECT_TRUE(game.PressSystemKeyUntil('U', [&] { return !info->IsVisible(); }));
    return shown;
}

// The marks are one purse: the character window shows at the entry what the server holds, and a purchase, which the
// server answers with the marks, leaves the window reading the same.
TEST(TradeScenario, TheCharacterWindowShowsTheServersMarksAtTheEntryAndStillAfterAPurchase)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillage(game));
    const std::string marks = FormatThousands(game.Server().State<standin::TradeState>().marks);
    EXPECT_EQ(MileageShown(game), marks) << "at the entry";

    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));
    const CSlotItem* goods = AffordableEquipment(*shop, {});
    ASSERT_NE(goods, nullptr) << "the smith sells nothing that the purse can pay for";
    game.ClickThroughSystem(goods->x + 4, goods->y + 4);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    ASSERT_NO_FATAL_FAILURE(AnswerYes(game, Command::CharTradeItem));
    EXPECT_EQ(MileageShown(game), marks) << "after a purchase for gold";
}

/// Points at the point through the system until the game has taken the pointer there, and runs one frame more, which
/// the windows draw with it.
bool PointerSeenAt(test::CScenario& game, POINT at)
{
    const bool seen = game.PointThroughSystemUntilSeen(at);
    game.Step();
    return seen;
}

TEST(TradeScenario, AnInventoryItemUnderTheShopWindowShowsNoTooltipThroughIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterVillageWithDraughts(game, 1));
    CShopDlg* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, kSmith, shop));
    CSlotItem* draught = test::CScenario::Game().status.FindInventoryItemById(kHealingDraught);
    ASSERT_NE(draught, nullptr);
    const CTooltip* tooltip = CSlotItemView::Of(*draught).GetTooltip();
    ASSERT_NE(tooltip, nullptr);
    const POINT onDraught = {draught->x + 4, draught->y + 4};
    ASSERT_TRUE(PointerSeenAt(game, onDraught)) << "the game never saw the pointer on the draught";
    ASSERT_EQ(HoveredSlotTooltip(), tooltip) << "the draught in the open shows its tooltip";

    // The shop, dragged by its title, comes to the front with an empty cell of its grid's lowest line over the
    // draught.
    const POINT title = {shop->GetX() + shop->GetWidth() / 2, shop->GetY() + 6};
    const POINT emptyCell = {shop->GetX() + CShopDlg::kGrid.origin.x + 13,
                             shop->GetY() + CShopDlg::kGrid.origin.y + 26 * (CShopDlg::kGrid.lines - 1) + 13};
    ASSERT_TRUE(std::ranges::none_of(shop->GetPageSlots(), [&](const CSlotItem* slot) {
        return trade::IsSlotUnder(*slot, emptyCell.x, emptyCell.y);
    }));
    ASSERT_NO_FATAL_FAILURE(
        game.DragThroughSystem(title, {title.x + onDraught.x - emptyCell.x, title.y + onDraught.y - emptyCell.y}));
    ASSERT_TRUE(shop->GetRect().Contains(onDraught.x, onDraught.y)) << "the shop did not move over the draught";
    ASSERT_EQ(CGUIManager::GetInstance()->GetForms().front(), shop) << "the shop is not in front";
    ASSERT_TRUE(PointerSeenAt(game, onDraught)) << "the game never saw the pointer back on the draught";
    EXPECT_EQ(HoveredSlotTooltip(), nullptr) << "the covered draught shows its tooltip over the shop";
}

} // namespace
