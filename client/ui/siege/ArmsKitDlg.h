#pragma once

// A siege kit in use: material goes into the box, which shows the character's special slot 3, and OK uses the kit.

#include "client/ui/siege/SiegeConfirmDlg.h"

class CArmsKitDlg : public CSiegeConfirmDlg
{
public:
    enum class Control
    {
        Ok = 0,
        Cancel = 1,
    };

    /// Where a click meets the box, from the window's corner, edges included.
    static constexpr GUIRect kBox = {25, 93, 78, 147};

    CArmsKitDlg();
    ~CArmsKitDlg() override;

    /// The box's click, in the frame that the left button goes down in.
    void ClickBox();
    /// Uses the kit while the box holds whatever it holds; the server decides.
    void Confirm() override;

    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

private:
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CArmsKitDlg* GetArmsKitDlg();
