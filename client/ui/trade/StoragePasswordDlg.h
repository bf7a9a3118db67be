#pragma once

// The storage's password entry: one masked field of four letters or digits.

#include "client/ui/trade/StoragePasswordForm.h"

class CStoragePasswordDlg : public CStoragePasswordForm
{
public:
    enum class Control
    {
        Field = 0,
        Ok = 1,
        Cancel = 2,
    };

    CStoragePasswordDlg();
    ~CStoragePasswordDlg() override;

    /// Sends the password, or refuses it with text 617 and clears the field.
    void Submit();
    /// Clears the field and hides; the storage stays closed.
    void Cancel();

    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    uint8_t m_flag = 0;
};

CStoragePasswordDlg* GetStoragePasswordDlg();
