#pragma once

// The own creature's hit points, shown while the character commands a castle or siege weapon.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

class CTargetDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Gauge = 1,
        Value,
    };

    CTargetDlg();
    void Update(bool& handled, bool& over) override;

private:
    CHudSprites m_sprites;
};

/// The two-field input window. Nothing opens it and nothing reads it; it takes part in the scene's hiding of all
/// windows.
class CInputDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Confirm = 0,
        Cancel = 1,
        First = 3,
        Second = 4,
    };

    CInputDlg();
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;
};
