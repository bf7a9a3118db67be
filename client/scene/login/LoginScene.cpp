/*
 * Runs the login picture, its two windows and the two questions about the server. A question box
 * gets the address of an answer word in the scene; `Update` later takes the word, resets it and
 * acts through the server window, which either appears or sends its choice. Each frame `Update`
 * serves the windows and boxes first, and looks at the answers only when no fade and no login
 * request stands in the way. The login window is made with the scene, the server window on the
 * first `GetCharSlotDlg`.
 */
#include "client/scene/login/LoginScene.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/scene/login/CharSlotDlg.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/SceneBoxes.h"
#include "client/scene/SceneMgr.h"
#include "common/base/Format.h"
#include "common/base/GameTimers.h"

namespace
{
namespace Text
{
constexpr int kChooseServerLater = 3341;
constexpr int kServerQuestion = 3355;
constexpr int kServerQuestionFirst = 3356;
constexpr int kServerQuestionSecond = 3357;
constexpr int kSlotConfirm = 3358;
constexpr int kSlotConfirmFirst = 3359;
constexpr int kSlotConfirmSecond = 3360;
} // namespace Text

// An answer is a set of bits; 0, the state before any answer, matches neither this test nor the
// next.
bool IsFirstButton(int32_t answer)
{
    return (answer & 0x08) != 0;
}

/// Closing a box counts as its second button.
bool IsSecondButton(int32_t answer)
{
    // Either of the bits 0x10 and 0x01 is enough.
    return (answer & 0x11) != 0;
}

// Every window starts with fresh flags, so input handled by one is not reported to the next. Null
// stands for a window not yet made or already destroyed.
void UpdateVisible(CGUIWindow* window)
{
    if (!window || !window->IsVisible())
        return;
    bool handled = false;
    bool over = false;
    window->Update(handled, over);
}
} // namespace

CLoginScene::CLoginScene(LoginSetup setup)
    : CScene(kLogin), m_loginDlg(std::make_unique<CLoginDlg>(setup.clientVersion)), m_x(ScreenPictureX()),
      m_y(ScreenPictureY())
{
    if (CGameData* game = FindGameData())
        game->phase = GamePhase::Login;
    // Comes last, when the login window exists and the phase is set, because the link's handler
    // calls on this scene.
    if (setup.connect)
        setup.connect();
}

CLoginScene::~CLoginScene()
{
    Destroy();
}

int CLoginScene::Create()
{
    m_background = BuildScreenPicture(kFirstImage, m_background);
    BeginFadeIn();
    return SceneResult::kOk;
}

// The login window is the condition for making this one: after `Destroy` a late call gets null and
// does not bring a window back.
CCharSlotDlg* CLoginScene::GetCharSlotDlg()
{
    // Its textures would wait for the device before the login window could show.
    if (!m_charSlotDlg && m_loginDlg)
        m_charSlotDlg = std::make_unique<CCharSlotDlg>();
    return m_charSlotDlg.get();
}

int CLoginScene::Destroy()
{
    // The destructor calls this again after an explicit call; resetting an empty pointer does
    // nothing. The background is not released, as the registry owns it.
    m_loginDlg.reset();
    m_charSlotDlg.reset();
    return SceneResult::kOk;
}

int CLoginScene::Render(IDirect3DDevice8* device)
{
    const float ticks = GetTimerTicks(GameTimer::Game);
    SetRenderStates(device);
    if (m_background)
        m_background->Draw(m_x, m_y);
    StepFade(ticks);
    return SceneResult::kOk;
}

void CLoginScene::RestoreInputFocus()
{
    if (m_loginDlg)
        m_loginDlg->RestoreInputFocus();
}

