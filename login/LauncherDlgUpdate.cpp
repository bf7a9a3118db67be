/*
 * Takes the launcher from the login server's reply to a client that may be started. Timer ticks
 * drive it: PumpLoginServer serves the socket and its two deadlines, and WatchPatch starts and
 * polls patch runs. A received list ends the connection and either allows the start or asks for a
 * patch, which waits until the notice page has been shown. A patch run shuts the start again, and
 * just a successful one that left the launcher itself in place reopens it.
 */
#include "login/LauncherDlg.h"

#include "common/base/Clock.h"
#include "common/platform/Module.h"
#include "common/platform/SystemBox.h"
#include "login/patch/LocalVersion.h"

#include <utility>

namespace
{
constexpr size_t kPumpBudget = 30;
constexpr uint32_t kRetryDelayMs = 5000;
/// A server that has taken the connection but has not answered a valid list by then is taken for a broken one.
constexpr uint32_t kReplyTimeLimitMs = 10000;
constexpr float kComplete = 100;
} // namespace

void CLauncherDlg::ConnectLoginServer()
{
    m_socket->ConnectToLoginServer(m_loginServerOverride.empty() ? ResolveHostAddress(m_defaultLoginHost)
                                                                 : m_loginServerOverride);
}

void CLauncherDlg::PumpLoginServer()
{
    if (!m_socket)
        return;
    m_socket->Pump(kPumpBudget);
    // Checked after pumping, so a list handled in this very tick has already cleared m_connectedAt
    // and is not taken for a late one.
    if (m_connectedAt && TickCount() - *m_connectedAt > kReplyTimeLimitMs)
    {
        m_socket->Close();
        OnNoServerList();
    }
    if (m_retryWantedAt && TickCount() - *m_retryWantedAt > kRetryDelayMs)
    {
        // Cleared before connecting: a failure reported during the call may set a new time, which
        // clearing afterwards would wipe out.
        m_retryWantedAt.reset();
        ConnectLoginServer();
    }
}

void CLauncherDlg::OnConnected()
{
    m_connectedAt = TickCount();
    m_view.SetStatusText(GetLauncherMessage(Message::Connected));
    m_socket->SendVersion(ReadLocalVersion(m_installFolder));
}

void CLauncherDlg::OnConnectFailed()
{
    m_view.SetStatusText("Connect to Login Server Failed");
    OfferRetry();
}

void CLauncherDlg::OnBadServerList()
{
    // The connection stays open: the server may still send a valid list within the time limit.
    m_view.SetStatusText(GetLauncherMessage(Message::NoServerList));
}

void CLauncherDlg::OnLinkLost()
{
    if (!m_serverList)
        OnNoServerList();
}

void CLauncherDlg::OnNoServerList()
{
    // Must precede the question in OfferRetry. Timers can go on firing while a message box is
    // open, and a time still set here would expire again and stack up a second box.
    m_connectedAt.reset();
    m_view.SetStatusText(GetLauncherMessage(Message::NoServerList));
    OfferRetry();
}

void CLauncherDlg::OfferRetry()
{
    // The time is taken once the box is answered, so the five seconds count from the answer.
    // Cancel leaves m_retryWantedAt empty, and no further attempt follows.
    if (ShowMessage(Message::RetryConnection, MB_OKCANCEL) != IDCANCEL)
        m_retryWantedAt = TickCount();
}

void CLauncherDlg::OnServerList(ServerList list)
{
    m_connectedAt.reset();
    m_socket->Close();
    m_view.SetStatusText(GetLauncherMessage(Message::Connected));
    m_serverList = std::move(list);
    for (const ServerGroup& group : m_serverList->groups)
        m_view.ServerList().Add(group.name);

    // With local version 5 and patch version 7 a patch is wanted; with 7 and 7 the start is
    // allowed at once. An outdated install that gets an empty list has neither.
    if (ReadLocalVersion(m_installFolder) >= m_serverList->patchVersion)
        SetStartAllowed();
    else
        m_patchWanted = !m_serverList->groups.empty();
}

void CLauncherDlg::ShowNoticePage()
{
    m_view.ShowNoticePage(m_installFolder + "/Notice/default.html");
    m_noticeShown = true;
}

void CLauncherDlg::OnFileCheck()
{
    if (!m_serverList)
        return;
    if (m_patch || m_patchWanted)
        ShowMessage(Message::FileCheckBusy);
    else if (ShowMessage(Message::ConfirmFileCheck, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        RunPatch(true);
}

void CLauncherDlg::RunPatch(bool fileCheck)
{
    m_startAllowed = false;
    m_fileCheck = fileCheck;
    if (!fileCheck)
        ShowNoticePage();
    m_patch.emplace(
        PatchJob{.installFolder = m_installFolder,
                 .patchAddress = m_patchServerOverride.empty() ? m_serverList->patchAddress : m_patchServerOverride,
                 .localVersion = ReadLocalVersion(m_installFolder),
                 .fileCheck = fileCheck});
}

void CLauncherDlg::WatchPatch()
{
    // The order of the operands matters: until the notice page is up, the exchange is not
    // evaluated and the wish is kept. Afterwards it is consumed, so it starts one run.
    if (m_noticeShown && std::exchange(m_patchWanted, false))
        RunPatch(false);
    if (!m_patch)
        return;

    // Taken before the progress, so that for a run that has ended the progress read next is its
    // final one.
    const std::optional<PatchOutcome> outcome = m_patch->TakeOutcome();
    const PatchProgress progress = m_patch->Progress();
    m_view.SetProgress(progress.file, progress.overall);
    if (!progress.status.empty())
        m_view.SetStatusText(progress.status);
    if (outcome)
    {
        // The outcome is a local copy and outlives the worker. Dropping the worker first keeps
        // ticks that arrive during the boxes of OnPatchEnded from polling a finished run.
        m_patch.reset();
        OnPatchEnded(*outcome);
    }
}

void CLauncherDlg::OnPatchEnded(const PatchOutcome& outcome)
{
    for (const PatchOutcome::Complaint& complaint : outcome.complaints)
        ShowSystemBox(complaint.text, complaint.systemCaption ? kSystemCaption : ProgramName(), complaint.icon,
                      Handle());
    if (!outcome.succeeded)
    {
        if (!outcome.archiveUnreadable)
            ShowMessage(m_fileCheck ? Message::FileCheckFailed : Message::PatchFailed, MB_ICONERROR);
        return End(IDABORT);
    }
    if (outcome.launcherReplaced)
    {
        ShowMessage(Message::RestartToUpdate);
        return OnOK();
    }

    // Makes StartClient open the options program before it launches the client.
    m_runOptionsFirst = true;
    SetStartAllowed();
    // The status line would otherwise go on naming the last file that the run looked at.
    m_view.SetStatusText(GetLauncherMessage(Message::Connected));
    if (m_fileCheck)
        ShowMessage(Message::FileCheckDone);
}

void CLauncherDlg::SetStartAllowed()
{
    m_startAllowed = true;
    m_view.SetProgress(kComplete, kComplete);
}
