#pragma once

// The confirmation that a guild master gives a camp that waits for it.

#include "client/gui/window/GUIDialog.h"

#include <cstdint>

class CCampCmdDlg : public CGUIDialog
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
    void Confirm();

    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    uint32_t m_campId = 0;
};

CCampCmdDlg* GetCampCmdDlg();
