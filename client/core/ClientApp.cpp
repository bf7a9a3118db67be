#include "client/core/ClientApp.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/character/CharacterModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/DirectInput.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/link/AuthLink.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/choice/ChoiceScene.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/scene/splash/SplashScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/Clock.h"
#include "common/base/File.h"
#include "common/base/GameTimers.h"
#include "common/base/Random.h"
#include "common/platform/AdapterTable.h"
#include "common/platform/LauncherWindow.h"
#include "common/platform/Registry.h"
#include "common/platform/SystemBox.h"
#include "common/platform/SystemInfo.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace
{

constexpr char kWindowTitle[] = "Ember Vow";
constexpr char kErrorCaption[] = "Program Error";
constexpr UINT kWindowedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT kFullScreenStyle = WS_POPUP | WS_VISIBLE;

enum class Text
{
    SkillTableMissing = 22,
    DisplayRecords = 904,
    MachineLowered = 3801,
};

CClientApp* g_app = nullptr;
uint32_t g_startTime = 0;

/// The window's outer size for a client area of that size. The frame's thickness and the caption's height belong to
/// the system's metrics, which differ between systems and themes; a client area of any other size than the back
/// buffer would stretch every frame that is presented into it.
SIZE WindowSizeFor(DWORD style, int width, int height)
{
    RECT frame{0, 0, width, height};
    if (!AdjustWindowRectEx(&frame, style, FALSE, 0))
        return {width, height};
    return {frame.right - frame.left, frame.bottom - frame.top};
}

struct WindowPlacement
{
    DWORD style = 0;
    POINT corner{};
    SIZE size{};
};

/// A windowed client gets its caption and frame where they fit on the desktop's work area, with the frame at its
/// corner. A client area as large as the desktop leaves no room for them: its frame would reach past the screen's
/// edges and take the interface's edges with it, so such a window has no frame and covers the screen from its corner,
/// as a full-screen one does without the change of mode.
WindowPlacement PlaceWindow(bool windowed, int width, int height)
{
    if (!windowed)
        return {kFullScreenStyle, {0, 0}, {width, height}};
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const SIZE framed = WindowSizeFor(kWindowedStyle, width, height);
    if (framed.cx <= work.right - work.left && framed.cy <= work.bottom - work.top)
        return {kWindowedStyle, {work.left, work.top}, framed};
    return {kFullScreenStyle, {0, 0}, {width, height}};
}

void ShowError(std::string_view text)
{
    ShowSystemBox(text, kErrorCaption, MB_OK);
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char drive[_MAX_DRIVE] = {};
    char folder[_MAX_DIR] = {};
    _splitpath_s(path, drive, sizeof drive, folder, sizeof folder, nullptr, 0, nullptr, 0);
    return std::string(drive) + folder;
}

/// A path formed in the 260-byte buffers of the start-up files is cut there.
std::string CutPath(std::string path)
{
    if (path.size() >= MAX_PATH)
        path.resize(MAX_PATH - 1);
    return path;
}

const char* FolderValueName(ServerType type)
{
    switch (type)
    {
    case ServerType::Test:
        return "TestFolder";
    case ServerType::Normal:
        return "Folder";
    case ServerType::BattleGround:
        return "BGFolder";
    }
    return nullptr;
}

} // namespace

CClientApp& GetClientApp()
{
    return *g_app;
}

CClientApp* FindClientApp()
{
    return g_app;
}

HWND GetMainWindow()
{
    return g_app ? g_app->GetWindow() : nullptr;
}

uint32_t GetStartTime()
{
    return g_startTime;
}

const char* LanguageFolderCode(int32_t language)
{
    static constexpr const char* kCodes[] = {"ENG", "CHS", "JPN", "KOR", "PRT", "SPN", "POL"};
    return language >= 0 && language < 7 ? kCodes[language] : kCodes[0];
}

bool IsJapaneseDisplay()
{
    const CClientApp* app = FindClientApp();
    return app && app->GetDisplay().language == DisplaySettings::kJapanese;
}

HWND FindLauncherWindow(bool* isLoginWindow)
{
    HWND login = FindWindowA(nullptr, kLauncherWindowTitle);
    if (isLoginWindow)
        *isLoginWindow = login != nullptr;
    return login ? login : FindWindowA(nullptr, "launcher");
}

