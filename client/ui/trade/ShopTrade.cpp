/*
 * Prices, buys, sells and repairs for the NPC shop window. A click checks what it can and opens a
 * question that writes its answer into a field; a later Update reads the field and calls Purchase,
 * SendSale or CheckRepairAllAnswer, which send the request. The state can change between question
 * and answer, so Purchase checks the goods and the means to pay again. The payment flags set when
 * the shop was opened decide which price, message and request kind apply. Nothing here changes the
 * player's gold or inventory; that is left to what follows the request.
 */
#include "client/ui/trade/ShopDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ShopPrices.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/ItemTradeDlg.h"
#include "client/ui/trade/ShopRules.h"
#include "client/ui/trade/TradeTexts.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The shop window's trades: prices, purchases, sales and repairs.

using namespace shop;

namespace
{
/// The repair price of everything worn, the hands of both weapon sets included, or nothing for a set that does not
/// exist.
std::optional<uint64_t> RepairCost(const CCharStatus& status)
{
    // AskRepairAll treats this like a cost of 0 and says that there is nothing to repair.
    if (status.weaponSet > 1)
        return std::nullopt;
    uint64_t total = 0;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        const CSlotItem* item = status.GetEquipItem(slot);
        if (item && !item->IsSkill())
            total += WornRepairPrice(item->GetItem());
    }
    return total;
}

/// The camp shop's tax on repairs, while it shows.
std::optional<CItemTradeDlg::RepairTax> CampRepairTax()
{
    // The tax applies while the camp shop shows in customer mode.
    const CCampShopDlg* camp = GetCampShopDlg();
    return camp ? camp->GetRepairTax() : std::nullopt;
}
} // namespace

// Both the tax in the price and, unless the caller names an NPC, the repair request use this
// partner, so the two agree.
uint32_t CShopDlg::GetRepairPartner() const
{
    // A camp shop that repairs for its customers deals with them in place of the NPC whose shop was open last.
    const CCampShopDlg* camp = GetCampShopDlg();
    return camp && camp->GetRepairTax() ? camp->GetTradePartner() : m_npcId;
}

// An NPC outside a camp, or whose castle is not found, charges no tax.
uint8_t CShopDlg::GetTradeTax() const
{
    return m_npcId != 0 ? NpcCampTaxRate(m_npcId, kTradeTaxEntry).value_or(0) : 0;
}

uint8_t CShopDlg::GetRepairTax() const
{
    const uint32_t partner = GetRepairPartner();
    return partner != 0 ? NpcCampTaxRate(partner, kRepairTaxEntry).value_or(0) : 0;
}

uint32_t CShopDlg::GetGoldPrice(const CSlotItem& goods) const
{
    // The second price comes from the prototype's data and leaves out the trade bonus; the normal
    // price depends on the item itself and on the bonus. Both include the trade tax.
    if (m_secondGoldPrice)
        return ShopSecondGoldPrice(goods.GetInfo(), GetTradeTax());
    return ShopGoldPrice(goods.GetItem(), static_cast<uint16_t>(Game().services.tradeBonus), GetTradeTax());
}

uint32_t CShopDlg::GetSecondCurrencyPrice(const CSlotItem& goods) const
{
    return goods.GetInfo().secondCurrencyPrice;
}

uint64_t CShopDlg::GetSaleValue(const CSlotItem& item, uint32_t count) const
{
    return ShopSaleValue(item.GetItem(), count, static_cast<uint16_t>(Game().services.tradeBonus));
}

uint16_t CShopDlg::GetTokenId(const CSlotItem& goods)
{
    return ShopTokenId(goods.GetInfo());
}

bool CShopDlg::CanAfford(const CSlotItem& goods, uint32_t quantity) const
{
    const CCharStatus& status = Game().status;
    if (m_tokens)
    {
        // One unit costs one token, and the tokens must lie in the one stack found, because the
        // request can name a single source slot.
        const CSlotItem* token = status.FindInventoryItemById(GetTokenId(goods));
        return token && token->GetCount() >= quantity;
    }
    if (m_secondCurrency)
        return uint64_t{GetSecondCurrencyPrice(goods)} * quantity <= status.character.profile.mileage;
    // Multiplied in 64 bits: 50 units at 100,000,000 make 5,000,000,000, which would wrap in 32
    // bits and look affordable.
    return uint64_t{GetGoldPrice(goods)} * quantity <= status.character.gold;
}

