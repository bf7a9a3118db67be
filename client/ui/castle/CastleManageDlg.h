#pragma once

// The castle management window: the castle's state for the members of the guild that holds it, and for the guild
// master its tax rates and the collected tax gold. It keeps only the castle's identifier and reads the castle anew
// every frame.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <cstdint>
#include <memory>

class CCastleStatusPanel;
class CCastleTaxPanel;
class CCastleTreasuryPanel;

class CCastleManageDlg : public CGUIDialog
{
public:
    CCastleManageDlg();
    ~CCastleManageDlg() override;

    void SetCastle(uint32_t castleId);
    uint32_t GetCastle() const { return m_castleId; }
    int GetSelectedTab() const;

    CCastleTaxPanel& GetTaxPanel() const { return *m_tax; }
    CCastleTreasuryPanel& GetTreasuryPanel() const { return *m_treasury; }

    void OnShow(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void InitCtrl();
    void OnTabClick(int tab);
    void ShowPanel(int tab);

    CHudSprites m_sprites;
    std::unique_ptr<CCastleStatusPanel> m_status;
    std::unique_ptr<CCastleTaxPanel> m_tax;
    std::unique_ptr<CCastleTreasuryPanel> m_treasury;
    uint32_t m_castleId = 0;
};

CCastleManageDlg* GetCastleManageDlg();
