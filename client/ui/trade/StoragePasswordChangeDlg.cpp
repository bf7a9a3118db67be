/*
 * Takes two four-character codes and sends them in one request, once both pass the code rule of
 * CStoragePasswordForm. Return walks from the first field to the second and then submits; the Ok
 * and Cancel buttons work by click. Sending leaves the dialog open and its fields filled, so
 * GetNewPassword can still read the new code afterwards.
 */
#include "client/ui/trade/StoragePasswordChangeDlg.h"

#include "client/core/GameData.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/trade/StorageDlg.h"

namespace
{
using Control = CStoragePasswordChangeDlg::Control;

enum class Text
{
    Title = 2205,
    FirstPrompt = 2206,
    SecondPrompt = 2207,
};

// Each position feeds both the edit in kControls and its ground in kMarks, so a change here moves
// the two together.
constexpr GUIPoint kFirstAt = {93, 68};
constexpr GUIPoint kSecondAt = {93, 119};

CStoragePasswordChangeDlg* g_changeDlg = nullptr;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({89, 48}, Text::FirstPrompt),
    Label({89, 100}, Text::SecondPrompt),
    Button(Control::Ok, {33, 151}, 4, kOkText),
    Button(Control::Cancel, {143, 151}, 4, kCancelText),
    CStoragePasswordForm::Field(Control::First, kFirstAt),
    CStoragePasswordForm::Field(Control::Second, kSecondAt),
};

constexpr BodyMark kMarks[] = {CStoragePasswordForm::FieldGround(kFirstAt),
                               CStoragePasswordForm::FieldGround(kSecondAt)};
} // namespace

CStoragePasswordChangeDlg* GetStoragePasswordChangeDlg()
{
    return g_changeDlg;
}

CStoragePasswordChangeDlg::CStoragePasswordChangeDlg()
    : CStoragePasswordForm({256, 193}, kMarks, kControls, {Control::First, Control::Second})
{
    g_changeDlg = this;
}

CStoragePasswordChangeDlg::~CStoragePasswordChangeDlg()
{
    // A newer dialog may have taken over the pointer; only the one it names may clear it.
    if (g_changeDlg == this)
        g_changeDlg = nullptr;
}

std::string CStoragePasswordChangeDlg::GetNewPassword() const
{
    // A copy of its own, which stays valid after ClearFields empties the field.
    return std::string(GetPassword(Control::Second));
}

void CStoragePasswordChangeDlg::Submit()
{
    if (CheckFields())
        SendCharDepositCmdKind5(GameLink(), GetPassword(Control::First), GetPassword(Control::Second));
}

void CStoragePasswordChangeDlg::Cancel()
{
    ClearFields();
    const CGameData* game = FindGameData();
    // Without game data or a set password, the storage's mode stays as it is.
    if (game && game->status.storageAccount.hasPassword)
        if (CStorageDlg* storage = GetStorageDlg())
            storage->ClearPasswordMode();
    Show(false);
}

void CStoragePasswordChangeDlg::OnHide(CGUIObject* sender)
{
    CStoragePasswordForm::OnHide(sender);
    if (CChatDlg* chat = GetChatDlg())
        chat->GetInputEdit().SetFocusState(false);
}

void CStoragePasswordChangeDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
    {
        if (event.Is(Control::First))
            Get<CGUIEdit>(Control::Second).SetFocus();
        else if (event.Is(Control::Second))
            Submit();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Ok))
        Submit();
    else if (event.Is(Control::Cancel))
        Cancel();
}
