#pragma once

// The confirmation that a guild master gives a camp that waits for it.

#include "client/ui/siege/SiegeConfirmDlg.h"

#include <cstdint>

class CCampCmdDlg : public CSiegeConfirmDlg
{
public:
    enum class Control
    {
        Ok = 0,
        Cancel = 1,
        Note,
    };

    CCampCmdDlg();
    ~CCampCmdDlg() override;

    void SetCamp(uint32_t campId) { m_campId = campId; }
    uint32_t GetCamp() const { return m_campId; }

    /// Sends the confirmation and hides; nothing without an own creature.
    void Confirm() override;

private:
    uint32_t m_campId = 0;
};

CCampCmdDlg* GetCampCmdDlg();