void CShopDlg::ShowShortfall() const
{
    if (m_tokens)
        return trade::ShowNotice(TableText(Text::NoTokens));
    if (m_secondCurrency)
        return trade::ShowNotice(TableText(Text::NotEnoughCurrency));
    trade::ShowNotice(TableText(trade::kNotEnoughGoldText));
}

void CShopDlg::BuyClick(CSlotItem& goods, bool rightButton)
{
    // Checks a single unit, as the quantity is not known yet; Purchase checks the full amount.
    if (!CanAfford(goods, 1))
        return ShowShortfall();
    m_purchaseAnswer = 0;
    if (rightButton)
    {
        // A right click asks nothing: the answer is set as accepted, and the next Update that gets
        // to it calls Purchase. With Shift held, stackable goods are bought by the full stack.
        m_purchaseAnswer = kAnswerAccepted;
        m_selected = &goods;
        const bool shift = CInputState::GetInstance().IsKeyDown(VK_SHIFT);
        m_quantity = shift && goods.IsStackable() ? goods.GetMaxDurability() : 1;
        return;
    }
    m_selected = &goods;
    // The number box fills the quantity in. If it stays 0, Purchase buys no stackable goods; for
    // other goods it ignores the field and takes 1.
    m_quantity = 0;
    if (goods.IsStackable())
        return trade::AskNumber(TableText(trade::kHowManyToBuyText), &m_purchaseAnswer, &m_quantity);
    if (m_tokens)
        return trade::Ask(FormatTableText(Text::BuyForTokens, goods.GetInfo().tokenKind + 1), &m_purchaseAnswer);
    if (m_secondCurrency)
        return trade::Ask(FormatTableText(Text::BuyForCurrency, FormatThousands(GetSecondCurrencyPrice(goods))),
                          &m_purchaseAnswer);
    trade::Ask(FormatTableText(trade::kBuyForText, FormatThousands(GetGoldPrice(goods))), &m_purchaseAnswer);
}

// Every way out goes through `finish`; an accepted answer left standing would make Update call
// this again on the next frame.
void CShopDlg::Purchase()
{
    CGameData& game = Game();
    CSlotItem* goods = m_selected.Get();
    const auto finish = [this] {
        m_quantity = 0;
        m_purchaseAnswer = 0;
        m_selected = {};
    };
    // A rebuild or a closed window empties the selection, and an answer that comes after that buys
    // nothing.
    if (!goods)
        return finish();
    // Asking for 500 of goods that stack to 100 buys 100.
    const uint32_t quantity = goods->IsStackable() ? std::min<uint32_t>(m_quantity, goods->GetMaxDurability()) : 1;
    if (quantity == 0)
        return finish();
    if (!CanAfford(*goods, quantity))
    {
        ShowShortfall();
        return finish();
    }
    const uint32_t now = TickCount();
    // A purchase within 500 ms of the last one is dropped without a message. The unsigned
    // difference holds when the tick counter wraps: from 4294967196 to 100 it gives 200.
    if (now - m_lastPurchaseTime <= kPurchaseInterval || game.requests.guildSafe != 0)
        return finish();
    m_lastPurchaseTime = now;

    CharTradeItemRequest request{
        .partnerId = m_npcId,
        .kind = TradeKind::Buy,
        .prototypeId = goods->GetProtoID(),
        .count = static_cast<uint8_t>(quantity),
    };
    const int type = static_cast<int>(goods->GetType());
    Bytes record;
    if (m_secondCurrency)
        request.kind = TradeKind::BuyAlternative;
    else if (m_tokens)
    {
        const CSlotItem* token = game.status.FindInventoryItemById(GetTokenId(*goods));
        if (!token)
            return finish();
        request.kind = TradeKind::BuyWithItem;
        request.source = token->GetPos().word;
    }
    else if (m_refreshable && type >= kFirstEquipmentType && type <= kLastEquipmentType)
    {
        request.kind = TradeKind::BuyByRecord;
        record = goods->GetItem().ToRecord();
        request.item = record;
    }
    const bool reroll = request.kind == TradeKind::BuyByRecord;
    RequestTradeItem(request);
    // The piece just bought gets a new grade, so the next purchase of it is a different one. This
    // must come after the record was taken.
    if (reroll)
        RerollItem(*goods);
    finish();
}

