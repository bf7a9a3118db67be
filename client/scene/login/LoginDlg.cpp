/*
 * Collects an account name and a password and starts the account login with them. The constructor
 * puts a remembered name into the shared network data, from which the login scene later fills the
 * window through `ShowRemembered`. The login button and Return in the password edit both end in
 * `Login`. Message boxes take the keyboard away, so `m_refocus` notes that it has to come back:
 * `Login` and `OnRefused` set it, `RestoreInputFocus` acts on it at once, and `Update` acts on it
 * and clears it when no box is open.
 */
#include "client/scene/login/LoginDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/net/ClientSocket.h"
#include "client/net/LoginRequests.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/SceneBoxes.h"
#include "client/scene/SceneMgr.h"
#include "common/base/digest/PasswordDigest.h"
#include "common/platform/Registry.h"

#include <algorithm>

namespace
{
CLoginDlg* g_instance = nullptr;

using Control = CLoginDlg::Control;

namespace Text
{
constexpr int kNoId = 33;
constexpr int kNoPassword = 34;
constexpr int kLogin = 1898;
constexpr int kTitle = 1899;
constexpr int kId = 1900;
constexpr int kPassword = 1901;
constexpr int kRemember = 1902;
} // namespace Text

constexpr int kNoticeTime = 1000;
constexpr size_t kPasswordLength = 20;

constexpr WindowLayout kLayout = {.size = {256, 195}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Line({2, 0}, {252, 21}, 0xC0000000),
    Box({2, 20}, {252, 1}, 0xFF946B42, 0xC0000000),
    Box({86, 38}, {125, 19}, 0xFF959595, 0x80000000),
    Box({86, 70}, {125, 19}, 0xFF959595, 0x80000000),
};

constexpr SheetRect kBoxUnchecked = {181, 220, 197, 236};
constexpr SheetRect kBoxChecked = {181, 238, 197, 254};

constexpr ControlLayout kControls[] = {
    Button(Control::Login, {53, 147}, 4, Text::kLogin),
    Button(Control::Quit, {137, 147}, 4, kCancelText),
    // The account name field of the login request holds 23 bytes and a terminator.
    Edit(Control::Id, {88, 55}, {121, 14}).MaxLength(static_cast<int>(CNetworkData::kAccountNameLimit)),
    Edit(Control::Password, {88, 88}, {121, 14}).MaxLength(kPasswordLength).Password('*'),
    CheckBox(Control::Remember, {195, 115})
        .Images(kControlSheet, kBoxUnchecked, kBoxChecked, kBoxChecked, kBoxUnchecked),
    Label({11, 18, 79, 29}, GUIAlign::Left, Text::kTitle),
    Label({11, 57, 78, 68}, GUIAlign::Right, Text::kId),
    Label({11, 89, 78, 100}, GUIAlign::Right, Text::kPassword),
    Label({11, 118, 188, 129}, GUIAlign::Right, Text::kRemember),
};

// Changes only A to Z, independent of the locale: "Test01" becomes "test01". The length stays the
// same, so a name within the limit remains within it.
std::string LowerCase(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}
} // namespace

CLoginDlg::CLoginDlg(uint32_t clientVersion) : m_clientVersion(clientVersion)
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Show(false);
    g_instance = this;

    const CRegistryKey key = OpenClientKey();
    // Without the key the account data in the game and network objects is left untouched.
    if (!key)
        return;
    const std::optional<std::string> remembered = key.ReadString(kUserIdValue, CNetworkData::kAccountNameLimit + 1);
    // The presence of the value decides, even if its text is empty. `CLoginScene::Enter` reads
    // this flag to choose whether to call `ShowRemembered`.
    if (CGameData* game = FindGameData())
        game->account.rememberAccount = remembered ? 1 : 0;
    if (CNetworkData* network = FindNetworkData())
    {
        // Cut to the limit whatever the registry held, since `Login` turns a longer name away.
        // Without a remembered value the name becomes empty.
        network->account.accountName =
            remembered ? remembered->substr(0, CNetworkData::kAccountNameLimit) : std::string();
        network->ClearPassword();
    }
}

CLoginDlg::~CLoginDlg()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CLoginDlg* CLoginDlg::GetInstance()
{
    return g_instance;
}

// `CCharSlotDlg::SendChoice` reads this long after the login was sent, so the edit must keep its
// text until the server is chosen. `OnShow` and `OnRefused` empty it.
std::string CLoginDlg::GetPasswordText() const
{
    return Get<CGUIEdit>(Control::Password).GetText();
}

std::string CLoginDlg::GetIdText() const
{
    return Get<CGUIEdit>(Control::Id).GetText();
}

// Has to come after `OnShow`, which would move the focus back to the ID edit.
void CLoginDlg::ShowRemembered(std::string_view accountName)
{
    Get<CGUICheckBox>(Control::Remember).SetChecked(true);
    Get<CGUIEdit>(Control::Id).SetText(accountName);
    Get<CGUIEdit>(Control::Password).SetFocus();
}

void CLoginDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    Get<CGUIEdit>(Control::Id).SetFocus();
    Get<CGUIEdit>(Control::Password).SetText("");
}

void CLoginDlg::OnRefused()
{
    Get<CGUIEdit>(Control::Password).SetText("");
    // The focus is only noted here, because the boxes that follow a refusal would take it away
    // again.
    m_refocus = true;
}

