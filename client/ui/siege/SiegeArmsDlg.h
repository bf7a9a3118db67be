#pragma once

// The confirmation that the owner of a waiting siege weapon gives it; the weapon is the one the game process
// remembers as selected.

#include "client/ui/siege/SiegeConfirmDlg.h"

class CSiegeArmsDlg : public CSiegeConfirmDlg
{
public:
    enum class Control
    {
        Ok = 0,
        Cancel = 1,
    };

    CSiegeArmsDlg();
    ~CSiegeArmsDlg() override;

    /// Sends the confirmation for the selected weapon and hides; nothing without an own creature.
    void Confirm() override;
};

CSiegeArmsDlg* GetSiegeArmsDlg();
