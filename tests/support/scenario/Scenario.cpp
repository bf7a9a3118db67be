#include "tests/support/scenario/Scenario.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/login/CharSlotDlg.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "common/base/Clock.h"
#include "common/platform/LauncherWindow.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/main/Supervision.h"
#include "tools/standin/AuthState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace test
{
namespace
{
constexpr char kLauncherClass[] = "ScenarioLauncher";
int g_launcherCloses = 0;

LRESULT CALLBACK LauncherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kClientStartedMessage)
    {
        ++g_launcherCloses;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeLauncherWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = LauncherProcedure;
    windowClass.lpszClassName = kLauncherClass;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, kLauncherClass, "Login", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

/// While it lives, a frame lasts longer on the test clock: for waits on what only time brings, which finer frames
/// would only draw more often.
class CCoarseFrames
{
public:
    explicit CCoarseFrames(uint32_t& milliseconds) : m_milliseconds(milliseconds), m_saved(milliseconds)
    {
        milliseconds = std::max(milliseconds, kCoarseFrameMilliseconds);
    }
    ~CCoarseFrames() { m_milliseconds = m_saved; }
    CCoarseFrames(const CCoarseFrames&) = delete;
    CCoarseFrames& operator=(const CCoarseFrames&) = delete;

private:
    static constexpr uint32_t kCoarseFrameMilliseconds = 64;

    uint32_t& m_milliseconds;
    uint32_t m_saved;
};

/// The stand-in makes and prices items by the sample's item table unless the test names another game folder, and
/// answers as late as the run asks unless the test asks for a delay of its own.
standin::ServerOptions WithSampleGame(standin::ServerOptions options)
{
    if (options.gameFolder.empty())
        options.gameFolder = SampleInstall();
    if (options.delay == std::chrono::milliseconds::zero())
        options.delay = StandinDelay();
    return options;
}

std::string FolderWithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}
} // namespace

CScenario::CScenario(const ScenarioOptions& options)
    : m_options(options), m_key(options.dataFolder.empty() ? SampleInstall() : options.dataFolder, options.screen),
      m_server(std::make_unique<standin::CServer>(LoopbackAddress(), standin::CResponders::AllFeatures(),
                                                  WithSampleGame(options.server)))
{
    g_launcherCloses = 0;
    if (m_options.launcherWindow)
        m_launcher.reset(MakeLauncherWindow());
    StartOptions start;
    start.programFolder =
        FolderWithSeparator(m_options.programFolder.empty() ? SampleInstall() : m_options.programFolder);
    start.commandLine = m_options.commandLine.empty() ? LoopbackAddress() + " 0 tail" : m_options.commandLine;
    m_app = std::make_unique<CClientApp>(start);
    // The system's key state cannot be relied on for a held key: it is brought back in line with the display's
    // keyboard, where nothing is held. The keys held here are added to what the system reports.
    CInputState::GetInstance().SetSampleSource([this] {
        InputSample sample = CInputState::GetInstance().SampleSystem();
        sample.keys |= m_heldKeys;
        if (m_afterSample)
            m_afterSample();
        return sample;
    });
}

CScenario::~CScenario()
{
    CInputState::GetInstance().SetSampleSource({});
    // Whatever the client made on its device goes with it: an object kept past the client keeps the device open, and
    // the next scenario of the program would draw with it on a device of its own.
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (device)
        device->AddRef();
    m_app.reset();
    if (device)
    {
        EXPECT_EQ(device->Release(), 0u) << "the client left objects of its device behind";
    }
    m_server.reset();
}

StartFailure CScenario::Start()
{
    const StartFailure failure = m_app->Start(GetModuleHandleA(nullptr));
    // Taken over where the system's clock stands, so that no timer sees time go back.
    m_clock.emplace(TickCount() + 1);
    return failure;
}

void CScenario::Step(int frames)
{
    for (int frame = 0; frame < frames && !m_quit; ++frame)
    {
        if (!m_app->PumpMessages(m_exitCode))
        {
            m_quit = true;
            return;
        }
        if (m_clock)
            m_clock->Advance(m_options.frameMilliseconds);
        m_app->Update();
        if (++m_frames % std::max(m_options.drawEvery, 1) == 0)
            m_app->Render();
    }
}

