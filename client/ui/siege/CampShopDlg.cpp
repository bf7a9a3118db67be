/*
 * Runs a guild camp's shop window: goods on a cell grid, the tax, the customers and their chat.
 * The caller sets the mode and then calls Open, which ties the window to a camp creature and picks
 * the buttons for that mode. Listed items are owned by one vector and mirrored in the cell array,
 * so adding, removing and clearing must change both. Hiding ends the visit: mode, partner,
 * customers, chat and goods are reset, and a visit that had a partner is cancelled.
 */
#include "client/ui/siege/CampShopDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/trade/TradeTexts.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
using Control = CCampShopDlg::Control;

enum class Text
{
    RepairCursor = 242,
    RepairAll = 243,
    GuildName = 2015,
    Tax = 2804,
    Title = 3431,
    TaxCaption = 3485,
};

constexpr uint32_t kGreen = CItemTradeDlg::kCustomerColour;

const ControlLayout kControls[] = {
    Label({13, 20}, Text::Title),
    Label({193, 46}, trade::kOwnerText),
    Label({248, 46}, Text::GuildName, Control::GuildName),
    Label({26, 74}, trade::kCustomersText),
    Label({14, 46}, Text::TaxCaption),
    Label({60, 46}, ControlLayout::kNoText, Control::TaxRate),
    ListBox(Control::CustomerList, {10, 97}, {94, 143}),
    Button(Control::Tax, {25, 244}, 3, Text::Tax),
    Button(Control::RepairCursor, {10, 244}, 2, Text::RepairCursor),
    Button(Control::RepairAll, {58, 244}, 2, Text::RepairAll),
    ListBox(Control::ChatList, {13, 284}, {349, 100}),
    Edit(Control::ChatEdit, {10, 387}, {360, 15}).MaxLength(48),
};

CCampShopDlg* g_campShopDlg = nullptr;
} // namespace

CCampShopDlg* GetCampShopDlg()
{
    return g_campShopDlg;
}

CCampShopDlg::CCampShopDlg()
{
    // The member initializer leaves zeros, which Fits would read as taken, so each cell gets the
    // free mark.
    m_cells.fill(kEmptyCell);
    std::vector<BodyMark> marks = {Box({9, 81}, {96, 145}), Box({12, 268}, {351, 102}),
                                   Box({9, 371}, {362, 17}, BodyMark::kBoxBorder, 0xFFD8D0C0)};
    // Boxes here lie 16 above the controls they frame: the customer list at y 97 has its box at
    // 81, so the grid at 67 gets its frames from 51.
    trade::AddCellFrames(marks, {kGrid.origin.x, kGrid.origin.y - 16}, kGrid.columns, kGrid.lines);
    SetUpTradeFrame(kSize, marks);
    BuildControls(kControls);
    // Tax is 3 in the enum, so the user words come out as 1, 2 and 3 in the order listed here.
    for (const Control button : {Control::Tax, Control::RepairCursor, Control::RepairAll})
        Get<CGUIButton>(button).SetUserWord(static_cast<int>(button) - static_cast<int>(Control::Tax) + 1);
    SetTaxRate(0);
    SetTradeControls(&Get<CGUIEdit>(Control::ChatEdit), &Get<CGUIListBox>(Control::ChatList),
                     &Get<CGUIListBox>(Control::CustomerList));
    g_campShopDlg = this;
    Show(false);
    // Set after Show(false), so a hide during construction stops in OnHide before it touches the
    // game, the chat or the partner.
    m_built = true;
}

CCampShopDlg::~CCampShopDlg()
{
    if (g_campShopDlg == this)
        g_campShopDlg = nullptr;
    m_listed.clear();
}

bool CCampShopDlg::Open(uint32_t campCreatureId)
{
    // Set before the lookups, so the partner stays even when Open fails, and the next hide still
    // cancels the visit.
    SetTradePartner(campCreatureId);
    // The game's partner names the camp, so that no NPC talked to before lends the shop its castle's tax.
    if (CGameData* game = FindGameData())
        game->services.npcId = campCreatureId;
    const TAVCreature* creature = GetCreatureMgr().GetCreature(campCreatureId);
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(campCreatureId);
    const CGuildRecord* guild =
        record ? GetGuildTable().FindGuild(static_cast<int32_t>(record->standing.guildId)) : nullptr;
    if (!creature || !record || !guild)
        return false;
    m_campId = creature->siege.homeId;
    Get<CGUILabel>(Control::GuildName).SetText(guild->wire.head.name.View());
    CGUIEdit& edit = Get<CGUIEdit>(Control::ChatEdit);
    edit.SetText("");
    edit.SetFocus();
    // The mode must be set by now, since a later SetMode changes no buttons. Tax and the repair
    // buttons share the row at y 244, and only one group shows.
    const bool manager = m_mode == Mode::Manager;
    Get<CGUIButton>(Control::Tax).Show(manager);
    Get<CGUIButton>(Control::RepairCursor).Show(!manager);
    Get<CGUIButton>(Control::RepairAll).Show(!manager);
    return true;
}

void CCampShopDlg::SetTaxRate(uint32_t rate)
{
    m_taxRate = static_cast<uint8_t>(rate);
    Get<CGUILabel>(Control::TaxRate).SetText(Format("%d%%", m_taxRate));
}

void CCampShopDlg::SendTradeChat(std::string_view text)
{
    // The table is packed: the customers end at the first free entry. The shop itself hears nothing.
    std::vector<std::string> recipients;
    for (const Customer& customer : GetCustomers())
    {
        if (customer.id == 0)
            break;
        recipients.push_back(customer.name);
    }
    if (recipients.empty())
        return;
    SendCharChatEx(GameLink(), static_cast<uint8_t>(ChatKind::CampShop), recipients, text);
}

