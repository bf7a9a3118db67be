// The camp shop's trade: its buttons, the questions it asks and polls, the mouse on its grid and the grid's drawing.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/slot/SlotShades.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/TradeTexts.h"

#include <algorithm>
#include <cmath>

namespace
{
using Control = CCampShopDlg::Control;
using Mode = CCampShopDlg::Mode;

enum class Text
{
    SellFor = 2998,
    AskTax = 3059,
    TaxTooHigh = 3060,
};

constexpr uint32_t kHighestTax = 100;
// Fills the low four bits of the position word that ListHeldItem builds, so it has to stay below
// 16.
constexpr uint8_t kShopContainer = 12;

// An item that does not stack trades as one piece, whatever its own count says.
uint8_t CountOf(const CSlotItem& item)
{
    return item.IsStackable() ? item.GetCount() : 1;
}

void PrintLine(int text)
{
    trade::PrintNotice(TableText(text), ChatType::kNotice);
}
} // namespace

// The tax and repair-all buttons open a question and return at once; CheckAnswers picks up the
// result in a later Update.
void CCampShopDlg::PressButton(Control button)
{
    CGameData& game = GetGameData();
    switch (button)
    {
    case Control::Tax:
        // The box is handed the addresses of the answer and the value, so both are members that
        // outlive this call. The value starts from 0, not from an earlier entry.
        m_taxValue = 0;
        return trade::AskNumber(TableText(Text::AskTax), &m_taxAnswer, &m_taxValue);
    case Control::RepairCursor:
        // A second press turns the repair cursor off. While guildSafe is set it cannot be turned
        // on, and the press resets any other cursor kind to 0.
        if (game.cursor.kind == kRepairCursor)
            game.cursor.kind = 0;
        else
            game.cursor.kind = game.requests.guildSafe != 0 ? 0 : kRepairCursor;
        return;
    case Control::RepairAll:
        // The question and its answer belong to the ordinary shop window; without that window the
        // button does nothing.
        if (CShopDlg* shop = GetShopDlg())
            shop->AskRepairAll();
        return;
    default:
        return;
    }
}

void CCampShopDlg::SellHeldItem()
{
    // Looked up anew, because the hand may have been emptied or filled differently since the
    // question was asked.
    const CSlotItem* held = GetGameData().GetPickedItem();
    if (!held)
        return;
    RequestTradeItem({.partnerId = GetTradePartner(),
                      .kind = TradeKind::Sell,
                      .prototypeId = 0,
                      .source = held->GetPos().word,
                      .count = CountOf(*held)});
}

// Runs when the tax question is accepted. Rates from 0 to 100 inclusive are sent; a higher one is
// refused with a message.
void CCampShopDlg::SetTax()
{
    // Compared unsigned: a huge number typed into the box is no rate either.
    if (m_taxValue > kHighestTax)
        return siegeui::ShowRefusal(static_cast<int>(Text::TaxTooHigh));
    siegeui::SendCampCommand(m_campId, m_taxValue, 0, CampCommand::SetShopTax);
}

void CCampShopDlg::BuySelectedItem()
{
    CGameData& game = GetGameData();
    // The goods may have changed while the box showed.
    const CSlotItem* item = m_itemToBuy.Get();
    if (!item)
        return;
    // A typed count is cut to what the stack holds: 500 typed for a stack of 20 buys 20. Goods
    // that do not stack ignore m_buyCount, which is 0 for them, and buy one.
    const uint32_t count = item->IsStackable() ? std::min<uint32_t>(m_buyCount, item->GetCount()) : 1;
    if (count == 0)
        return;
    // Multiplied in 64 bits, since price times count can pass the 32-bit limit: 50,000,000 * 100
    // is 5,000,000,000.
    if (uint64_t{game.status.character.gold} < uint64_t{item->GetItem().GetBuyPrice()} * count)
        return siegeui::ShowRefusal(trade::kNotEnoughGoldText);
    // The click tested the room for a single piece; here a place is sought for the whole count,
    // and it goes into the request as the target.
    const std::optional<ItemPos> target =
        game.status.FindFreeInventoryPos(item->GetProtoID(), static_cast<uint8_t>(count), true);
    if (!target)
        return;
    RequestTradeItem({.partnerId = GetTradePartner(),
                      .kind = TradeKind::Buy,
                      .prototypeId = item->GetProtoID(),
                      .source = item->GetPos().word,
                      .target = target->word,
                      .count = static_cast<uint8_t>(count)});
}

