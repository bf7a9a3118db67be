#include "login/LauncherDlg.h"

#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/Installation.h"
#include "common/net/SocketAddress.h"
#include "common/platform/InitValue.h"
#include "common/platform/LauncherWindow.h"
#include "common/platform/Module.h"
#include "common/platform/Registry.h"
#include "common/platform/RenderOption.h"
#include "common/platform/SystemBox.h"
#include "login/audio/AudioMgr.h"
#include "login/audio/SoundError.h"
#include "login/ResourceIds.h"
#include "login/SplashDlg.h"

#include <shellapi.h>
#include <utility>

/// What the two web-page buttons open, and what the player is told when there is nothing to open.
struct WebPage
{
    std::string_view Installation::*address;
    const char* missing;
};

namespace
{
enum Timer : UINT_PTR
{
    NoticeTimer = 100101,
    AnimationTimer = 100102,
    NetworkTimer = 100104,
    SecondNetworkTimer = 100105,
};

constexpr std::pair<Timer, UINT> kTimerIntervals[] = {
    {NoticeTimer, 10}, {AnimationTimer, 75}, {NetworkTimer, 100}, {SecondNetworkTimer, 100}};
constexpr int kNoticeDelayStep = 3;
constexpr int kNoticeDelay = 100;
constexpr uint32_t kMusicLeadMs = 1050;

/// Null when the program could not be started. `commandLine` is all that it gets: no program name is put in front.
UniqueHandle StartProgram(const std::string& path, std::string commandLine = {})
{
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path.c_str(), commandLine.empty() ? nullptr : commandLine.data(), nullptr, nullptr, FALSE,
                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &started))
        return nullptr;
    CloseHandle(started.hThread);
    return UniqueHandle(started.hProcess);
}

/// Throws away the keys and clicks that reached the thread's windows until now. Reading the queue also takes in what
/// the display handed the program meanwhile.
void DropQueuedInput()
{
    constexpr std::pair<UINT, UINT> kInput[] = {
        {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};
    MSG message;
    for (const auto& [first, last] : kInput)
        while (PeekMessageA(&message, nullptr, first, last, PM_REMOVE))
        {
        }
}

/// Waits for the process to end. Meanwhile the thread's windows go on painting what the windows in front of them
/// uncover, and take nothing else: no input, no timer.
void WaitPainting(HANDLE process)
{
    while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_PAINT) == WAIT_OBJECT_0 + 1)
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT))
            DispatchMessageA(&message);
    }
}

constexpr WebPage kNewAccountPage{&Installation::newAccountUrl, "This game has no web page for opening an account."};
constexpr WebPage kPasswordPage{&Installation::changePasswordUrl, "This game has no web page for changing a password."};

/// ShellExecute reports success with a value above this.
constexpr INT_PTR kLastShellError = 32;
} // namespace

CLauncherDlg::CLauncherDlg(std::string defaultLoginHost, std::string commandLineTail)
    : CDialog(IDD_LAUNCHER), m_defaultLoginHost(std::move(defaultLoginHost)),
      m_commandLineTail(std::move(commandLineTail))
{
    m_socket.emplace(static_cast<CLoginListener&>(*this));
}

void CLauncherDlg::OnInitDialog()
{
    ReadRegistry();
    LoadLauncherMessages(m_installFolder);
    if (FindWindowA(MAKEINTATOM(GetClassWord(Handle(), GCW_ATOM)), kLauncherWindowTitle))
    {
        ShowMessage(Message::AlreadyRunning);
        return OnCancel();
    }

    SetIcon(IDI_PROGRAM);
    ResizeAndCenter(CLauncherView::kWindowSize);
    m_view.LayoutControls(Handle());
    m_view.SetStatusText(GetLauncherMessage(Message::Connecting));
    SetWindowTextA(Handle(), "Q.E.L Online");

    PlayBackgroundMusic();
    SleepFor(kMusicLeadMs);
    CSplashDlg(m_view.LoadSplash()).DoModal(Handle());

    for (const auto& [timer, interval] : kTimerIntervals)
        SetTimer(Handle(), timer, interval, nullptr);
    SetWindowTextA(Handle(), kLauncherWindowTitle);
    ConnectLoginServer();
}

void CLauncherDlg::ReadRegistry()
{
    const CRegistryKey key = OpenClientKey();
    if (!key)
        ShowSystemBox(GetLauncherMessage(Message::NotInstalled), kSystemCaption);
    m_installFolder = key.ReadString("Folder").value_or("");
    m_loginServerOverride = key.ReadString("Server").value_or("");
    m_patchServerOverride = key.ReadString("PatchServer").value_or("");
}