// Looks for the NPC's item behind the slot on the current tab and page, by prototype, so the slot
// has to belong to the page being shown.
void CShopDlg::RerollItem(CSlotItem& slot)
{
    CNPCInfo* npc = FindShopNPC();
    if (!npc || m_shopNumber >= npc->GetShopLayout().size())
        return;
    const ShopTab& tabs = npc->GetShopLayout()[m_shopNumber];
    const auto tab = static_cast<size_t>(m_currentTab);
    const auto page = static_cast<size_t>(GetCurrentPage());
    if (tab >= tabs.size() || page >= tabs[tab].size())
        return;
    for (const std::unique_ptr<CItem>& item : tabs[tab][page].items)
        if (item && item->GetPrototypeID() == slot.GetProtoID())
            return ApplyRolledGrade(slot, *item);
}

// Rolls the grade on the NPC's own item and then copies it into the slot, so both hold the same
// piece. The caller must already have found the NPC, as it is not checked here.
void CShopDlg::ApplyRolledGrade(CSlotItem& slot, CItem& source)
{
    CEquipment* equipment = source.AsEquipment();
    if (!equipment)
        return;
    const CNPCInfo* npc = FindShopNPC();
    const ItemGrade grade = npc->RollItemGrade(source.GetType());
    // Starting again from the prototype keeps the old grade's bonuses from adding up. The
    // durability is filled last, from the maximum that holds after the new grade.
    equipment->InitAttributesFromProto();
    equipment->ApplyGrade(grade, npc->GetDropBase(source.GetType(), grade));
    equipment->SetNumOrDurability(equipment->GetMaxNumOrDurability());
    // The position holds the page and tab number that GetPageSlots searches for; without it the
    // goods would vanish from their page.
    const ItemPos kept = slot.GetPos();
    std::array<uint8_t, kMaxTradeItemSize> record{};
    if (const size_t size = source.Serialize(record); size != 0)
        slot.GetItem().Deserialize(ByteView(record.data(), size));
    slot.SetItemPos(kept);
}

// Prints the first reason that applies and no others.
bool CShopDlg::MaySell(const CSlotItem& item) const
{
    if (item.GetInfo().sellable == 0)
        trade::PrintNotice(TableText(trade::kNotSellableText), ChatType::kNotice);
    else if (item.GetPos().Kind() == ContainerKind::QuickSlot)
        trade::PrintNotice(TableText(trade::kInQuickSlotText), ChatType::kNotice);
    else if (item.IsSkill())
        trade::PrintNotice(TableText(trade::kSkillNotSellableText), ChatType::kNotice);
    else
        return true;
    return false;
}

