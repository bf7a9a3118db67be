#pragma once

// The small windows of the camps and siege weapons that ask one thing: a framed, centred window of text lines (and
// perhaps check boxes or an item box) whose OK button confirms and whose Cancel button hides it.

#include "client/gui/window/GUIDialog.h"

#include <span>

class CSiegeConfirmDlg : public CGUIDialog
{
public:
    /// What OK does; the window hides itself when it is done.
    virtual void Confirm() = 0;

    void Update(bool& handled, bool& over) override;

protected:
    CSiegeConfirmDlg(GUISize size, std::span<const ControlLayout> controls, int okId, int cancelId,
                     std::span<const BodyMark> marks = {});

    void OnControl(const ControlEvent& event) override;

private:
    int m_okId;
    int m_cancelId;
};
