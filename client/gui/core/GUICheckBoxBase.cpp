/*
 * Flips the checked flag when a button other than the right one is released over an enabled box,
 * and reports the result through OnCheckChanged.
 */
#include "client/gui/core/GUICheckBoxBase.h"

#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUIReleaseOffsets.h"

void CGUICheckBoxBase::SetChecked(bool checked)
{
    m_checked = checked;
    OnCheckChanged(this);
}

bool CGUICheckBoxBase::IsReleaseInside(int x, int y) const
{
    // The two shifts are independent and can both apply before the point is compared with the
    // box's rectangle.
    if (GetPanel() && GetPanel()->GetKind() == GUIKind::Panel)
        y -= kTabHeight;
    if (GetParentForm() && GetParentForm()->GetFrameType() == kUntitledPagedFrame)
        y += kTabStripTop;
    return GetRect().Contains(x, y);
}

void CGUICheckBoxBase::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (button == GUIMouseButton::Right || !IsEnabled())
        return;
    // A release outside goes straight to the base handler. One inside gets there only if the box
    // outlived the callbacks of the flip.
    if (!IsReleaseInside(x, y) || Survives([this] { SetChecked(!m_checked); }))
        CGUIObject::OnMouseUp(sender, button, modifier, x, y);
}
