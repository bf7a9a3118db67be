#pragma once

// The camp's conversion into another kind of camp, paid in material.

#include "client/ui/siege/CampMaterialWindow.h"

class CCampMaterialExDlg : public CCampMaterialWindow
{
public:
    CCampMaterialExDlg();
    ~CCampMaterialExDlg() override;

    /// What a conversion from a camp of `current` kind at `upgradeStep` into `target` needs: the difference of their
    /// upgrade figures for every step, 0 when the target's figure is not larger.
    static uint32_t ConversionCount(uint16_t current, uint16_t target, uint8_t upgradeStep);

    void SetTarget(uint16_t kind, uint32_t requiredCount)
    {
        m_targetKind = kind;
        m_required = requiredCount;
    }
    uint16_t GetTargetKind() const { return m_targetKind; }
    uint32_t GetRequiredCount() const { return m_required; }

    void Act() override;
    void OnShow(CGUIObject* sender) override;

private:
    uint16_t m_targetKind = 0;
    uint32_t m_required = 30;
};

CCampMaterialExDlg* GetCampMaterialExDlg();
