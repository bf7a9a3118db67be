#pragma once

// The death window: respawn where the zone puts the player, or choose a respawn point on the large map.

#include "client/gui/window/GUIDialog.h"

class CRespawnAreaDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Respawn = 0,
        ChoosePoint = 1,
    };

    CRespawnAreaDlg();
    ~CRespawnAreaDlg() override;

    /// Becoming visible is refused while the large map, the respawn waiting window or an authorization question is
    /// up; hiding is never refused.
    void Show(bool visible) override;
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;
};

/// Null while no death window exists.
CRespawnAreaDlg* GetRespawnAreaDlg();