int CLoginScene::Update()
{
    // The windows come before the boxes, so a box that closes in the manager's update is noticed
    // by `CLoginDlg::Update` only in the next frame. `RestoreInputFocus` covers that gap.
    UpdateVisible(m_loginDlg.get());
    UpdateVisible(m_charSlotDlg.get());
    CMessageBoxMgr::GetInstance().Update();

    if (m_fadeMode == kFadingIn && m_fadeLevel <= kFadeFull)
        return SceneResult::kFail;
    if (m_fadeMode == kFadingOut)
    {
        // Makes another scene current.
        GetGameData().EnterCharacterSelect();
        return SceneResult::kFail;
    }
    // An answer given meanwhile is not lost: it stays in its word until a frame in which neither
    // request is pending.
    if (CClientSocket::IsCommandPending(Command::AuthAccount) || CClientSocket::IsCommandPending(Command::UserLogin))
        return SceneResult::kFail;
    HandleServerQuestion();
    HandleSlotConfirmation();
    return SceneResult::kOk;
}

void CLoginScene::HandleServerQuestion()
{
    // Read and reset in one step, so that an answer acts in one frame only; it is used up even
    // without a server window.
    const int32_t answer = std::exchange(m_serverAnswer, 0);
    if (!m_charSlotDlg)
        return;
    if (IsFirstButton(answer))
    {
        // True also if the registry key could not be opened; `SendChoice` then falls back on the
        // selected row.
        if (m_charSlotDlg->LoadFastLoginSlot())
            return m_charSlotDlg->SendChoice();
        m_charSlotDlg->Show(true);
        ShowTextBox(Text::kChooseServerLater, MessageBoxStyle::kCloseOk);
    }
    else if (IsSecondButton(answer))
    {
        m_charSlotDlg->Show(true);
    }
}

bool CLoginScene::HandleSlotConfirmation()
{
    const int32_t answer = std::exchange(m_slotAnswer, 0);
    if (!m_charSlotDlg)
        return false;
    // The first button returns to the choice, the second sends it.
    if (IsFirstButton(answer))
    {
        m_charSlotDlg->Show(true);
        return true;
    }
    if (IsSecondButton(answer))
        m_charSlotDlg->SendChoice();
    return false;
}

int CLoginScene::Enter()
{
    if (!m_loginDlg)
        return SceneResult::kOk;
    m_loginDlg->Show(true);
    const CGameData* game = FindGameData();
    const CNetworkData* network = FindNetworkData();
    // The name was put into the network data by the login window's constructor, so no registry
    // access is needed here.
    if (game && game->account.rememberAccount && network)
        m_loginDlg->ShowRemembered(network->account.accountName);
    return SceneResult::kOk;
}

int CLoginScene::Leave()
{
    if (m_loginDlg)
        m_loginDlg->Show(false);
    return SceneResult::kOk;
}

void CLoginScene::SetLoginMode(int /*mode*/)
{
    if (m_loginDlg)
        m_loginDlg->Show(true);
}

void CLoginScene::ShowServerChoiceNotice()
{
    CMessageBox& box = CMessageBox::Create();
    box.ShowCustomButtons(TableText(Text::kServerQuestionFirst), TableText(Text::kServerQuestionSecond),
                          TableText(Text::kServerQuestion), MessageBoxStyle::kYesNo);
    // The box refers to a member of this scene, so the scene has to exist for as long as the box
    // can be answered.
    box.answer = &m_serverAnswer;
}

void CLoginScene::ShowSlotConfirm()
{
    // Read now, as the text is fixed when the box is made; without a server window the name is
    // empty.
    const std::string server = m_charSlotDlg ? m_charSlotDlg->GetSelectedServerName() : std::string();
    CMessageBox& box = CMessageBox::Create();
    box.ShowCustomButtons(TableText(Text::kSlotConfirmFirst), TableText(Text::kSlotConfirmSecond),
                          Format(TableText(Text::kSlotConfirm), server), MessageBoxStyle::kYesNo);
    box.answer = &m_slotAnswer;
}

CLoginScene* FindLoginScene()
{
    // The manager is tested first because `GetSceneMgr` is used as an object, not a pointer. The
    // cast gives null if the scene found is of another class.
    return HasSceneMgr() ? dynamic_cast<CLoginScene*>(GetSceneMgr().FindScene(CScene::kLogin)) : nullptr;
}
