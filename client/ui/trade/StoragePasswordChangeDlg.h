#pragma once

// The storage's password setting or change: two masked fields, the old (or first) and the new password.

#include "client/gui/window/GUIDialog.h"

#include <string>

class CStoragePasswordChangeDlg : public CGUIDialog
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
    void ClearFields();
    /// What the second field holds; the first-time setting opens the storage with it.
    std::string GetNewPassword() const;

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CStoragePasswordChangeDlg* GetStoragePasswordChangeDlg();
