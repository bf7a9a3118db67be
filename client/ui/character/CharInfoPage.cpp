/*
 * Reaches a page's panel and controls through the window by id, and turns a list into pages. The
 * first shown index moves by whole pages in Back and Forward, and Holds and PageText are worked
 * out from it, so the entry count is passed in on each call instead of being stored.
 */
#include "client/ui/character/CharInfoPage.h"

#include "client/gui/format/TextMetrics.h"
#include "common/base/Format.h"

namespace
{
constexpr int kPageLabelCentre = 198;
constexpr int kPageLabelY = 355;
} // namespace

bool CCharInfoPage::IsVisible() const
{
    const CGUIObject* panel = m_window.Find(m_page);
    return panel && panel->IsVisible();
}

void CCharInfoPage::Show(bool visible)
{
    // A window without this panel is left alone; IsVisible then reports false.
    if (CGUIObject* panel = m_window.Find(m_page))
        panel->Show(visible);
}

void CCharInfoPage::ShowControl(int id, bool visible) const
{
    if (CGUIObject* control = Find(id))
        control->Show(visible);
}

bool CEntryPaging::Back()
{
    if (m_first == 0)
        return false;
    m_first -= kPerPage;
    return true;
}

bool CEntryPaging::Forward(size_t count)
{
    // The subtraction is signed: after the list shrinks below the first shown index the result is
    // negative, and the page stays where it is.
    if (static_cast<int64_t>(count) - m_first <= kPerPage)
        return false;
    m_first += kPerPage;
    return true;
}

bool CEntryPaging::Holds(size_t count, int row, size_t& index) const
{
    // The index is written even when the answer is false, so callers must test the result before
    // using it.
    index = static_cast<size_t>(m_first + row);
    return row >= 0 && row < kPerPage && index < count;
}

std::string_view CEntryPaging::PageText(size_t count)
{
    // Zero is handled apart because count - 1 would wrap around in an unsigned type.
    const int pages = count == 0 ? 1 : static_cast<int>((count - 1) / kPerPage) + 1;
    FormatInto(m_text, " %2d / %2d", m_first / kPerPage + 1, pages);
    return m_text;
}

void PlacePageLabel(CGUIObject& label, std::string_view text)
{
    label.SetPosition(kPageLabelCentre - TextPixelWidth(text) / 2, kPageLabelY);
}
