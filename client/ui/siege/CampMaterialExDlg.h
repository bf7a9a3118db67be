/*
 * Adds a target kind and a price to the shared material window, so one dialog serves different
 * conversions.
 */
#pragma once

// The camp's conversion into another kind of camp, paid in material.

#include "client/ui/siege/CampMaterialWindow.h"

class CCampMaterialExDlg : public CCampMaterialWindow
{
public:
    CCampMaterialExDlg();
    ~CCampMaterialExDlg() override;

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
    // Before the first SetTarget this count fills the label and is what Act checks against the
    // camp's material.
    uint32_t m_required = 30;
};

CCampMaterialExDlg* GetCampMaterialExDlg();
