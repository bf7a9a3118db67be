#pragma once

// The storage's password entry: one masked field of four letters or digits.

#include "client/gui/window/GUIDialog.h"

#include <string_view>

class CStoragePasswordDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Field = 0,
        Ok = 1,
        Cancel = 2,
    };

    static constexpr size_t kPasswordSize = 4;

    CStoragePasswordDlg();
    ~CStoragePasswordDlg() override;

    /// Four letters or digits among the first four characters, and at least four in all.
    static bool IsValidPassword(std::string_view text);

    /// Sends the password, or refuses it with text 617 and clears the field.
    void Submit();
    /// Clears the field and hides; the storage stays closed.
    void Cancel();
    void ClearField();

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    uint8_t m_flag = 0;
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CStoragePasswordDlg* GetStoragePasswordDlg();