// Puts the held item up for sale at the price and cell remembered since AskRegister. After a
// refusal CheckAnswers still clears both, so the player has to drop the item again.
void CCampShopDlg::ListHeldItem()
{
    CGameData& game = GetGameData();
    const CSlotItem* held = game.GetPickedItem();
    if (!held)
        return;
    if (held->GetInfo().tradable == 0)
        return siegeui::ShowRefusal(trade::kNotTradableText);
    // A price of 0 is answered with the allowed range, up to kLargestGold.
    if (m_registerPrice == 0)
        return trade::ShowNotice(FormatTableText(trade::kPriceRangeText, FormatThousands(kLargestGold)));
    game.requests.stallRegister = 1;
    const auto target =
        static_cast<ItemPosWord>((m_registerCell & 0xF) << 4 | (m_registerCell >> 4) << 8 | kShopContainer);
    SendCharStallRegisterItem(GameLink(), {.characterId = OwnCharacterId(),
                                           .ownerId = GetTradePartner(),
                                           .move = {held->GetPos().word, target, 0},
                                           .price = m_registerPrice,
                                           .command = StallItemCommand::CampRegister});
}

// Handles at most one of the window's own answers per call, in the order sell, tax, buy, register;
// 0 means that no answer has come. True tells Update to leave the mouse alone for this frame.
bool CCampShopDlg::CheckAnswers()
{
    const bool guildSafe = GetGameData().requests.guildSafe != 0;
    if (m_sellAnswer != 0)
    {
        const bool accepted = IsAcceptedAnswer(m_sellAnswer);
        m_sellAnswer = 0;
        // With guildSafe set, an accepted sale is dropped and the frame's mouse handling goes on.
        if (accepted && guildSafe)
            return false;
        if (accepted)
            SellHeldItem();
        return true;
    }
    if (m_taxAnswer != 0)
    {
        if (IsAcceptedAnswer(m_taxAnswer))
            SetTax();
        // Cleared after SetTax, which reads the value. A leftover answer would send the command
        // again in the next frame.
        m_taxAnswer = 0;
        m_taxValue = 0;
        return true;
    }
    if (m_buyAnswer != 0)
    {
        const bool accepted = IsAcceptedAnswer(m_buyAnswer);
        if (accepted && !guildSafe)
            BuySelectedItem();
        // BuySelectedItem needs the count and the item, so they are cleared after it. A declined
        // question clears them as well.
        m_buyAnswer = 0;
        m_buyCount = 0;
        m_itemToBuy = {};
        return !(accepted && guildSafe);
    }
    if (m_registerAnswer != 0)
    {
        if (IsAcceptedAnswer(m_registerAnswer))
            ListHeldItem();
        m_registerAnswer = 0;
        m_registerPrice = 0;
        m_registerCell = 0;
        return true;
    }
    // Reached when none of this window's own answers is waiting; it completes the question opened
    // by the repair-all button.
    if (CShopDlg* shop = GetShopDlg())
        shop->CheckRepairAllAnswer(GetGameData());
    return false;
}

