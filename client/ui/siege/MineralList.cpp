/*
 * Keeps minerals and their counts in two vectors that share an index, and shows them one page at a
 * time. A window fills the list with Append, sets the number of pages, clamps the page and then
 * calls Show to write its labels and buttons. ItemAtLine turns a line of the current page into an
 * item for Show, for the icons and for clicks.
 */
#include "client/ui/siege/MineralList.h"

#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindow.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
constexpr int kBoxSize = 28;
constexpr int kLinePitch = 31;
} // namespace

void CMineralList::Clear()
{
    m_items.clear();
    m_counts.clear();
    m_page = 0;
    m_pageCount = 1;
}

bool CMineralList::Append(uint16_t prototypeId, uint32_t count)
{
    SlotPtr item = CSlotItem::CreateFromProtoID(prototypeId, {});
    // Checked before either vector grows, so that item and count always stay at the same index.
    if (!item)
        return false;
    m_items.push_back(std::move(item));
    m_counts.push_back(count);
    return true;
}

void CMineralList::SetPagesForSize()
{
    // Rounds up: 17 minerals give (17 + 7) / 8 = 3 pages, and an empty list still has 1.
    m_pageCount = std::max<int32_t>(1, static_cast<int32_t>((m_items.size() + kLinesPerPage - 1) / kLinesPerPage));
}

void CMineralList::PreviousPage()
{
    m_page = std::max(m_page - 1, 0);
}

void CMineralList::NextPage()
{
    // The outer max matters when the page count is 0: the inner result would be -1.
    m_page = std::max(std::min(m_page + 1, m_pageCount - 1), 0);
}

void CMineralList::ClampPage()
{
    // The test for no pages comes first, because std::clamp is undefined when its upper bound is
    // below the lower one.
    m_page = m_pageCount <= 0 ? 0 : std::clamp(m_page, 0, m_pageCount - 1);
}

CSlotItem* CMineralList::ItemAtLine(int line) const
{
    if (line < 0 || line >= kLinesPerPage || m_page < 0)
        return nullptr;
    const size_t index = static_cast<size_t>(m_page) * kLinesPerPage + static_cast<size_t>(line);
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

int CMineralList::FindLast(uint16_t prototypeId) const
{
    // Testing before decrementing lets the unsigned index stop at 0 without wrapping.
    for (size_t i = m_items.size(); i-- > 0;)
        if (m_items[i]->GetProtoID() == prototypeId)
            return static_cast<int>(i);
    return -1;
}

// Erases from both vectors to keep them paired. The page and page count stay as they are; the
// caller updates them.
void CMineralList::Remove(size_t index)
{
    if (index >= m_items.size())
        return;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    m_counts.erase(m_counts.begin() + static_cast<std::ptrdiff_t>(index));
}

void CMineralList::Show(const Lines& lines) const
{
    // All lines are emptied first, since the filling below stops at the first line without a
    // mineral. Controls that a window lacks are null and skipped.
    for (int line = 0; line < kLinesPerPage; ++line)
    {
        if (CGUILabel* name = lines.names[line])
            name->SetText("");
        if (CGUILabel* count = lines.counts[line])
            count->SetText("");
        if (CGUIButton* button = lines.buttons[line])
            button->Enable(false);
    }
    // The page is stored from 0 and shown from 1; with a page count of 0 the text reads 0 / 0.
    if (lines.page)
        lines.page->SetText(Format("%3d / %3d", std::min(m_page + 1, m_pageCount), m_pageCount));
    for (int line = 0; line < kLinesPerPage; ++line)
    {
        const CSlotItem* item = ItemAtLine(line);
        if (!item)
            break;
        const size_t index = static_cast<size_t>(m_page) * kLinesPerPage + static_cast<size_t>(line);
        if (CGUILabel* count = lines.counts[line])
            count->SetText(Format("%3d", m_counts[index]));
        if (CGUILabel* name = lines.names[line])
            name->SetText(item->GetInfo().name.View());
        if (CGUIButton* button = lines.buttons[line])
            button->Enable(true);
    }
}

void CMineralList::RenderIcons(const CGUIWindow& window, int boxLeft, int firstTop) const
{
    for (int line = 0; line < kLinesPerPage; ++line)
        if (CSlotItem* item = ItemAtLine(line))
            siegeui::DrawItemCentred(window, *item, boxLeft + kBoxSize / 2,
                                     firstTop + kLinePitch * line + kBoxSize / 2);
}