bool CScenario::StepUntil(const std::function<bool()>& condition)
{
    using namespace std::chrono;
    // Only a guard against a condition that never comes, and the test's own time limit is the guard against a hang.
    // The conditions wait for frames of the test clock, and for threads that need real time, so it takes both: a
    // frame of the whole client can take a good part of a second on a machine that runs many test programs at once.
    // There, 3,000 frames can take longer than the test's time limit; a wait whose frames keep ending is not a hang,
    // and counts that time again from every frame that ended, so that it ends with its own failure. A frame that
    // never ends, or a condition that never answers, is still one.
    constexpr auto kPatience = 120s;
    constexpr int64_t kPatientFrames = 3000;
    const auto deadline = steady_clock::now() + kPatience;
    const int64_t lastFrame = m_frames + kPatientFrames;
    while (!condition())
    {
        if (m_quit || (steady_clock::now() > deadline && m_frames > lastFrame))
            return false;
        Step();
        test::RestartTestTimeout();
    }
    return true;
}

bool CScenario::StepUntilInLongFrames(const std::function<bool()>& condition)
{
    const CCoarseFrames coarse(m_options.frameMilliseconds);
    return StepUntil(condition);
}

void CScenario::ReachLogin()
{
    if (!m_clock)
    {
        ASSERT_EQ(Start(), StartFailure::None);
    }
    const bool reached = StepUntil([] {
        const CLoginDlg* dialog = CLoginDlg::GetInstance();
        const CClientSocket* socket = CClientSocket::GetInstance();
        return HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kLogin && dialog && dialog->IsVisible() &&
               socket && socket->GetHandler(LinkSlot::Auth);
    });
    ASSERT_TRUE(reached) << "the login window did not come up with the authentication link open: "
                         << (m_quit ? "the client quit" : "") << " scene "
                         << (HasSceneMgr() ? GetSceneMgr().GetCurrentIndex() : -1)
                         << (CLoginDlg::GetInstance() ? " window made" : " no window")
                         << (CClientSocket::GetInstance() && CClientSocket::GetInstance()->GetHandler(LinkSlot::Auth)
                                 ? " link open"
                                 : " no link");
}

void CScenario::ReachServerChoice()
{
    ASSERT_NO_FATAL_FAILURE(ReachLogin());
    Type(LoginId(), "tester");
    Type(LoginPassword(), "secret");
    Key(VK_RETURN);
    ASSERT_TRUE(WaitForRequest(Command::AuthAccount));
    ASSERT_TRUE(StepUntil([] { return GetNetworkData().account.accountId != 0; })) << "the account login failed";
    if (!OffersServerChoice())
        return;
    // Asked whether to choose a server now, the player says yes.
    ASSERT_TRUE(StepUntil([&] { return ClickBoxButton(MessageBoxControl::kSecondFree); }))
        << "no question about the server after the account login";
    ASSERT_TRUE(StepUntil([] {
        const CCharSlotDlg* servers = CCharSlotDlg::GetInstance();
        return servers && servers->IsVisible();
    })) << "the server list did not come up";
    const CCharSlotDlg& servers = *CCharSlotDlg::GetInstance();
    Click(servers.Get<CGUIObject>(CCharSlotDlg::Control::ServerList), POINT{20, 6});
    Click(servers.Get<CGUIObject>(CCharSlotDlg::Control::Choose));
    // The confirmation's second button sends the choice.
    ASSERT_TRUE(StepUntil([&] { return ClickBoxButton(MessageBoxControl::kSecondFree); }));
    ASSERT_TRUE(WaitForRequest(Command::AuthUnifiedCharSelect));
}

void CScenario::ReachCharacterSelect()
{
    ASSERT_NO_FATAL_FAILURE(ReachServerChoice());
    ASSERT_TRUE(WaitForRequest(Command::UserLogin));
    ASSERT_TRUE(StepUntil([] {
        return HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kCharSelect &&
               GetGameData().phase == GamePhase::CharacterSelect;
    })) << "the character select did not come";
}

void CScenario::ReachWorld()
{
    ASSERT_NO_FATAL_FAILURE(ReachCharacterSelect());
    EnterWorld();
}

