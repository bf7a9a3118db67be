/*
 * Builds a strip of tabs that the group owns through m_tabs while its panel base only borrows
 * them, and moves the selection by clearing all tabs before checking one.
 */
#include "client/gui/core/GUIRadioGroup.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"

namespace
{
constexpr uint32_t kTabCaptionColor = 0xFFFFFFFF;
} // namespace

void CGUIRadioGroup::AddTab(std::string_view text, int widthClass)
{
    if (GetImageList().GetCount() <= kControlSheet)
        return;
    CGUITabButton& tab = *m_tabs.emplace_back(std::make_unique<CGUITabButton>(*this));
    tab.SetX(GetX() + m_nextTabX);
    if (TabRect(widthClass, 0))
    {
        // The test at state 0 stands for all four, so TabRect must give a rectangle for every
        // state of a width class it accepts.
        for (int state = 0; state < 4; ++state)
            tab.SetImage(kControlSheet, *TabRect(widthClass, state), state);
        m_nextTabX += tab.GetWidth();
    }
    tab.SetCaption(text, true, true, kTabCaptionColor);
    AddChild(&tab);
    if (m_tabs.size() == 1)
        tab.SetChecked(true);
}

CGUITabButton* CGUIRadioGroup::GetTab(int index) const
{
    return index >= 0 && index < std::ssize(m_tabs) ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

void CGUIRadioGroup::ShowTab(int index, bool visible)
{
    m_nextTabX = 0;
    if (CGUITabButton* tab = GetTab(index))
        tab->Show(visible);
}

void CGUIRadioGroup::ClearAll()
{
    for (const auto& tab : m_tabs)
        tab->SetChecked(false);
}

void CGUIRadioGroup::Select(int index)
{
    CGUITabButton* tab = GetTab(index);
    if (!tab)
        return;
    ClearAll();
    m_selected = index;
    tab->SetChecked(true);
}

int CGUIRadioGroup::GetSelected()
{
    // Asks the tabs themselves, since one can be checked without going through Select. If tabs 1
    // and 3 are both checked, the later one wins and 3 is returned.
    for (int index = 0; index < std::ssize(m_tabs); ++index)
    {
        if (GetTab(index)->IsChecked())
            m_selected = index;
    }
    return m_selected;
}
