#include "client/gui/core/GUITabButton.h"

#include "client/gui/core/GUIRadioGroup.h"

CGUITabButton::CGUITabButton(CGUIRadioGroup& group, std::string_view caption)
    : CGUICheckBoxBase(group.GetParentForm()), m_group(group), m_caption(caption)
{
}

void CGUITabButton::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    // Clears the group exactly when the check box will flip, so that one tab is always checked.
    if (button != GUIMouseButton::Right && IsEnabled() && IsReleaseInside(x, y))
        m_group.ClearAll();
    CGUICheckBoxBase::OnMouseUp(sender, button, modifier, x, y);
}

void CGUITabButton::OnResize(CGUIObject*)
{
    m_group.OnResize(this);
}
