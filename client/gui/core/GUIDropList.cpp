/*
 * Stacks borrowed items in rows of fixed height, turns the pointer's y into a highlighted row and
 * draws the rows from the top down. The mouse handlers ignore events that name another sender or
 * come while the list is inactive. A press sets the highlight silently, while a move also reports
 * a change through OnSelectionChanged.
 */
#include "client/gui/core/GUIDropList.h"

#include <utility>

namespace
{
constexpr int kBackgroundOverhang = 3;
} // namespace

CGUIDropList::CGUIDropList(CGUIForm* parentForm) : CGUIObject(parentForm, GUIKind::DropList)
{
    SetSize(kDefaultWidth, kDefaultHeight);
    // A virtual call made during construction does not reach a derived class, so an override that
    // relies on members not yet built is not run here.
    Show(false);
}

void CGUIDropList::AddItem(CGUIItem* item)
{
    m_items.Add(item);
    SetHeight(kRowHeight * m_items.Count());
}

bool CGUIDropList::HighlightAt(int y)
{
    // With rows of 16, a y of 40 falls in row 2.
    const int index = y / kRowHeight;
    // A point past the last row fails the first test and keeps the old highlight. The exchange
    // stores the new row and compares the former one, so staying in a row returns false.
    return m_items.Has(index) && std::exchange(m_selected, index) != index;
}

void CGUIDropList::OnClick(CGUIObject* sender, int x, int y)
{
    if (Takes(sender))
        CGUIObject::OnClick(sender, x, y);
}

void CGUIDropList::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (Takes(sender) && Survives([&] { CGUIObject::OnMouseDown(sender, button, modifier, x, y); }))
        HighlightAt(y);
}

void CGUIDropList::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    // If the highlight stays, the base handler runs at once; if it moved, only when the list
    // outlived the report.
    if (Takes(sender) && (!HighlightAt(y - GetY()) || Survives([this] { OnSelectionChanged(this); })))
        CGUIObject::OnMouseMove(sender, modifier, x, y);
}

void CGUIDropList::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (Takes(sender))
        CGUIObject::OnMouseUp(sender, button, modifier, x, y);
}

void CGUIDropList::Render(int x, int y)
{
    if (!IsVisible())
        return;
    DrawBackground(this, RectAt(x, y), GUIDrawState::Normal);
    BeginItems(this);
    for (int index = 0; index < m_items.Count(); ++index)
    {
        // For a list at y 100, row 2 spans 132 to 148.
        const int top = y + index * kRowHeight;
        DrawItem(this, index, {x, top, x + GetWidth(), top + kRowHeight}, index == m_selected);
    }
    EndItems(this);
}

void CGUIDropList::DrawBackground(CGUIObject*, const GUIRect& rect, GUIDrawState)
{
    if (m_background)
        m_background->Draw(rect.left - kBackgroundOverhang, rect.top);
}

void CGUIDropList::DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    if (sender == this)
        Notify(onDrawItem, sender, index, rect, selected);
}
