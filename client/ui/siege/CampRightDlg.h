#pragma once

// The camp's first right: which guild ranks besides the master may upgrade, convert and repair it.

#include "client/net/protocol/HoldingRecords.h"
#include "client/ui/siege/SiegeConfirmDlg.h"

#include <cstdint>

class CCampRightDlg : public CSiegeConfirmDlg
{
public:
    enum class Control
    {
        Members = 0,  ///< Right 3: ranks 2 and 3.
        Officers = 1, ///< Right 2: rank 2.
        Ok = 5,
        Cancel = 6,
        Title,
    };

    CCampRightDlg();
    ~CCampRightDlg() override;

    /// Takes the camp's rights when the client holds the camp.
    void SetCamp(uint32_t campId);
    uint32_t GetCamp() const { return m_campId; }
    /// The world weapon's title; cleared when the window hides.
    void SetWorldWeaponTitle(bool on) { m_worldWeapon = on; }
    const HoldingRights& GetRights() const { return m_rights; }

    /// Sends the rights as the boxes say, for the guild master only.
    void Confirm();

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

private:
    uint32_t m_campId = 0;
    bool m_worldWeapon = false;
    HoldingRights m_rights{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

CCampRightDlg* GetCampRightDlg();