void CScenario::EnterWorld(std::optional<POINT> figure)
{
    ASSERT_NO_FATAL_FAILURE(StartWorldEntry({}, figure));

    // The notice over the world while the zone loads goes by itself.
    const CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    const CMessageBox* notice = boxes.GetFront();
    const CGUIButton* close = notice ? notice->GetButton(MessageBoxControl::kClose) : nullptr;
    if (notice && !notice->IsPersistent() && !(close && close->IsVisible()))
    {
        const CCoarseFrames coarse(m_options.frameMilliseconds);
        ASSERT_TRUE(StepUntil([&] { return !boxes.Contains(notice); })) << "the notice over the world stayed";
    }
}

void CScenario::StartWorldEntry(const std::function<void()>& whileLoading, std::optional<POINT> figure)
{
    CharacterSelectState& select = Game().characterSelect;
    ASSERT_TRUE(StepUntil([&] { return select.slots[0].profile.id != 0; }));
    {
        // The camera's flight onto the stage.
        const CCoarseFrames coarse(m_options.frameMilliseconds);
        ASSERT_TRUE(StepUntil(
            [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    }
    // The first character stands in the middle of the stage; a click chooses it, the start button enters with it.
    const POINT chosen = figure.value_or(POINT{422, 370});
    ClickThroughSystem(chosen.x * m_options.screen.width / 800, chosen.y * m_options.screen.height / 600);
    {
        // The choice takes a second of the clock to settle.
        const CCoarseFrames coarse(m_options.frameMilliseconds);
        ASSERT_TRUE(StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    }
    Step(2);
    Click(CCharSelectDlg::GetInstance()->Get<CGUIObject>(CCharSelectDlg::Control::Start));
    if (m_server->IsRecording())
    {
        ASSERT_TRUE(WaitForRequest(Command::CharLogin)) << "the game link did not log in";
    }
    ASSERT_TRUE(StepUntil([&] {
        if (GetSceneMgr().GetCurrentIndex() == CScene::kGame)
            return true;
        if (whileLoading)
            whileLoading();
        return false;
    })) << "the world did not come";
}

void CScenario::LeaveForTheCharacterSelect()
{
    COptionDlg* options = GetOptionDlg();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(PressSystemKeyUntil(VK_F11, [&] { return options->IsVisible(); }));
    Click(options->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
    ASSERT_TRUE(StepUntil([] { return Game().phase == GamePhase::CharacterSelect; }));
}

void CScenario::PointThroughSystem(int x, int y)
{
    POINT at{x, y};
    ClientToScreen(m_app->GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    Step();
}

bool CScenario::PointThroughSystemUntilSeen(POINT at)
{
    PointThroughSystem(at.x, at.y);
    return StepUntil([&] {
        const POINT now = CInputState::GetInstance().GetCursorPosition();
        return now.x == at.x && now.y == at.y;
    });
}

bool CScenario::ReceiveBeforeNextFrame(const std::function<bool()>& condition)
{
    using namespace std::chrono;
    if (!m_app->PumpMessages(m_exitCode))
    {
        m_quit = true;
        return false;
    }
    // The answer comes from the stand-in's thread and the network thread, in real time.
    const auto deadline = steady_clock::now() + 30s;
    while (!condition())
    {
        if (steady_clock::now() > deadline)
            return false;
        if (CClientSocket* socket = CClientSocket::GetInstance())
            socket->Update(CClientSocket::kMessagesPerFrame);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool CScenario::PointThroughSystemOnceOn(const std::function<std::optional<POINT>()>& aim,
                                         const std::function<bool()>& onTarget)
{
    // The system hands a new pointer position on some frames later, more of them on a busy machine, and meanwhile
    // the target may move: this waits for a frame in which the game itself found the pointer on it.
    return StepUntil([&] {
        const std::optional<POINT> at = aim();
        if (!at)
            return false;
        const POINT seen = CInputState::GetInstance().GetCursorPosition();
        if (seen.x == at->x && seen.y == at->y && onTarget())
            return true;
        POINT screen = *at;
        ClientToScreen(m_app->GetWindow(), &screen);
        SetCursorPos(screen.x, screen.y);
        return false;
    });
}

bool CScenario::ClickThroughSystemOnceOn(const std::function<std::optional<POINT>()>& aim,
                                         const std::function<bool()>& onTarget)
{
    if (!PointThroughSystemOnceOn(aim, onTarget))
        return false;
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        SendButton(flag);
        Step();
    }
    return true;
}

void CScenario::ClickThroughSystem(int x, int y)
{
    PressThroughSystem(x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void CScenario::ClickThroughSystem(const CGUIObject& control)
{
    const POINT at = PointOf(control, std::nullopt);
    ClickThroughSystem(at.x, at.y);
}

void CScenario::DragThroughSystem(POINT from, POINT to)
{
    ASSERT_TRUE(PointThroughSystemUntilSeen(from));
    SendButton(MOUSEEVENTF_LEFTDOWN);
    Step(2);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step)
        PointThroughSystem(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
    SendButton(MOUSEEVENTF_LEFTUP);
    Step(2);
}

void CScenario::RightClickThroughSystem(int x, int y)
{
    PressThroughSystem(x, y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

void CScenario::QuickClickThroughSystem(int x, int y)
{
    PressThroughSystem(x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true);
}

void CScenario::QuickDoubleClickThroughSystem(int x, int y)
{
    PressThroughSystem(x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true, 2);
}

void CScenario::PressThroughSystem(int x, int y, DWORD down, DWORD up, bool betweenFrames, int clicks)
{
    PointThroughSystem(x, y);
    // The system can hand the new cursor position on a few frames late on a busy machine; a press before it would land
    // where the cursor was.
    constexpr int kFramesForTheCursor = 10;
    for (int frame = 0; frame < kFramesForTheCursor; ++frame)
    {
        const POINT now = CInputState::GetInstance().GetCursorPosition();
        if (now.x == x && now.y == y)
            break;
        Step();
    }
    for (int click = 0; click < clicks; ++click)
    {
        for (const DWORD flag : {down, up})
        {
            SendButton(flag);
            if (!betweenFrames)
                Step();
        }
    }
    if (betweenFrames)
        Step();
}

POINT CScenario::PointOf(const CGUIObject& control, std::optional<POINT> offset)
{
    const CGUIObject* form = control.GetParentForm();
    const GUIPoint inForm = control.GetPositionInForm();
    return {(form ? form->GetX() : 0) + inForm.x + (offset ? offset->x : control.GetWidth() / 2),
            (form ? form->GetY() : 0) + inForm.y + (offset ? offset->y : control.GetHeight() / 2)};
}

void CScenario::Click(const CGUIObject& control, std::optional<POINT> offset)
{
    const POINT at = PointOf(control, offset);
    Click(at.x, at.y);
}

void CScenario::RightClick(const CGUIObject& control, std::optional<POINT> offset)
{
    const HWND window = m_app->GetWindow();
    const POINT point = PointOf(control, offset);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, at);
    Step();
    SendMessageA(window, WM_RBUTTONUP, 0, at);
    Step();
}

bool CScenario::ClickBoxButton(int button)
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    const CGUIButton* found = box ? box->GetButton(button) : nullptr;
    if (!found || !found->IsVisible())
        return false;
    Click(*found);
    return true;
}

void CScenario::Click(int x, int y)
{
    const HWND window = m_app->GetWindow();
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Step();
    SendMessageA(window, WM_LBUTTONUP, 0, at);
    Step();
}

void CScenario::Key(WPARAM key)
{
    const HWND window = m_app->GetWindow();
    SendMessageA(window, WM_KEYDOWN, key, 1);
    if (key == VK_RETURN)
        SendMessageA(window, WM_CHAR, '\r', 1);
    SendMessageA(window, WM_KEYUP, key, 0xC0000001);
    Step();
}

void CScenario::HoldKey(BYTE key)
{
    m_heldKeys[key] = true;
    SendMessageA(m_app->GetWindow(), WM_KEYDOWN, key, 1);
}

void CScenario::ReleaseKey(BYTE key)
{
    m_heldKeys[key] = false;
    SendMessageA(m_app->GetWindow(), WM_KEYUP, key, 0xC0000001);
}

void CScenario::TapKey(BYTE key)
{
    HoldKey(key);
    Step(2);
    ReleaseKey(key);
    Step(2);
}

bool CScenario::PressSystemKeyUntil(WORD key, const std::function<bool()>& condition)
{
    const auto send = [key](DWORD flag) {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        input.ki.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
    };
    send(0);
    const bool held = StepUntil(condition);
    send(KEYEVENTF_KEYUP);
    Step();
    return held;
}

bool CScenario::HoldSystemKeyThroughFrames(WORD key, int frames)
{
    const auto send = [key] {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        SendInput(1, &input, sizeof(input));
    };
    // One crossing that comes late is what lets a key go; a few presses outlast it.
    constexpr int kPresses = 3;
    for (int press = 0; press < kPresses; ++press)
    {
        send();
        if (!StepUntil([key] { return CInputState::GetInstance().IsKeyDown(static_cast<BYTE>(key)); }))
            return false;
        Step(frames);
        // The display's events come in as the frames look at their messages, and no frame runs between this and the
        // caller's next input: the key is still held as that input is sent.
        if (GetAsyncKeyState(key) < 0)
            return true;
    }
    return false;
}

void CScenario::TypeThroughSystem(std::string_view keys)
{
    for (const char c : keys)
    {
        const SHORT scan = VkKeyScanA(c);
        const WORD key = c == '\r' ? WORD{VK_RETURN} : static_cast<WORD>(LOBYTE(scan));
        for (const DWORD flag : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}})
        {
            INPUT input{.type = INPUT_KEYBOARD};
            input.ki.wVk = key;
            input.ki.dwFlags = flag;
            SendInput(1, &input, sizeof(input));
        }
    }
}

void CScenario::Type(CGUIEditBase& field, std::string_view text)
{
    // As the client's windows hand an edit the keyboard: the manager's focus alone leaves an edit that already holds
    // it, but was marked unfocused (the chat line until Return opens it), deaf to the characters.
    field.SetFocus();
    field.SetFocusState(true);
    const HWND window = m_app->GetWindow();
    for (const char c : text)
        SendMessageA(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    Step();
}

void CScenario::TypeKeys(std::string_view text)
{
    const HWND window = m_app->GetWindow();
    for (const char c : text)
    {
        const SHORT scan = VkKeyScanA(c);
        const WPARAM key = scan == -1 ? 0 : static_cast<WPARAM>(LOBYTE(scan));
        if (key)
            SendMessageA(window, WM_KEYDOWN, key, 1);
        SendMessageA(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        if (key)
            SendMessageA(window, WM_KEYUP, key, 0xC0000001);
    }
    Step();
}

void CScenario::Say(std::string_view words)
{
    CChatDlg* chat = GetChatDlg();
    ASSERT_NE(chat, nullptr) << "no chat line for \"" << words << "\"";
    Type(chat->GetInputEdit(), words);
    Key(VK_RETURN);
}

bool CScenario::WaitForRequest(Command command)
{
    size_t& seen = m_seenRequests[command];
    const bool arrived = StepUntil([&] { return m_server->Requests(command).size() > seen; });
    if (arrived)
        m_lastRequest = m_server->Requests(command).at(seen++);
    return arrived;
}

Image CScenario::Capture(std::string_view name)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return {};
    m_app->GetGraphics().ClearView();
    device->BeginScene();
    m_app->RenderScene();
    device->EndScene();
    Image frame = ReadBackBuffer();
    m_app->GetGraphics().Flip();
    SavePng(name, frame);
    return frame;
}

Image CScenario::StepCaptured(std::string_view name)
{
    if (m_quit || !m_app->PumpMessages(m_exitCode))
    {
        m_quit = true;
        return {};
    }
    if (m_clock)
        m_clock->Advance(m_options.frameMilliseconds);
    m_app->Update();
    ++m_frames;
    return Capture(name);
}

bool CScenario::OffersServerChoice()
{
    const auto lock = m_server->Lock();
    return m_server->State<standin::AuthState>().homeServer != AuthAccountReply::kDirectLoginGroup;
}

int CScenario::LauncherCloseCount() const
{
    return g_launcherCloses;
}

CGameData& CScenario::Game()
{
    return GetGameData();
}

CNetworkData& CScenario::Network()
{
    return GetNetworkData();
}

CLoginScene* CScenario::Login()
{
    return HasSceneMgr() ? dynamic_cast<CLoginScene*>(GetSceneMgr().FindScene(CScene::kLogin)) : nullptr;
}

CGUIEditBase& CScenario::LoginId() const
{
    return CLoginDlg::GetInstance()->Get<CGUIEditBase>(CLoginDlg::Control::Id);
}

CGUIEditBase& CScenario::LoginPassword() const
{
    return CLoginDlg::GetInstance()->Get<CGUIEditBase>(CLoginDlg::Control::Password);
}

void SendButton(DWORD flag)
{
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof(input));
}
} // namespace test