// Works out what the player gets after the camp's tax and shows it in the question. The figure is
// for display: SellHeldItem sends a position and a count but no price.
void CCampShopDlg::AskSell(const CSlotItem& held)
{
    // Held in 64 bits so that unit price times count does not overflow.
    const uint64_t unit = held.GetItem().GetSellPrice();
    const uint64_t amount = held.IsStackable() ? unit * held.GetCount() : unit;
    // 3 pieces at 333 make 999; at a rate of 10 that leaves 899.1, shown as 899.
    const double taxed = static_cast<double>(amount) - static_cast<double>(amount) * m_taxRate / 100.0;
    // The cap is applied while the value is still a double, because converting one that is out of
    // range to an integer is undefined.
    const auto offer = static_cast<uint32_t>(std::min<double>(std::trunc(taxed), static_cast<double>(kLargestGold)));
    trade::Ask(FormatTableText(Text::SellFor, Get<CGUILabel>(Control::GuildName).GetText(), FormatThousands(offer)),
               &m_sellAnswer);
}

// The manager's drop: checks the item and the cell under the cursor, then asks for a price.
// ListHeldItem finishes the job once the answer is in.
void CCampShopDlg::AskRegister(const CSlotItem& held, int cursorX, int cursorY)
{
    if (held.GetPos().Kind() != ContainerKind::Inventory)
        return;
    if (held.IsStackable())
    {
        // A different item of the same prototype at the held item's own position means that the
        // held one was split off a stack, and such a part cannot be listed.
        const CSlotItem* source = GetGameData().status.FindInventoryItemByPos(held.GetPos());
        if (source && source != &held && source->GetProtoID() == held.GetProtoID())
            return siegeui::ShowRefusal(trade::kSplitStackText);
    }
    // Window and grid origin are taken off before dividing, which gives whole cells. The caller
    // has already made sure that the cursor is inside the grid.
    const int column = (cursorX - GetX() - kGrid.origin.x) / trade::kCellPitch;
    const int line = (cursorY - GetY() - kGrid.origin.y) / trade::kCellPitch;
    const ItemInfo& info = held.GetInfo();
    // Fits can also give no answer; comparing with true refuses that case together with a plain
    // no. A size of 0 counts as one cell.
    if (Fits(column, line, std::max<int>(info.width, 1), std::max<int>(info.height, 1)) != true)
        return;
    trade::AskNumber(TableText(trade::kAskPriceText), &m_registerAnswer, &m_registerPrice);
    m_registerCell = static_cast<uint8_t>(column | line << 4);
}

// Needs an item in the hand, which Update checks before calling. The refusals common to both modes
// come first; then a manager lists the item and anyone else sells it.
void CCampShopDlg::DropHeldItem(int cursorX, int cursorY)
{
    const CSlotItem* held = GetGameData().GetPickedItem();
    if (held->IsSkill())
        return PrintLine(trade::kSkillNotSellableText);
    if (held->GetInfo().sellable == 0)
        return PrintLine(trade::kNotSellableText);
    if (held->GetPos().Kind() == ContainerKind::QuickSlot)
        return PrintLine(trade::kInQuickSlotText);
    if (m_mode == Mode::Manager)
        return AskRegister(*held, cursorX, cursorY);
    AskSell(*held);
}

