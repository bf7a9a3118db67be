#pragma once

// The camp's repair with its material; it shows the camp's hit points as they change.

#include "client/ui/siege/CampMaterialWindow.h"

class CCampRepairDlg : public CCampMaterialWindow
{
public:
    CCampRepairDlg();
    ~CCampRepairDlg() override;

    /// The world weapon's titles; cleared when the window hides.
    void SetWorldWeaponCaptions(bool on) { m_worldWeapon = on; }

    void Act() override;
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

private:
    uint32_t m_shownHitPoints = 0;
    uint32_t m_shownMaximum = 0;
    bool m_worldWeapon = false;
};

CCampRepairDlg* GetCampRepairDlg();
