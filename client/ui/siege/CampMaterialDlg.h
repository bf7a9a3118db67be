#pragma once

// The camp's upgrade: camp material in, then one step up.

#include "client/ui/siege/CampMaterialWindow.h"

class CCampMaterialDlg : public CCampMaterialWindow
{
public:
    CCampMaterialDlg();
    ~CCampMaterialDlg() override;

    void SetRequiredCount(uint32_t count) { m_required = count; }
    uint32_t GetRequiredCount() const { return m_required; }
    /// The world weapon's titles; cleared when the window hides.
    void SetWorldWeaponCaptions(bool on) { m_worldWeapon = on; }

    void Act() override;
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    bool Accepts(const CSlotItem& held, const CCampObject& camp) const override;
    uint32_t PreviewColour(const CSlotItem& held) const override;

private:
    uint32_t m_required = 0;
    bool m_worldWeapon = false;
};

CCampMaterialDlg* GetCampMaterialDlg();
