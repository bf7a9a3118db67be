/*
 * Provides what trade windows share: a painted frame, a chat list and a table of customers. A
 * derived window sets up the frame and hands over its controls through SetTradeControls; until
 * then the lists are null and rows are not added. Customers live in a fixed array, where id 0
 * marks a free entry, and the list box repeats it row by row.
 */
#include "client/ui/trade/ItemTradeDlg.h"

#include "client/gamedata/inventory/ItemContainers.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/TradeGrid.h"

#include <algorithm>

namespace
{
constexpr uint32_t kSelectedLineColour = 0xFFFFFFFF;

// Cuts to the field size first and then at the first null character, so a name that fills its
// field without a terminator is handled too.
std::string BoundedName(std::string_view name)
{
    name = name.substr(0, kCharacterNameSize);
    return std::string(name.substr(0, name.find('\0')));
}
} // namespace

CItemTradeDlg::~CItemTradeDlg()
{
    // The sprites go with this window.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

void CItemTradeDlg::SetUpTradeFrame(GUISize size, const std::vector<BodyMark>& marks)
{
    SetSize(size.width, size.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition(CInvenSkillDlg::BesideInventoryX(manager->GetScreenWidth(), size.width),
                    (manager->GetScreenHeight() - size.height) / 2);
    SetFrameType(1);
    SetTitleSprite(m_sprites.Make(trade::PaintWideTitle(size.width)));
    SetBackgroundSprite(
        m_sprites.Make(trade::PaintWideBody({size.width, size.height - kFrameTopRect.Height()}, marks)));
}

void CItemTradeDlg::SetTradeControls(CGUIEdit* chatEdit, CGUIListBox* chatList, CGUIListBox* customerList)
{
    chatEdit->SetTextColor(0xFF000000);
    chatEdit->SetBackColor(0xFFE8E0D0);
    m_chatEdit = chatEdit;
    m_chatList = chatList;
    m_customerList = customerList;
}

void CItemTradeDlg::AddChatLine(std::string_view text, uint32_t argb)
{
    if (!m_chatList)
        return;
    if (m_chatList->GetRowCount() > kChatLineLimit)
        m_chatList->AddRowDroppingFirst(text, argb, kSelectedLineColour);
    else
        m_chatList->AddRow(text, argb, kSelectedLineColour);
    if (m_chatList->GetVisibleRowCount() == 0)
        m_chatList->ComputeVisibleRows();
    // Scrolls to the newest line: with 12 rows and 5 visible the top index becomes 7. At least one
    // visible row is assumed, so the index stays within the list.
    const int visible = std::max(m_chatList->GetVisibleRowCount(), 1);
    if (m_chatList->GetRowCount() >= visible)
        m_chatList->SetTopIndex(m_chatList->GetRowCount() - visible);
}

size_t CItemTradeDlg::GetCustomerCount() const
{
    return static_cast<size_t>(std::ranges::count_if(m_customers, [](const Customer& entry) { return entry.id != 0; }));
}

// Ignores id 0, an id already present and a full table.
void CItemTradeDlg::AddCustomer(uint32_t id, std::string_view name)
{
    if (id == 0 || std::ranges::find(m_customers, id, &Customer::id) != m_customers.end())
        return;
    const auto free = std::ranges::find(m_customers, 0u, &Customer::id);
    if (free == m_customers.end())
        return;
    *free = {id, BoundedName(name)};
    if (m_customerList)
        m_customerList->AddRow(free->name, kCustomerColour, kCustomerColour);
}

// Id 0 must be refused, as the search would find a free entry.
void CItemTradeDlg::RemoveCustomer(uint32_t id)
{
    const auto found = std::ranges::find(m_customers, id, &Customer::id);
    if (id == 0 || found == m_customers.end())
        return;
    const auto index = static_cast<int>(found - m_customers.begin());
    // Closing the gap keeps array index and list row equal. The last entry is then cleared, or it
    // would remain twice in a full table.
    std::move(found + 1, m_customers.end(), found);
    m_customers.back() = {};
    if (m_customerList)
        m_customerList->RemoveRow(index);
}

void CItemTradeDlg::ClearCustomers()
{
    m_customers.fill({});
    if (m_customerList)
        m_customerList->ClearRows();
}

// Plays the sound only; the item is not stored here, and null does nothing.
void CItemTradeDlg::AddListedItem(SlotPtr item, bool withSound)
{
    if (item)
        PlayListedSound(*item, withSound);
}

void CItemTradeDlg::PlayListedSound(const CSlotItem& item, bool withSound)
{
    if (withSound)
        PlayItemSound(item);
}