CClientApp::CClientApp(StartOptions options)
    : m_options(std::move(options)), m_characterControl(std::make_unique<CCharacterControl>())
{
    if (!g_app)
        g_app = this;
    SetCharacterControl(m_characterControl.get());
}

CClientApp::~CClientApp()
{
    Cleanup();
    // The window goes without the window procedure, which would post a quit for a loop that has ended.
    if (g_app == this)
        g_app = nullptr;
    // A posted WM_DESTROY ends the loop but leaves the window; a real one has destroyed it.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    if (m_classRegistered)
        UnregisterClassA(kWindowTitle, m_instance);
    SetCharacterControl(nullptr);
    m_characterControl.reset();
}

int CClientApp::Run(HINSTANCE instance)
{
    const StartFailure failure = Start(instance);
    if (failure != StartFailure::None)
        return static_cast<int>(failure);
    int exitCode = 0;
    for (;;)
    {
        if (!PumpMessages(exitCode))
            return exitCode;
        Frame();
    }
}

StartFailure CClientApp::Start(HINSTANCE instance)
{
    SeedRandom(static_cast<uint32_t>(UnixTime()));
    bool fromLoginWindow = false;
    HWND launcher = FindLauncherWindow(&fromLoginWindow);
    if (!launcher)
    {
        ShowError("Please execute login.exe");
        return StartFailure::NoLauncher;
    }
    ParseCommandLine(fromLoginWindow ? launcher : nullptr);
    LoadDisplaySettings();
    StartFailure failure = StartFailure::None;
    if (!LoadLanguage())
        failure = m_networkData ? StartFailure::CoreObjects : StartFailure::LanguageScript;
    else if (!Init(instance, m_display.width, m_display.height))
        failure = m_startFailure;
    else if (CreateScenes() < 0)
        failure = StartFailure::Scenes;
    if (failure != StartFailure::None)
        Cleanup();
    return failure;
}

