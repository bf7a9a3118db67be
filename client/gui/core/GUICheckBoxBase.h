#pragma once

#include "client/gui/core/GUIControl.h"

/// A checked flag that a release inside the box flips.
class CGUICheckBoxBase : public CGUIControl
{
public:
    explicit CGUICheckBoxBase(CGUIForm* parentForm) : CGUIControl(parentForm, GUIKind::CheckBox) {}

    /// Reports a change even if there is none.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }

    /// Ignores the right button altogether.
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    virtual void OnCheckChanged(CGUIObject* sender) { Notify(onCheckChanged, sender); }

    GUINotifyCallback onCheckChanged;

protected:
    /// Whether a release at this point flips the box.
    bool IsReleaseInside(int x, int y) const;

private:
    bool m_checked = false;
};
