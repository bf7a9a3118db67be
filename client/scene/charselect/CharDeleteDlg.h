#pragma once

#include "client/gui/window/GUIDialog.h"

/// Confirms the deletion of the selected character with a four-character code, typed hidden. Its text lines come in
/// three sets: 0 for accounts with the delete flag, 1 for the others, and 2 after the server refused with error 7.
class CCharDeleteDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Code = 0,
        Ok = 1,
        Cancel = 2,
        Title = 10,
        FirstLine = 11,
    };

    CCharDeleteDlg();
    ~CCharDeleteDlg() override;

    static CCharDeleteDlg* GetInstance();

    /// Any set other than 0 to 2 changes nothing.
    void SetMode(int set);
    void Confirm();
    /// Empties the code after the server refused it; the field takes the keys again once the refusal's box has gone.
    void ClearCode();

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    /// Once a refusal's box has gone, gives the keyboard back to the code field. The scene calls it in every frame,
    /// after the boxes' update, whichever window in front takes the input.
    void RefocusAfterRefusal();

protected:
    void OnControl(const ControlEvent& event) override;

private:
    /// Set by a refusal: once its box has gone, the code field takes the keys again.
    bool m_refocusCode = false;
};
