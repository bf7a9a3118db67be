#include "client/gui/core/GUIRadioGroup.h"

#include "client/gui/format/ControlSheet.h"

std::optional<GUIRect> TabSheetRect(int widthClass, GUIDrawState state)
{
    const auto rect = TabRect(widthClass, static_cast<int>(state));
    if (!rect)
        return std::nullopt;
    return GUIRect{rect->left, rect->top, rect->right, rect->bottom};
}

void CGUIRadioGroup::AddTab(std::string_view text, int widthClass)
{
    CGUITabButton& tab = *m_tabs.emplace_back(std::make_unique<CGUITabButton>(*this, text));
    tab.SetX(GetX() + m_nextTabX);
    if (const auto picture = TabSheetRect(widthClass, GUIDrawState::Normal))
    {
        tab.SetSize(picture->right - picture->left, picture->bottom - picture->top);
        m_nextTabX += tab.GetWidth();
    }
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
    for (int index = 0; index < std::ssize(m_tabs); ++index)
    {
        if (GetTab(index)->IsChecked())
            m_selected = index;
    }
    return m_selected;
}
