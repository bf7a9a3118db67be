/*
 * Asks for the storage's password and sends it when it passes the code rule. Return in the field
 * and the Ok button both lead to Submit, where CheckFields clears a bad code and shows the
 * refusal, so nothing is sent. Sending neither hides the dialog nor clears the field; Cancel does
 * both.
 */
#include "client/ui/trade/StoragePasswordDlg.h"

#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/ui/character/CodeRule.h"
#include "client/ui/chat/ChatDlg.h"

namespace
{
using Control = CStoragePasswordDlg::Control;

constexpr GUIPoint kFieldAt = {93, 79};

CStoragePasswordDlg* g_passwordDlg = nullptr;

const ControlLayout kControls[] = {
    Label({9, 18}, kCodeTitleText),
    Label({89, 48}, kCodePromptText),
    Button(Control::Ok, {33, 121}, 4, kOkText),
    Button(Control::Cancel, {143, 121}, 4, kCancelText),
    CStoragePasswordForm::Field(Control::Field, kFieldAt),
};

constexpr BodyMark kMarks[] = {CStoragePasswordForm::FieldGround(kFieldAt)};
} // namespace

CStoragePasswordDlg* GetStoragePasswordDlg()
{
    return g_passwordDlg;
}

CStoragePasswordDlg::CStoragePasswordDlg() : CStoragePasswordForm({256, 163}, kMarks, kControls, {Control::Field})
{
    g_passwordDlg = this;
}

CStoragePasswordDlg::~CStoragePasswordDlg()
{
    if (g_passwordDlg == this)
        g_passwordDlg = nullptr;
}

void CStoragePasswordDlg::Submit()
{
    if (CheckFields())
        SendCharDepositCmdKind1(GameLink(), GetPassword(Control::Field), m_flag);
}

void CStoragePasswordDlg::Cancel()
{
    ClearFields();
    Show(false);
}

void CStoragePasswordDlg::OnHide(CGUIObject* sender)
{
    CStoragePasswordForm::OnHide(sender);
    // The keyboard goes back to the chat line once the field is gone.
    if (CChatDlg* chat = GetChatDlg())
        chat->GetInputEdit().SetFocus();
}

void CStoragePasswordDlg::OnControl(const ControlEvent& event)
{
    // Return arrives as a key event, so it must be caught before the filter below drops everything
    // but clicks.
    if (event.Is(Control::Field) && event.kind == ControlEventKind::Key && event.value == VK_RETURN)
        return Submit();
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Ok))
        Submit();
    else if (event.Is(Control::Cancel))
        Cancel();
}
