#pragma once

#include "client/gui/window/GUIDialog.h"
#include "client/ui/joystick/JoystickMapPanel.h"

#include <memory>

class CGUISprite;

/// The joystick settings: a page of ten actions with their bindings, a check box that turns the joystick on and off,
/// and the buttons that capture a new binding, apply it and restore the defaults. Shown only when the start-up
/// settings ask for the joystick. Its mapping panel is the game's joystick action map.
class CJoystickDlg : public CGUIDialog, public CJoystickMapView
{
public:
    explicit CJoystickDlg(bool useJoystick);
    ~CJoystickDlg() override;

    void Show(bool show) override;
    void Update(bool& handled, bool& over) override;

    CJoystickMapPanel& GetMapPanel() { return *m_panel; }

    // What the mapping panel shows.
    void ShowRows(uint8_t page) override;
    int GetSelectedRow() const override;
    void ShowSelectedAction(int action) override;
    void EnableCaptureButtons(bool enabled) override;
    void EnableSet(bool enabled) override;
    void ShowChecked(bool checked) override;
    void ShowCapturedBinding(const std::string& text) override;
    bool IsPanelVisible() const override;

private:
    void OnControl(const ControlEvent& event) override;

    bool m_useJoystick;
    CGUISprite* m_title = nullptr;
    CGUISprite* m_body = nullptr;
    /// The window itself is setting the check box.
    bool m_settingCheck = false;
    std::unique_ptr<CJoystickMapPanel> m_panel;
};
