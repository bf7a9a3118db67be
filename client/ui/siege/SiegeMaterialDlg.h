#pragma once

// The world weapon's loading: fifty materials turn an empty weapon into a loading one.

#include "client/ui/siege/CampMaterialWindow.h"

class CSiegeMaterialDlg : public CCampMaterialWindow
{
public:
    static constexpr uint32_t kLoadCount = 50;

    CSiegeMaterialDlg();
    ~CSiegeMaterialDlg() override;

    void SetRequiredCount(uint32_t count) { m_required = count; }
    uint32_t GetRequiredCount() const { return m_required; }

    void Act() override;
    void OnShow(CGUIObject* sender) override;

private:
    uint32_t m_required = kLoadCount;
};

CSiegeMaterialDlg* GetSiegeMaterialDlg();
