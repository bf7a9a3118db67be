/*
 * Routes pointer events to the child under the pointer, falling back to the panel itself for
 * clicks, presses and releases that hit none. Clicks and presses arrive in panel coordinates and
 * are shifted into the child's, while moves and releases stay in form coordinates and are
 * converted only for the hit test. Nested panels repeat the same step. Except for a leave, nothing
 * is passed on unless the panel is visible, enabled and has a form.
 */
#include "client/gui/core/GUIPanel.h"

#include "client/gui/core/GUIForm.h"

void CGUIPanel::AddChild(CGUIObject* child)
{
    if (!child)
        return;
    child->SetPanel(this);
    m_children.Add(child);
}

std::vector<CGUIObject*> CGUIPanel::GetChildren() const
{
    std::vector<CGUIObject*> children;
    m_children.ForEach(*this, [&](CGUIObject& child) { children.push_back(&child); });
    return children;
}

void CGUIPanel::MoveChildToTop(CGUIObject* child)
{
    if (!child || !m_children.RemoveFirst(child))
        return;
    m_children.Insert(0, child);
}

void CGUIPanel::RemoveChild(CGUIObject* child)
{
    // The link is cleared only if the child was in this list, so a child held by another panel
    // keeps its own.
    if (m_children.RemoveFirst(child))
        child->SetPanel(nullptr);
}

CGUIObject* CGUIPanel::ChildAt(int x, int y) const
{
    // IsHit skips hidden children but not disabled ones, so a disabled child still covers those
    // behind it.
    return m_children.Find([&](const CGUIObject& child) { return child.IsHit(x, y); });
}

CGUIObject* CGUIPanel::ChildAtFormPoint(int x, int y) const
{
    const GUIPoint origin = GetPositionInForm();
    return ChildAt(x - origin.x, y - origin.y);
}

CGUIObject* CGUIPanel::ClickTarget(const CGUIObject* sender, int x, int y) const
{
    // A click on one of a radio group's boxes is the group's own.
    CGUIObject* child = ChildAt(x, y);
    const bool fromGroup = sender && sender->GetKind() == GUIKind::RadioGroup;
    return child && fromGroup && child->GetKind() == GUIKind::CheckBox ? nullptr : child;
}

void CGUIPanel::OnClick(CGUIObject* sender, int x, int y)
{
    if (!Routes())
        return;
    // With the child at (20, 10), a click at (30, 12) reaches it as (10, 2). The child is passed
    // as its own sender, which is how a nested radio group recognises itself in ClickTarget.
    if (CGUIObject* child = ClickTarget(sender, x, y))
        child->OnClick(child, x - child->GetX(), y - child->GetY());
    else
        CGUIObject::OnClick(this, x, y);
}

CGUIObject* CGUIPanel::ClickTargetAt(int x, int y)
{
    if (!Routes())
        return nullptr;
    CGUIObject* child = ClickTarget(this, x, y);
    return child ? child->ClickTargetAt(x - child->GetX(), y - child->GetY()) : this;
}

void CGUIPanel::OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!Routes())
        return;
    if (CGUIObject* child = ClickTarget(sender, x, y))
        child->OnDoubleClick(child, button, modifier, x - child->GetX(), y - child->GetY());
    else
        CGUIObject::OnDoubleClick(this, button, modifier, x, y);
}

void CGUIPanel::OnMouseDown(CGUIObject*, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!Routes())
        return;
    if (CGUIObject* child = ChildAt(x, y))
        child->OnMouseDown(child, button, modifier, x - child->GetX(), y - child->GetY());
    else
        CGUIObject::OnMouseDown(this, button, modifier, x, y);
}

void CGUIPanel::OnMouseMove(CGUIObject*, GUIModifier modifier, int x, int y)
{
    if (!Routes())
        return;

    // Handlers below may destroy the panel or the hit child, so both are held by reference and
    // tested again before they are used.
    const GUIRef<CGUIPanel> self = this;
    const GUIRef<CGUIObject> hit = ChildAtFormPoint(x, y);
    // Every child is told, also those after the hit, so that only the child under the pointer is drawn as pointed at.
    m_children.ForEach(*this, [&](CGUIObject& child) {
        if (child.IsVisible())
            child.OnMouseLeave(&child);
    });
    if (hit)
        hit->OnMouseEnter(hit);
    if (hit)
    {
        // Set before the move is passed on, so that a nested panel can replace it with the tooltip
        // of its own child.
        CurrentTooltip() = hit->GetTooltip();
        hit->OnMouseMove(hit, modifier, x, y);
    }
    if (self)
        CGUIObject::OnMouseMove(this, modifier, x, y);
}

void CGUIPanel::OnMouseLeave(CGUIObject* sender)
{
    const GUIRef<CGUIPanel> self = this;
    CGUIObject::OnMouseLeave(sender);
    if (self)
        m_children.ForEach(*this, [](CGUIObject& child) { child.OnMouseLeave(&child); });
}

void CGUIPanel::OnMouseUp(CGUIObject*, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!Routes())
        return;
    if (CGUIObject* child = ChildAtFormPoint(x, y))
        child->OnMouseUp(child, button, modifier, x, y);
    else
        CGUIObject::OnMouseUp(this, button, modifier, x, y);
}

void CGUIPanel::Render(int x, int y)
{
    if (!IsVisible())
        return;
    DrawBackground(this, RectAt(x, y), GetDrawState());

    const CGUIForm* form = GetParentForm();
    // Runs from the last slot to the first, for 3 slots 2, 1, 0, so the first child is drawn over
    // the rest. Children are placed from the form's position rather than from x and y, and without
    // a form only the background is drawn.
    for (size_t slot = m_children.SlotCount(); form && slot-- > 0;)
    {
        if (CGUIObject* child = m_children.Slot(slot); child && child->IsVisible())
        {
            const GUIPoint position = child->GetPositionInForm();
            child->Render(form->GetX() + position.x, form->GetY() + position.y);
        }
    }
}

void CGUIPanel::DrawBackground(CGUIObject*, const GUIRect& rect, GUIDrawState)
{
    if (m_background)
        m_background->Draw(rect.left, rect.top);
}