// Takes the item that the inventory left in pending.saleItem. A refusal empties that place; a
// normal question leaves the item there, since Update needs it to send the sale.
void CShopDlg::SellFromInventory()
{
    CGameData& game = Game();
    CSlotItem* item = game.pending.saleItem.Get();
    if (!item)
        return;
    if (!MaySell(*item))
    {
        game.pending.saleItem = {};
        return;
    }
    const CInputState& input = CInputState::GetInstance();
    if (input.IsKeyDown(VK_CONTROL))
    {
        // A quick sale needs only the item's place, which the request or the question keeps: the mailbox is free for
        // the next item at once, whatever the reply or the answer.
        game.pending.saleItem = {};
        const CEquipment* equipment = item->GetItem().AsEquipment();
        // Sold at once, one unit: anything but equipment, and equipment with a grade value above 4
        // and no sockets. A grade value of 3, or a single socket, brings up the question first.
        if (!equipment || (equipment->GetGradeValue() > 4 && equipment->GetSocketCount() == 0))
            return SendSale(item->GetPos().word, 1);
        // This answer goes to game.answers and not to m_inventorySaleAnswer, so the partner and
        // position are stored along with it.
        game.answers.tradeItemPartner = m_npcId;
        game.answers.tradeItemPos = item->GetPos().word;
        trade::Ask(TableText(kDropQuestionText), &game.answers.tradeItem);
        return;
    }
    const uint8_t count = input.IsKeyDown(VK_SHIFT) && item->IsStackable() ? item->GetCount() : 1;
    // Update sends this count once the question is accepted, so releasing Shift in the meantime
    // changes nothing.
    game.pending.saleCount = count;
    const uint64_t value = GetSaleValue(*item, count);
    // Added in 64 bits so that the sum cannot wrap below the limit. The value is narrowed to 32
    // bits only after this check.
    if (uint64_t{game.status.character.gold} + value > kLargestGold)
    {
        trade::ShowNotice(TableText(Text::SaleTooRich));
        game.pending.saleItem = {};
        return;
    }
    const auto shown = static_cast<uint32_t>(value);
    trade::Ask(FormatTableText(Text::SellFor, FormatThousands(shown), shown), &m_inventorySaleAnswer);
}

// Prices the whole held stack. The item stays on the cursor during the question, and Update reads
// it from there again.
void CShopDlg::SellFromCursor()
{
    CGameData& game = Game();
    const CSlotItem* held = game.GetPickedItem();
    if (!held || !MaySell(*held))
        return;
    const uint64_t value = GetSaleValue(*held, held->IsStackable() ? held->GetCount() : 1);
    if (uint64_t{game.status.character.gold} + value > kLargestGold)
        return trade::ShowNotice(TableText(Text::SaleTooRich));
    const auto shown = static_cast<uint32_t>(value);
    trade::Ask(FormatTableText(Text::SellFor, FormatThousands(shown), shown), &m_dropSaleAnswer);
}

void CShopDlg::SendSale(ItemPosWord position, uint8_t count)
{
    RequestTradeItem({.partnerId = m_npcId, .kind = TradeKind::Sell, .source = position, .count = count});
}

void CShopDlg::AskRepairAll()
{
    CGameData& game = Game();
    const std::optional<uint64_t> cost = RepairCost(game.status);
    if (!cost || *cost == 0)
        return trade::ShowNotice(TableText(Text::NothingToRepair));
    const std::optional<CItemTradeDlg::RepairTax> camp = CampRepairTax();
    const uint64_t total = RepairTotal(*cost, camp ? camp->percent : 0, GetRepairTax());
    // The player must have more gold than the total; an equal amount is refused as well.
    if (game.status.character.gold <= total)
        return trade::ShowNotice(TableText(trade::kTooLittleGoldText));
    const std::string price = FormatThousands(static_cast<uint32_t>(total));
    if (camp)
        return trade::Ask(FormatTableText(trade::kCampRepairText, camp->shopName, price), &m_repairAllAnswer);
    trade::Ask(FormatTableText(trade::kRepairAllText, price), &m_repairAllAnswer);
}

// Other windows ask through the same m_repairAllAnswer, so whichever calls first after the answer
// sends the request and clears the field, and it is not sent twice.
void CShopDlg::CheckRepairAllAnswer(CGameData& game, std::optional<uint32_t> npcId)
{
    if (m_repairAllAnswer == 0)
        return;
    // While guildSafe is set the answer is thrown away, so an acceptance does not take effect
    // later.
    if (game.requests.guildSafe != 0)
    {
        m_repairAllAnswer = 0;
        return;
    }
    if (IsAcceptedAnswer(m_repairAllAnswer))
        SendCharRepairAllItem(GameLink(), npcId.value_or(GetRepairPartner()));
    if (IsAnswered(m_repairAllAnswer))
        m_repairAllAnswer = 0;
}
