#pragma once

// A page of the guild window: a tab page that also knows the guild window, and hears when the window hides.

#include "client/gui/window/DialogPage.h"

class CGuildDlg;

class CGuildPage : public CDialogPage
{
public:
    CGuildPage(CGuildDlg& window, int page);

    /// The window hides.
    virtual void OnHide() {}

protected:
    CGuildDlg& m_window;
};
