#pragma once

// The storage's password setting or change: two masked fields, the old (or first) and the new password.

#include "client/ui/trade/StoragePasswordForm.h"

#include <string>

class CStoragePasswordChangeDlg : public CStoragePasswordForm
{
public:
    enum class Control
    {
        First = 0,
        Second = 1,
        Ok = 2,
        Cancel = 3,
    };

    CStoragePasswordChangeDlg();
    ~CStoragePasswordChangeDlg() override;

    /// Sends both fields, or refuses them with text 617 and clears both.
    void Submit();
    /// Clears both fields and hides; with a password already set the storage leaves its password mode.
    void Cancel();
    /// What the second field holds; the first-time setting opens the storage with it.
    std::string GetNewPassword() const;

    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;
};

CStoragePasswordChangeDlg* GetStoragePasswordChangeDlg();
