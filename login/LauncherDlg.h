#pragma once

#include "common/platform/dialog/Dialog.h"
#include "login/audio/AudioBuffer.h"
#include "login/format/LauncherMessages.h"
#include "login/LauncherView.h"
#include "login/link/LoginSocket.h"
#include "login/patch/PatchWorker.h"

struct WebPage;

/// The launcher: it gets the server groups from the login server, patches the install folder, and starts the options
/// program and the client.
class CLauncherDlg : public CDialog, private CLoginListener
{
public:
    /// The tail, which is what follows the program name on the command line, is passed on to the client.
    CLauncherDlg(std::string defaultLoginHost, std::string commandLineTail);

private:
    // LauncherDlg.cpp: start-up, events and the buttons
    void OnInitDialog() override;
    void OnCommand(int control, int notification) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR timer);
    void OnDestroy();
    void ReadRegistry();
    void PlayBackgroundMusic();
    void SetMusic(bool on);
    void OnStart();
    void StartClient(const ServerGroup& group);
    void OpenWebPage(const WebPage& page) const;
    void OnSetup() const;
    int ShowMessage(Message message, UINT flags = MB_OK) const;

    // LauncherDlgUpdate.cpp: the login server and the patch runs
    void ConnectLoginServer();
    void PumpLoginServer();
    void OnConnected() override;
    void OnConnectFailed() override;
    void OnServerList(ServerList list) override;
    void OnBadServerList() override;
    void OnLinkLost() override;
    void OnNoServerList();
    void OfferRetry();
    void ShowNoticePage();
    void OnFileCheck();
    void RunPatch(bool fileCheck);
    void WatchPatch();
    void OnPatchEnded(const PatchOutcome& outcome);
    void SetStartAllowed();

    /// What the system captions a box with when it is given no caption.
    static constexpr char kSystemCaption[] = "Error";

    CLauncherView m_view;
    CAudioBuffer* m_music = nullptr;
    bool m_musicOn = false;

    const std::string m_defaultLoginHost;
    const std::string m_commandLineTail;
    std::string m_installFolder;
    std::string m_loginServerOverride;
    std::string m_patchServerOverride;

    std::optional<LoginSocket> m_socket;
    std::optional<uint32_t> m_retryWantedAt;
    std::optional<uint32_t> m_connectedAt; ///< While a reply is awaited.
    std::optional<ServerList> m_serverList;

    int m_noticeDelay = 0;
    bool m_noticeShown = false;
    bool m_patchWanted = false; ///< A patch starts once the notice page is up.
    bool m_fileCheck = false;
    std::optional<CPatchWorker> m_patch;

    bool m_startAllowed = false;
    bool m_runOptionsFirst = false;
};
