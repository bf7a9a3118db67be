#pragma once

// The temporary inventory: the items that the server handed the player while the inventory had no room wait here.
// The window shows the first of them, how many wait and how long they stay; a click moves it into the inventory, and
// when the time runs out the client asks the server to drop it. It shows itself while items wait.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

class CMessageBox;

class CTempInvenDlg : public CGUIDialog
{
public:
    static constexpr int kCapacity = 20;
    /// Seconds that an item waits, without the skill that lengthens it.
    static constexpr int kWaitSeconds = 180;

    enum class Control
    {
        Count = 1,
        Countdown,
    };

    CTempInvenDlg();
    ~CTempInvenDlg() override;

    /// Seconds left for the first item, never below 0.
    static int SecondsLeft();

    /// The open no-room question, or null.
    CMessageBox* GetQuestion() const;

    void OnShow(CGUIObject* /*sender*/) override {}
    void OnHide(CGUIObject* /*sender*/) override {}
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

private:
    /// False once the first item's time is over.
    bool UpdateCountdown();
    void TimeOut();
    void TakeFirstItem();
    void CloseQuestion();

    CHudSprites m_sprites;
    CMessageBox* m_question = nullptr;
    /// The first item's time ran out, and its drop was asked for.
    bool m_timedOut = false;
};

CTempInvenDlg* GetTempInvenDlg();