// A manager's click takes the goods back into the hand; in the other mode it starts a purchase.
void CCampShopDlg::ClickListedItem(int cursorX, int cursorY, bool rightButton)
{
    CGameData& game = GetGameData();
    CSlotItem* item = nullptr;
    // The loop does not stop at a hit, so each slot gets its current place; the first slot under
    // the cursor wins.
    for (const SlotPtr& listed : m_listed)
    {
        trade::PlaceSlot(*listed, GetX(), GetY(), kGrid);
        if (!item && trade::IsSlotUnder(*listed, cursorX, cursorY))
            item = listed.get();
    }
    if (!item)
        return;
    if (m_mode == Mode::Manager)
    {
        // Raised before the packet goes out, as in ListHeldItem for the opposite move.
        game.requests.stallRegister = 1;
        SendCharStallRegisterItem(GameLink(), {.characterId = OwnCharacterId(),
                                               .ownerId = GetTradePartner(),
                                               .move = {item->GetPos().word, kCursorPos.word, CountOf(*item)},
                                               .price = 0,
                                               .command = StallItemCommand::CampRemove});
        return;
    }
    // An early test against the price of one piece; BuySelectedItem tests the full sum once the
    // count is known.
    const uint32_t price = item->GetItem().GetBuyPrice();
    if (game.status.character.gold < price)
        return siegeui::ShowRefusal(trade::kNotEnoughGoldText);
    if (!game.status.FindFreeInventoryPos(item->GetProtoID(), 1, true))
        return siegeui::ShowRefusal(trade::kNoRoomText);
    // Kept as a reference that is resolved again on the answer, not as a raw pointer.
    m_itemToBuy = CSlotRef(item);
    if (rightButton)
    {
        // The whole stack at once, without a question.
        m_buyAnswer = kAnswerAccepted;
        // The preset answer takes the same path as an accepted box: the next CheckAnswers calls
        // BuySelectedItem.
        m_buyCount = item->IsStackable() ? item->GetCount() : 0;
        return;
    }
    if (item->IsStackable())
        return trade::AskNumber(TableText(trade::kHowManyToBuyText), &m_buyAnswer, &m_buyCount);
    m_buyCount = 0;
    trade::Ask(FormatTableText(trade::kBuyForText, FormatThousands(price)), &m_buyAnswer);
}

// Answers come before clicks, and neither is looked at while a box is open, so a click meant for a
// box does not reach the grid.
void CCampShopDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible() || trade::IsAnyBoxOpen())
        return;
    siegeui::HoldMouse(*this, handled, over);
    if (CheckAnswers())
        return;
    const CInputState& input = CInputState::GetInstance();
    const POINT cursor = input.GetCursorPosition();
    const CGameData& game = GetGameData();
    // With an item in the hand, a left click inside the grid drops it and other clicks are
    // ignored; listed goods cannot be picked until the hand is empty.
    if (game.GetPickedItem())
    {
        if (input.IsLButtonEdge() && kGrid.Contains(GetX(), GetY(), cursor.x, cursor.y))
            DropHeldItem(cursor.x, cursor.y);
        return;
    }
    // If both buttons go down in the same frame, the left one counts.
    if (input.IsLButtonEdge() || input.IsRButtonEdge())
        ClickListedItem(cursor.x, cursor.y, !input.IsLButtonEdge());
}

void CCampShopDlg::Render(int x, int y)
{
    CItemTradeDlg::Render(x, y);
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    for (const SlotPtr& item : m_listed)
    {
        // Slots are placed even without a device; just the drawing is skipped.
        trade::PlaceSlot(*item, GetX(), GetY(), kGrid);
        if (device)
            RenderSlot(*item, device);
    }
    const CGameData* game = FindGameData();
    const CSlotItem* held = game ? game->GetPickedItem() : nullptr;
    // The rest tints the cells that a manager's held item would cover, and is left out while a
    // question is open.
    if (m_mode != Mode::Manager || !held || trade::IsAnyBoxOpen())
        return;
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    if (!kGrid.Contains(GetX(), GetY(), cursor.x, cursor.y))
        return;
    // The same arithmetic as in AskRegister, so the tint shows the cell that a drop would use.
    const int column = (cursor.x - GetX() - kGrid.origin.x) / trade::kCellPitch;
    const int line = (cursor.y - GetY() - kGrid.origin.y) / trade::kCellPitch;
    const int width = std::max<int>(held->GetInfo().width, 1);
    const int height = std::max<int>(held->GetInfo().height, 1);
    // No answer from Fits means no tint at all; otherwise the answer picks the colour.
    const std::optional<bool> fits = Fits(column, line, width, height);
    if (!fits)
        return;
    const int left = GetX() + kGrid.origin.x + column * trade::kCellPitch;
    const int top = GetY() + kGrid.origin.y + line * trade::kCellPitch;
    if (device)
        DrawFilledRect(device, left, top, left + width * trade::kCellPitch, top + height * trade::kCellPitch,
                       *fits ? SlotShade::kAllowed : SlotShade::kBlocked, SlotShade::kAlpha);
}