// An empty name comes first, even if the password is empty too; with both filled the password edit
// is the answer.
CGUIEdit& CLoginDlg::FieldToFill()
{
    return Get<CGUIEdit>(GetIdText().empty() ? Control::Id : Control::Password);
}

// Leaves `m_refocus` set, so that `Update` does the same again once the last of several boxes has
// closed. A hidden window does not take the keyboard.
void CLoginDlg::RestoreInputFocus()
{
    // At once, and not in the next update: a hand quicker than the frames has typed on into the field by then.
    if (m_refocus && IsVisible())
        FieldToFill().SetFocus();
}

void CLoginDlg::Update(bool& handled, bool& over)
{
    if (CGUIWindowCloseButton* close = GetCloseButton())
        close->Show(false);
    // A box that closes leaves the keyboard to nobody.
    if (m_refocus && !CMessageBoxMgr::GetInstance().IsAnyOpen())
    {
        m_refocus = false;
        FieldToFill().SetFocus();
    }
    CGUIDialog::Update(handled, over);
}

void CLoginDlg::OnControl(const ControlEvent& event)
{
    switch (static_cast<Control>(event.id))
    {
    case Control::Login:
        if (event.kind == ControlEventKind::Click)
            Login();
        break;
    case Control::Quit:
        if (event.kind != ControlEventKind::Click)
            break;
        // Set before the message is posted, so the phase is already in place when the window
        // handles it; `PostMessageA` queues the message and does not wait.
        if (CGameData* game = FindGameData())
            game->phase = GamePhase::Leaving;
        PostMessageA(BaseGraphicsLayer::GetWindow(), WM_DESTROY, 0, 0);
        break;
    case Control::Id:
        if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
            Get<CGUIEdit>(Control::Password).SetFocus();
        break;
    case Control::Password:
        if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
        {
            // The key that logs in is used up: the question that the login brings, perhaps before the key is
            // released, waits for a press of its own. Once the window has gone, the edit that kept the focus leaves
            // Return to that question.
            if (IsVisible())
                CInputState::GetInstance().ForgetKey(VK_RETURN);
            Login();
        }
        break;
    case Control::Remember:
        // Only clearing the box acts at once. Checking it has no effect until `Login`, which
        // writes the name.
        if (event.kind == ControlEventKind::CheckChanged && !Get<CGUICheckBox>(Control::Remember).IsChecked())
            ForgetRememberedName();
        break;
    }
}

// The typed name stays in the edit and, in lower case, in the network data; only the registry
// value goes.
void CLoginDlg::ForgetRememberedName()
{
    CGUIEdit& id = Get<CGUIEdit>(Control::Id);
    if (CNetworkData* network = FindNetworkData())
        network->account.accountName = LowerCase(id.GetText());
    if (const CRegistryKey key = OpenClientKey(CRegistryKey::Access::Full))
        key.DeleteValue(kUserIdValue);
}

std::string CLoginDlg::PasswordField(std::string_view password)
{
    return DigestLoginPassword(password);
}

// The order matters: the input is checked first, then the name is kept, and only then is it
// decided whether a request goes out. The name is therefore remembered even if there is no socket
// or the account is already logged in.
void CLoginDlg::Login()
{
    CGUIEdit& idEdit = Get<CGUIEdit>(Control::Id);
    const std::string password = Get<CGUIEdit>(Control::Password).GetText();
    // If both edits are empty the notice asks for the name, the same field that `FieldToFill`
    // picks afterwards.
    if (idEdit.GetText().empty() || password.empty())
    {
        // The notice takes the keyboard with it when it goes, as every box does; the field that it asks for takes
        // it back then.
        m_refocus = true;
        return (void)ShowTimedNotice(idEdit.GetText().empty() ? Text::kNoId : Text::kNoPassword, kNoticeTime);
    }
    // Longer names cannot travel; the edit takes no more, so this holds only for a name set from outside.
    if (idEdit.GetText().size() > CNetworkData::kAccountNameLimit)
        return;

    const std::string id = LowerCase(idEdit.GetText());
    // Written back so that the edit, the network data, the registry and the request all hold the
    // same spelling.
    idEdit.SetText(id);
    CNetworkData* network = FindNetworkData();
    if (network)
        network->account.accountName = id;
    // An unchecked box deletes nothing here: `ForgetRememberedName` did that when the box was
    // cleared.
    if (Get<CGUICheckBox>(Control::Remember).IsChecked())
    {
        if (const CRegistryKey key = OpenClientKey(CRegistryKey::Access::Full))
            key.WriteString(kUserIdValue, id);
    }

    // Return or the button may come again after the login has succeeded; this keeps a second
    // request from going out and leaves the kept password field alone.
    if (const CLoginScene* scene = FindLoginScene(); scene && scene->IsLoggedIn())
        return;
    const std::string field = PasswordField(password);
    // The network data gets the digest that the request carries, not the text as typed.
    if (network)
        network->SetPassword(field);
    CClientSocket* socket = CClientSocket::GetInstance();
    if (!socket)
        return;
    // Set ahead of the send, so that the status already stands for the account login when the
    // answer comes.
    socket->SetStatus(ClientStatus::AuthAccount);
    SendAuthAccount(*socket, id, field, m_clientVersion, 0);
}
