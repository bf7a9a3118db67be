#pragma once

// The command bar of the own summon: four orders and its hit points. The in-game scene shows it while a summon is
// present.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

class CNumberedListDlg : public CGUIDialog
{
public:
    enum class Control
    {
        TargetMode = 0,
        FirstOrder = 1,
        ModeOrder = 2,
        SecondOrder = 3,
        HitPoints = 10,
    };

    /// The orders of the summon command request.
    enum class Order : uint8_t
    {
        Attack = 0,
        Stop = 1,
        Dismiss = 2,
        Guard = 3,
        Follow = 4,
    };

    CNumberedListDlg();
    ~CNumberedListDlg() override;

    void ToggleTargetMode();
    void SendOrder1();
    void SendOrder2();
    /// Guard while the summon follows, follow while it guards.
    void SendModeOrder();

    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void InitCtrl();
    void UpdateKeys();

    CHudSprites m_sprites;
};

CNumberedListDlg* GetNumberedListDlg();