bool CClientApp::PumpMessages(int& exitCode)
{
    // Each waiting message is taken as it is seen. A message that was only looked at can be gone by the time a
    // GetMessage asks for it (a message sent from another thread is handled in between, hardware input is merged),
    // and GetMessage would then wait, frameless, for whatever input came next.
    //
    // On a slow machine a click and the keys typed after it come before the same frame, but the window that the click
    // opens, with the field that should take those keys, opens only in the frame that reads the click's release: until
    // then the keys would go to the field that had them before. So a key that follows a click waits until the frames
    // have read it, for two frames at most, which a tap takes.
    constexpr int kMostKeyWaits = 2;
    const CInputState& input = CInputState::GetInstance();
    MSG message;
    bool keysWait = false;
    for (;;)
    {
        if (m_keyWaits < kMostKeyWaits && input.HasUnreadClick() &&
            PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message >= WM_KEYFIRST &&
            message.message <= WM_KEYLAST)
        {
            keysWait = true;
            break;
        }
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            break;
        if (message.message == WM_QUIT)
        {
            exitCode = static_cast<int>(message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The count starts again only once no click is left unread, so that one that stays so does not hold every key.
    if (keysWait)
        ++m_keyWaits;
    else if (!input.HasUnreadClick())
        m_keyWaits = 0;
    return true;
}

void CClientApp::Frame()
{
    SleepFor(1);
    Update();
    Render();
}

void CClientApp::ParseCommandLine(HWND loginWindow)
{
    const std::string line = m_options.commandLine.empty() ? GetCommandLineA() : m_options.commandLine;
    m_launch = ParseLaunchArguments(line, loginWindow != nullptr);
    if (loginWindow)
        SendMessageA(loginWindow, kClientStartedMessage, 0, 0);
}

bool CClientApp::LoadLanguage()
{
    const std::string folder = m_options.programFolder.empty() ? ProgramFolder() : m_options.programFolder;
    if (m_display.language < 0 || m_display.language > 6)
        m_display.language = 0;
    const std::string script = CutPath(folder + "Language\\" + LanguageFolderCode(m_display.language) + "\\Script.mcf");
    const std::string keyNames = CutPath(folder + "KEYMSG.txt");
    // The script runner ends the process on a missing file, so that case is told apart first.
    if (!FileExists(script) || !LoadTextTable(script, keyNames))
    {
        ShowError("Can't load Language Script.");
        return false;
    }
    // Every installation runs as service type 1 on a normal server, whatever the script announces.
    ServerProfile& profile = GetServerProfile();
    profile.serviceType = 1;
    profile.serverType = ServerType::Normal;
    m_gameData = std::make_unique<CGameData>();
    SetGameData(m_gameData.get());
    // A control's own click callback plays the interface click.
    TheGUIHooks().playClickSound = [] {
        if (CGameData* game = FindGameData())
            game->PlayClickSound();
    };
    m_networkData = std::make_unique<CNetworkData>(profile.serviceType, profile.serverType, "");
    SetNetworkData(m_networkData.get());
    m_socialState = std::make_unique<CSocialRequestState>();
    SetSocialRequestState(m_socialState.get());
    CCastleMgr::GetInstance();
    CCampMgr::GetInstance();
    m_skillTooltips = std::make_unique<CSkillTooltipScript>();
    m_warTablesMade = true;
    m_networkData->zone.channel = 0;
    return true;
}

bool CClientApp::Init(HINSTANCE instance, int width, int height)
{
    const auto fail = [this](StartFailure failure) {
        m_startFailure = failure;
        return false;
    };
    if (!m_display.IsWindowed())
        SetDisplayMode();
    // The processor's measurement is a pause and DirectDraw is slow to start, so both run beside the steps that do
    // not depend on the render options, from the window to the adapters. Their result is applied before the device is
    // made; a start-up that fails before then shows nothing of it. DirectDraw ends before Direct3D opens: the system
    // starts only one of them at a time, and the two side by side were seen to end together, 150 to 300 ms later than
    // one after the other.
    auto machine = std::make_unique<CSystemInfo>();
    machine->DetectMemory();
    std::jthread processorDetection([&detector = *machine] { detector.DetectProcessor(); });
    bool directXFound = false;
    std::jthread directXDetection(
        [&detector = *machine, &directXFound] { directXFound = detector.ReadDirectDrawCaps(); });
    m_instance = instance;
    m_display.width = width;
    m_display.height = height;

    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(instance, MAKEINTRESOURCEA(104));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowTitle;
    if (!RegisterClassA(&windowClass))
        return fail(StartFailure::WindowClass);
    m_classRegistered = true;
    const WindowPlacement placement = PlaceWindow(m_display.IsWindowed(), width, height);
    m_window = CreateWindowExA(0, kWindowTitle, kWindowTitle, placement.style, placement.corner.x, placement.corner.y,
                               placement.size.cx, placement.size.cy, nullptr, nullptr, instance, nullptr);
    if (!m_window)
        return fail(StartFailure::WindowClass);

    {
        const CRegistryKey key = OpenClientKey(CRegistryKey::Access::Read);
        if (!key)
        {
            ShowError("Please re-install the game.");
            return fail(StartFailure::DataFolder);
        }
        const char* valueName = FolderValueName(m_networkData->GetServerType());
        if (valueName)
        {
            const std::optional<std::string> folder = key.ReadString(valueName, 256);
            if (!folder)
            {
                ShowError("Please re-install the game.");
                return fail(StartFailure::DataFolder);
            }
            m_dataFolder = *folder;
        }
        if (!m_initValue.Read(key) || !ReadRenderOption(key))
        {
            ShowError(TableText(Text::DisplayRecords));
            return fail(StartFailure::DisplayRecords);
        }
        m_renderOption = GetRenderOption();
        m_useJoystick = static_cast<int32_t>(key.ReadDword("UseJoyStick").value_or(0));
    }
    // The sheets and the effect scripts do not depend on the render options, and reading them needs neither the device
    // nor the window.
    const DataPaths folders = MakeDataPaths(m_dataFolder, true);
    m_interfaceSheets = std::async(std::launch::async, ReadInterfaceSheets, folders.NeoInterfacePath);
    m_effectScripts = std::async(std::launch::async, ReadListedEsfFiles, folders.EsfPath);

    g_startTime = TickCount();
    m_clientVersion = LoadClientVersion(m_dataFolder);
    if (m_gameData->cursor.resources == 0)
        ShowSystemCursor(false);
    m_gameData->LoadTips(m_dataFolder);
    m_gameData->LoadOptions(JoinPath(m_dataFolder, "ClientOption.dat"));
    CClientSocket::CreateInstance();
    // Looking for game controllers takes the system a while and needs only the window, so it runs beside the opening of
    // Direct3D; nothing reads the controllers before the first frame. Without one the client goes on with keyboard and
    // mouse.
    std::jthread controllerSearch([window = m_window] { GetDirectInputDevices().Create(window, false, false, true); });
    directXDetection.join();
    ProbeDeviceCaps(m_graphics.OpenDirect3D());
    processorDetection.join();
    controllerSearch.join();
    // The player is told on this thread, where every box of start-up comes from.
    if (!directXFound)
        CSystemInfo::ShowDirectXMissing();
    AdaptRenderOptionToMachine(*machine, TableText(Text::MachineLowered));
    machine.reset();
    m_renderOption = GetRenderOption();
    m_graphics.SelectDisplay(m_initValue);
    SetDataPaths(m_dataFolder);
    try
    {
        // Full screen too is a window, over the display mode set above: a device that is never reset must not be
        // exclusive, or it would be lost for good when another program comes to the front.
        m_graphics.Create(m_window, true, true, width, height);
    }
    catch (const std::exception&)
    {
        return fail(StartFailure::Device);
    }
    m_graphicsCreated = true;
    CInputState::GetInstance().SetMainWindow(m_window);
    CNativeEdit& edit = CNativeEdit::GetInstance();
    edit.Create(m_window, BaseGraphicsLayer::GetDevice());
    CInputState::GetInstance().SetTextInputWindow(edit.GetWindow());
    edit.ClearText();
    CMessageBoxMgr::GetInstance().LoadSkin();
    m_device = BaseGraphicsLayer::GetDevice();
    ReadLoginName();

    CSoundInitDesc sound;
    sound.window = m_window;
    CSoundMgr::GetInstance().Init(sound);
    m_soundStarted = true;

    m_networkData->InstallGameCallbacks();
    m_gameData->InstallCharacterCallbacks();
    m_characterControl->useCursor = false;
    m_gameData->display.stateDisplay = 0;
    RegisterGameTimers();
    m_characterControl->Init();
    LoadGameTables();
    m_gameData->status.character.profile.name.clear();
    return true;
}

void CClientApp::CreateSceneLayer()
{
    if (!m_gameData || m_gameData->GetSceneLayer() || !m_graphicsCreated)
        return;
    // The zone's loading moves the texture folder: whoever loads the first world finds it where they left it.
    const std::string textureFolder = GetTextureFolder();
    auto layer = std::make_unique<CSceneLayer>();
    layer->Create(m_dataFolder, m_effectScripts.valid() ? m_effectScripts.get() : EsfFiles{});
    layer->SeasonalSwitch = m_renderOption.screenTransitions != 0;
    m_gameData->SetSceneLayer(std::move(layer));
    m_gameData->LoadMarkEffects();
    SetTextureFolder(textureFolder);
}

void CClientApp::ReadLoginName()
{
    const CRegistryKey key = OpenClientKey(CRegistryKey::Access::Read);
    if (!key)
        return;
    const std::optional<std::string> name = key.ReadString("UserID", CNetworkData::kAccountNameLimit + 1);
    m_gameData->account.rememberAccount = name && !name->empty() ? 1 : 0;
    m_networkData->account.accountName = name.value_or("");
    m_networkData->ClearPassword();
}

HRESULT CClientApp::CreateScenes()
{
    CFontManager::Create();
    if (!CFontManager::GetInstance())
        return E_FAIL;
    // Without a device the library can still measure, and the GUI starts all the same.
    CFontManager::GetInstance()->InitDevice();
    m_guiStarted = true;
    if (FAILED(GUIStart(m_window, m_display.width, m_display.height, m_interfaceSheets.get())))
        return E_FAIL;
    m_sceneMgr = std::make_unique<CSceneMgr>();
    SetSceneMgr(m_sceneMgr.get());
    m_sceneMgr->AddScene(std::make_unique<CSplashScene>());
    m_sceneMgr->SetScene(CScene::kSplash);
    if (m_sceneMgr->CallCreate() < 0)
        return E_FAIL;
    // The login scene connects to the authentication server as it is made.
    m_sceneMgr->AddScene(std::make_unique<CLoginScene>(LoginSetup{
        .connect = [] { ConnectAuthLink(); },
        .clientVersion = static_cast<uint32_t>(m_clientVersion),
    }));
    // The nation choice builds its dialog as an account without characters first enters it: the login needs none of
    // its windows, and every texture made before the login waits for the device.
    m_sceneMgr->AddScene(std::make_unique<CChoiceScene>());
    m_sceneMgr->AddScene(std::make_unique<CCharSelectScene>());
    m_loadingScreen = std::make_unique<CLoadingScreen>();
    m_sceneMgr->AddScene(std::make_unique<CGameScene>());
    return S_OK;
}

LRESULT CALLBACK CClientApp::MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_app)
        return g_app->WndProc(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CClientApp::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CInputState::GetInstance().OnInputMessage(message, wParam, lParam);
    if (IsReturnForBox(message, wParam, lParam))
        return 0;
    if (CGUIManager* gui = CGUIManager::GetInstance())
    {
        CurrentTooltip() = nullptr;
        if (gui->HandleMessage(window, message, wParam, lParam))
        {
            CInputState::GetInstance().OnTakenMessage(message, wParam);
            return 0;
        }
    }
    const bool inWorld = m_sceneMgr && m_sceneMgr->GetCurrentIndex() == CScene::kGame;
    switch (message)
    {
    case WM_DESTROY:
        PostQuitMessage(0);
        Cleanup();
        break;
    case WM_CLOSE:
        if (inWorld && m_gameData)
        {
            m_gameData->StartQuitCountdown(kQuitCountdown);
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        // The system keeps a window within the desktop and its frame; a client area larger than the desktop needs a
        // window that reaches past it.
        if (m_display.IsWindowed())
        {
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
            const SIZE needed = WindowSizeFor(style, m_display.width, m_display.height);
            limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, needed.cx);
            limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, needed.cy);
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            break;
        if (m_gameData && m_gameData->cursor.resources != 0)
            SetCursorForState(WorkOutCursorState());
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_MENU)
            return 1;
        if (wParam == VK_RETURN)
        {
            // A shown window that types text of its own takes the key's focus before the chat line.
            if (CGameScene* scene = GetGameScene(); scene && scene->FocusWindowInput(true))
                return 0;
            if (inWorld)
                if (CChatDlg* chat = GetChatDlg())
                    chat->ToggleInput();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == VK_RETURN)
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU)
            return 1;
        break;
    case WM_TIMER:
        if (wParam == kSkillTableTimer)
        {
            KillTimer(window, kSkillTableTimer);
            CMessageBox::Create().Show(TableText(Text::SkillTableMissing), MessageBoxStyle::kCloseOk);
            SetTimer(window, kExitTimer, kExitDelay, nullptr);
            return 0;
        }
        if (wParam == kExitTimer)
        {
            KillTimer(window, kExitTimer);
            PostMessageA(window, WM_DESTROY, 0, 0);
            if (m_gameData)
                m_gameData->phase = GamePhase::Leaving;
            return 0;
        }
        break;
    default:
        if (message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL)
            CInputState::GetInstance().OnMouseMessage(message, wParam, lParam);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool CClientApp::IsReturnForBox(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN)
        return false;
    // Bit 30 of a key-down message: the key was down before it, so the message is a repeat.
    constexpr LPARAM kWasDown = LPARAM{1} << 30;
    switch (message)
    {
    case WM_KEYDOWN:
        // A box shown while the key is held does not take that press, but its repeats would still reach the chat line
        // behind it. A press that a box has taken already was read by a frame before its message came.
        m_returnForBox = ((lParam & kWasDown) != 0 && m_returnForBox) ||
                         CMessageBoxMgr::GetInstance().AnswersReturn() ||
                         CInputState::GetInstance().IsKeyForgotten(VK_RETURN);
        return m_returnForBox;
    case WM_CHAR:
        return m_returnForBox;
    case WM_KEYUP:
        m_returnForBox = false;
        return false;
    default:
        return false;
    }
}

void CClientApp::Cleanup()
{
    if (CClientSocket::GetInstance())
        CClientSocket::DestroyInstance();
    if (m_gameData)
        GetCreatureMgr().RemoveAll();
    if (m_displayChanged)
    {
        m_displayChanged = false;
        if (ChangeDisplaySettingsA(&m_savedMode, 0) != DISP_CHANGE_SUCCESSFUL)
            ShowSystemBox(TableText(1301), TableText(21));
    }
    if (m_guiStarted || CMessageBoxMgr::GetInstance().GetCount() != 0)
        CMessageBoxMgr::GetInstance().RemoveAll(false);
    m_loadingScreen.reset();
    if (m_sceneMgr)
    {
        SetSceneMgr(nullptr);
        m_sceneMgr.reset();
    }
    if (m_networkData)
    {
        SetNetworkData(nullptr);
        m_networkData.reset();
    }
    if (m_socialState)
    {
        SetSocialRequestState(nullptr);
        m_socialState.reset();
    }
    if (m_gameData)
    {
        SetGameData(nullptr);
        m_gameData.reset();
    }
    if (m_warTablesMade)
    {
        CCastleMgr::DestroyInstance();
        CCampMgr::DestroyInstance();
        m_warTablesMade = false;
    }
    if (m_skillTooltips)
    {
        m_skillTooltips->Close();
        m_skillTooltips.reset();
    }
    if (m_guiStarted)
    {
        CMessageBoxMgr::GetInstance().Shutdown();
        GUIStop();
        // The notices and their view belong to the program, not to this object; what they drew goes before the
        // fonts do.
        CNoticeMgr::GetInstance().Clear();
        GetNoticeView().Clear();
        CFontManager::Cleanup();
        CFontManager::Destroy();
        m_guiStarted = false;
    }
    if (m_soundStarted)
    {
        CSoundMgr::DestroyInstance();
        m_soundStarted = false;
    }
    if (m_graphicsCreated)
    {
        CY3DCharacterModel::ReleaseAll();
        // The game's guild table, the item icons and the plain-text font outlive this object; their textures must
        // not outlive the device, nor keep it open.
        GetGuildTable().Clear();
        CItemIconCache::GetInstance().Clear();
        CNativeEdit::GetInstance().Destroy();
    }
    m_device = nullptr;
    // A start-up that failed before they were taken waits here for the files' reading to end.
    if (m_interfaceSheets.valid())
        m_interfaceSheets = {};
    if (m_effectScripts.valid())
        m_effectScripts = {};
    UnloadTextTable();
}

void CClientApp::SetDisplayMode()
{
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    m_savedMode = {};
    m_savedMode.dmSize = sizeof m_savedMode;
    m_savedMode.dmPelsWidth = static_cast<DWORD>(GetDeviceCaps(screen, HORZRES));
    m_savedMode.dmPelsHeight = static_cast<DWORD>(GetDeviceCaps(screen, VERTRES));
    m_savedMode.dmBitsPerPel = static_cast<DWORD>(GetDeviceCaps(screen, BITSPIXEL));
    m_savedMode.dmDisplayFrequency = static_cast<DWORD>(GetDeviceCaps(screen, VREFRESH));
    m_savedMode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    DeleteDC(screen);
    DEVMODEA wanted = m_savedMode;
    wanted.dmPelsWidth = static_cast<DWORD>(m_display.width);
    wanted.dmPelsHeight = static_cast<DWORD>(m_display.height);
    wanted.dmBitsPerPel = static_cast<DWORD>(m_display.depth);
    wanted.dmDisplayFrequency = static_cast<DWORD>(m_display.refresh);
    ChangeDisplaySettingsA(&wanted, 0);
    m_displayChanged = true;
}

void CClientApp::ShowSystemCursor(bool visible)
{
    CInputState::GetInstance().ShowSystemCursor(visible);
}