std::optional<bool> CCampShopDlg::Fits(int column, int line, int width, int height) const
{
    // The grid is 10 by 8: an item 2 wide leaves it from column 9 (9 + 2 = 11) but not from column
    // 8. Callers must tell this empty result from false, which means a cell is taken.
    if (column < 0 || line < 0 || column + width > kGrid.columns || line + height > kGrid.lines)
        return std::nullopt;
    for (int y = line; y < line + height; ++y)
        for (int x = column; x < column + width; ++x)
            if (m_cells[static_cast<size_t>(y * kGrid.columns + x)] != kEmptyCell)
                return false;
    return true;
}

void CCampShopDlg::MarkCells(const CSlotItem& item, uint64_t value)
{
    const ItemPos pos = item.GetPos();
    const ItemInfo& info = item.GetInfo();
    const int width = std::max<int>(info.width, 1);
    const int height = std::max<int>(info.height, 1);
    for (int y = pos.Y(); y < pos.Y() + height && y < kGrid.lines; ++y)
        for (int x = pos.X(); x < pos.X() + width && x < kGrid.columns; ++x)
            m_cells[static_cast<size_t>(y * kGrid.columns + x)] = value;
}

void CCampShopDlg::AddListedItem(SlotPtr item, bool withSound)
{
    if (!item)
        return;
    const ItemPos pos = item->GetPos();
    // Shifting drops the low four bits, so words that differ only there name the same place: 0x123
    // and 0x125 both give 0x12.
    const auto samePlace = [&](const SlotPtr& listed) { return (listed->GetPos().word >> 4) == (pos.word >> 4); };
    if (std::any_of(m_listed.begin(), m_listed.end(), samePlace))
        return;
    // A place from the server that leaves the grid would mark cells beyond it.
    const ItemInfo& info = item->GetInfo();
    if (pos.X() + std::max<int>(info.width, 1) > kGrid.columns || pos.Y() + std::max<int>(info.height, 1) > kGrid.lines)
        return;
    MarkCells(*item, item->GetSerial());
    PlayListedSound(*item, withSound);
    m_listed.push_back(std::move(item));
}

// Compares the whole word, low four bits included, unlike the place test in AddListedItem. The
// vector keeps ownership, so the pointer must not outlive the listing.
CSlotItem* CCampShopDlg::FindListedItem(ItemPosWord position) const
{
    for (const SlotPtr& item : m_listed)
        if (item->GetPos().word == position)
            return item.get();
    return nullptr;
}

SlotPtr CCampShopDlg::RemoveListedItem(const CSlotItem* item)
{
    const auto found =
        std::find_if(m_listed.begin(), m_listed.end(), [&](const SlotPtr& listed) { return listed.get() == item; });
    if (found == m_listed.end())
        return nullptr;
    // The cells are freed while the entry still points to its item; after the move below there
    // would be no position to read.
    MarkCells(**found, kEmptyCell);
    SlotPtr removed = std::move(*found);
    m_listed.erase(found);
    return removed;
}

std::optional<CItemTradeDlg::RepairTax> CCampShopDlg::GetRepairTax() const
{
    if (!IsVisible() || m_mode != Mode::Customer)
        return std::nullopt;
    return RepairTax{m_taxRate, Get<CGUILabel>(Control::GuildName).GetText()};
}

void CCampShopDlg::SendChatLine()
{
    CGUIEdit& edit = Get<CGUIEdit>(Control::ChatEdit);
    // Copied before the field is emptied; a line the filter refuses is therefore gone from the
    // field too.
    const std::string text = edit.GetText();
    edit.SetText("");
    if (text.empty())
        return;
    if (!CWordFilter::GetInstance().Check(text))
        return AddChatLine(TableText(trade::kNameRefusedText), kGreen);
    if (CNetworkData* network = FindNetworkData())
        network->SendChat({}, text, ChatKind::CampShop, 0);
}

void CCampShopDlg::ClearGoods()
{
    // The chosen item is forgotten together with the goods, so no purchase stays pointed at one
    // that is gone.
    m_itemToBuy = {};
    m_listed.clear();
    m_cells.fill(kEmptyCell);
}

void CCampShopDlg::OnShow(CGUIObject* sender)
{
    CItemTradeDlg::OnShow(sender);
    Get<CGUIEdit>(Control::ChatEdit).SetText("");
}

void CCampShopDlg::OnHide(CGUIObject* sender)
{
    CItemTradeDlg::OnHide(sender);
    if (!m_built)
        return;
    if (CGameData* game = FindGameData())
    {
        game->services.npcId = 0;
        game->cursor.kind = 0;
    }
    m_mode = Mode::Customer;
    Get<CGUIEdit>(Control::ChatEdit).SetText("");
    Get<CGUIListBox>(Control::ChatList).ClearRows();
    ClearCustomers();
    if (CChatDlg* chat = GetChatDlg())
    {
        chat->GetInputEdit().SetFocus();
        chat->GetInputEdit().SetFocusState(false);
    }
    ClearGoods();
    // Remembered before the partner is cleared, since it decides the cancel; a second hide finds 0
    // and cancels nothing.
    const bool entered = GetTradePartner() != 0;
    SetTradePartner(0);
    if (entered && FindNetworkData())
        CancelStallEnter();
}

void CCampShopDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::ChatEdit))
    {
        // Other events of the edit end here too, without effect; only Return sends the line.
        if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
            SendChatLine();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    for (const Control button : {Control::Tax, Control::RepairCursor, Control::RepairAll})
        if (event.Is(button))
            PressButton(button);
}
