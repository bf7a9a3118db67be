/*
 * Makes a check box behave as one tab of a radio group. A release clears the whole group and then
 * lets the check box flip, while the picture follows from the draw state and the checked flag.
 * Size changes are passed on to the group.
 */
#include "client/gui/core/GUITabButton.h"

#include "client/gui/core/GUIRadioGroup.h"
#include "client/gui/sprite/GUISprite.h"

namespace
{
enum TabPicture
{
    kNormal,
    kPressed,
    kHover,
    kDisabled,
};
} // namespace

CGUITabButton::CGUITabButton(CGUIRadioGroup& group) : CGUICheckBox(group.GetParentForm()), m_group(group) {}

void CGUITabButton::SetImage(int sheet, const SheetRect& rect, int state)
{
    if (state < kNormal || state > kDisabled)
        return;
    SetSize(rect.Width(), rect.Height());
    SetCutImage(CGUISprite::CreateFromRect(rect, sheet), state);
}

int CGUITabButton::ImageIndex(GUIDrawState state) const
{
    // Takes in all three disabled states, since they come last in GUIDrawState.
    if (state >= GUIDrawState::Disabled)
        return kDisabled;
    if (IsChecked() || state == GUIDrawState::Pressed)
        return kPressed;
    return state == GUIDrawState::Hover ? kHover : kNormal;
}

void CGUITabButton::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    // Clears the group exactly when the check box will flip, so that one tab is always checked.
    if (button != GUIMouseButton::Right && IsEnabled() && IsReleaseInside(x, y))
        m_group.ClearAll();
    // Has to follow the clearing: a tab that was already checked is now unchecked, so the flip
    // checks it again.
    CGUICheckBox::OnMouseUp(sender, button, modifier, x, y);
}

void CGUITabButton::OnResize(CGUIObject*)
{
    m_group.OnResize(this);
}