void CLauncherDlg::OnCommand(int control, int notification)
{
    // An owner-drawn button also reports the second half of a double click, which must not start a second client.
    if (control != IDC_SERVERS && notification != BN_CLICKED)
        return;

    switch (control)
    {
    case IDC_NEW_ACCOUNT:
        return OpenWebPage(kNewAccountPage);
    case IDC_PASSWORD:
        return OpenWebPage(kPasswordPage);
    case IDC_SETUP:
        return OnSetup();
    case IDC_MUSIC:
        return SetMusic(!m_musicOn);
    case IDC_FILE_CHECK:
        return OnFileCheck();
    case IDC_END:
        return OnOK();
    case IDC_START:
        return OnStart();
    case IDC_SERVERS:
        if (notification == LBN_SELCHANGE)
            m_view.OnServerListSelChange();
        else if (notification == LBN_DBLCLK)
            OnStart();
    }
}

std::optional<LRESULT> CLauncherDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
        OnTimer(wParam);
    else if (message == kClientStartedMessage)
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
    else if (message == WM_DESTROY)
        OnDestroy();
    return m_view.OnMessage(message, wParam, lParam);
}

void CLauncherDlg::OnTimer(UINT_PTR timer)
{
    switch (timer)
    {
    case NoticeTimer:
        m_noticeDelay += kNoticeDelayStep;
        if (m_noticeDelay >= kNoticeDelay && KillTimer(Handle(), timer))
            ShowNoticePage();
        break;
    case AnimationTimer:
        m_view.Animate(m_patch.has_value());
        WatchPatch();
        break;
    case NetworkTimer:
    case SecondNetworkTimer:
        PumpLoginServer();
        break;
    }
}

void CLauncherDlg::OnDestroy()
{
    m_view.CloseNoticePage();
    m_music = nullptr;
    CAudioMgr::GetInstance().Shutdown();
    m_socket.reset();
    m_patch.reset();
}

void CLauncherDlg::PlayBackgroundMusic()
try
{
    CAudioMgr& audio = CAudioMgr::GetInstance();
    audio.Init(Handle(), DSSCL_PRIORITY);
    CAudioBuffer& music = audio.GetBuffer(m_installFolder + "/lc2.ogg", {.music = true, .flags = DSBCAPS_STICKYFOCUS});
    music.Play(true);
    m_music = &music;
    m_musicOn = true;
}
catch (const SoundError& error)
{
    ShowSystemBox(error.what(), "Error!!", MB_OK, Handle());
}

void CLauncherDlg::SetMusic(bool on)
try
{
    if (!m_music || std::exchange(m_musicOn, on) == on)
        return;
    if (on)
        m_music->Play(true);
    else
        m_music->StopAll();
}
catch (const SoundError& error)
{
    ShowSystemBox(error.what(), "Error!!", MB_OK, Handle());
}

void CLauncherDlg::OnStart()
{
    const std::optional<size_t> line = m_view.ServerList().Selection();
    if (!line)
        ShowMessage(Message::SelectServer);
    else if (m_startAllowed)
        StartClient(m_serverList->groups[*line]);
}

void CLauncherDlg::StartClient(const ServerGroup& group)
{
    ShowWindow(Handle(), SW_HIDE);
    const CRegistryKey key = OpenClientKey();
    if (!key)
    {
        ShowSystemBox(GetLauncherMessage(Message::NotInstalled), kSystemCaption);
        return OnCancel();
    }

    m_runOptionsFirst |= !CInitValue().Read(key) || !ReadRenderOption(key);
    if (m_runOptionsFirst)
        OnSetup();
    SetMusic(false);

    const std::string commandLine = Format("%s %d %s", DottedText(group.authServer), group.number, m_commandLineTail);
    if (!StartProgram(m_installFolder + "\\Client.exe", commandLine))
        ShowWindow(Handle(), SW_SHOW);
}

void CLauncherDlg::OpenWebPage(const WebPage& page) const
{
    const std::string address(kInstallation.*page.address);
    if (address.empty())
        return void(ShowSystemBox(page.missing, ProgramName(), MB_OK | MB_ICONINFORMATION, Handle()));

    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(Handle(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= kLastShellError)
        ShowSystemBox(Format("The web page %s could not be opened.", address), ProgramName(), MB_OK | MB_ICONERROR,
                      Handle());
}

void CLauncherDlg::OnSetup() const
{
    if (m_patch)
        return;
    // Shut while it waits, as a window behind a modal one is. What reached it meanwhile, a Return or a click on End
    // meant for the options or given to a launcher that could not answer, is dropped before it opens again: played
    // back, it would end the launcher.
    EnableWindow(Handle(), FALSE);
    const UniqueHandle process = StartProgram(m_installFolder + "\\optwerk.exe");
    if (process)
    {
        WaitPainting(process.get());
        DropQueuedInput();
    }
    EnableWindow(Handle(), TRUE);
    // The options' window, closing, gave the keyboard to another while this one was shut.
    if (process)
        SetForegroundWindow(Handle());
}

int CLauncherDlg::ShowMessage(Message message, UINT flags) const
{
    return ShowSystemBox(GetLauncherMessage(message), ProgramName(), flags, Handle());
}
