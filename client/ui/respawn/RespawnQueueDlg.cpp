/*
 * Shows the player's place in a respawn queue and a bar for the wait. A server reply enters
 * through SetData, which fills the labels and derives the length of the wait from the two nation
 * counts. StartQueue sets the count running, and Update advances it in each frame in which the
 * window is visible. Leaving cancels the wait at the server, stops the count and raises a flag
 * that SetData heeds until the next StartQueue.
 */
#include "client/ui/respawn/RespawnQueueDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/ui/respawn/RespawnTexts.h"
#include "common/base/Format.h"
#include "common/base/GameTimers.h"

namespace
{
using Control = CRespawnQueueDlg::Control;

// Only the captions that this window alone uses; those it shares with the wait at a chosen point
// come from RespawnTexts.h.
enum class Text
{
    Length = 2158,
    Remaining = 2159,
};

/// A wait of 2500 ticks of the 500-a-second timer for each unit of the nations' ratio.
constexpr int32_t kTicksPerRatio = 2500;
// The bar is driven in percent, so its range has to match what GetPercentage returns.
constexpr uint32_t kBarMaximum = 100;

CRespawnQueueDlg* g_queueDlg = nullptr;

constexpr WindowLayout kLayout = {.size = {256, 170}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Box({74, 9}, {75, 19}),  Box({74, 34}, {75, 19}),   Box({74, 59}, {75, 19}),
    Box({74, 94}, {75, 19}), Box({74, 119}, {149, 19}),
};

const ControlLayout kControls[] = {
    Label({16, 28}, respawn::kPlaceText),
    Label({86, 28}, ControlLayout::kNoText, Control::Place),
    Label({16, 53}, Text::Length),
    Label({103, 53}, ControlLayout::kNoText, Control::FirstCount),
    Label({16, 78}, Text::Remaining),
    Label({103, 78}, ControlLayout::kNoText, Control::SecondCount),
    Label({16, 113}, respawn::kTimeText),
    Label({86, 113}, ControlLayout::kNoText, Control::Remaining),
    Label({16, 138}, respawn::kProgressText),
    ProgressBar(Control::Progress, {78, 138}, {110, 11}),
    Label({189, 138}, ControlLayout::kNoText, Control::Percentage),
    Button(Control::Leave, {178, 23}, 4, respawn::kBackText),
};
} // namespace

CRespawnQueueDlg* GetRespawnQueueDlg()
{
    return g_queueDlg;
}

CRespawnQueueDlg::CRespawnQueueDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Get<CGUILabel>(Control::Place).SetText("000 / 000");
    Get<CGUILabel>(Control::FirstCount).SetText("000");
    Get<CGUILabel>(Control::SecondCount).SetText("000");
    Get<CGUILabel>(Control::Remaining).SetText("00:00:00");
    Get<CGUIProgressBar>(Control::Progress).SetMax(kBarMaximum);
    Get<CGUIProgressBar>(Control::Progress).SetPos(0);
    g_queueDlg = this;
    Show(false);
}

CRespawnQueueDlg::~CRespawnQueueDlg()
{
    // A newer window may have registered itself before this one is destroyed, and its pointer must
    // survive.
    if (g_queueDlg == this)
        g_queueDlg = nullptr;
}

void CRespawnQueueDlg::SetData(const CharRespawnQueueReply& reply)
{
    // The reply's block goes back to its pool: the window keeps a copy of the values.
    m_values = {reply.place, reply.length, reply.remaining, reply.nationCounts[0], reply.nationCounts[1]};
    Get<CGUILabel>(Control::Place).SetText(Format("%d / %d", m_values[0], m_values[1]));
    Get<CGUILabel>(Control::Remaining).SetText(Format("%d", m_values[2]));
    Get<CGUILabel>(Control::FirstCount).SetText(Format("%d", m_values[3]));
    Get<CGUILabel>(Control::SecondCount).SetText(Format("%d", m_values[4]));
    // A reply that arrives after OnLeave must not mark the player as queued again.
    if (m_left == 0)
        GetSocialRequestState().respawnQueue = 1;
    // Both counts serve as divisors below, so a 0 becomes 1. The labels were filled before this
    // and still show the 0.
    for (size_t i = 3; i < 5; ++i)
        if (m_values[i] == 0)
            m_values[i] = 1;
    if (const CGameData* game = FindGameData())
    {
        // The own nation's count is divided by the other's in whole numbers, before the
        // multiplication: 7 against 3 gives 2, so 5000 ticks or 10 seconds. A race other than 0
        // and 1 leaves the former total in place.
        if (game->own.race == 0)
            m_progress.total = static_cast<float>(m_values[3] / m_values[4] * kTicksPerRatio);
        else if (game->own.race == 1)
            m_progress.total = static_cast<float>(m_values[4] / m_values[3] * kTicksPerRatio);
    }
    if (m_values[2] == 0)
        m_progress.Stop();
}

void CRespawnQueueDlg::StartQueue()
{
    // The count goes on from where it stands, which is -1 in a new window and 0 after a stop. The
    // total comes from SetData.
    m_left = 0;
    m_progress.running = 1;
}

int CRespawnQueueDlg::GetPercentage() const
{
    // Elapsed and total are both in ticks here, so nothing is converted: 1250 of 5000 gives 25.
    return respawn::ProgressPercentage(static_cast<float>(m_progress.elapsed), m_progress.total);
}

void CRespawnQueueDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // The bar and its label are redrawn only in a frame in which the count moved. A hidden window
    // returns above, so its wait stands still.
    if (m_progress.Advance(GetTimerTicks(GameTimer::Game)))
        respawn::ShowPercentage(Get<CGUIProgressBar>(Control::Progress), Get<CGUILabel>(Control::Percentage),
                                GetPercentage());
}

void CRespawnQueueDlg::OnLeave()
{
    if (g_queueDlg == nullptr)
        return;
    SendCharRespawnWaitCancel(GameLink(), GetNetworkData().ownCharacterId);
    GetSocialRequestState().respawnQueue = 0;
    m_left = 1;
    m_progress.Stop();
}

void CRespawnQueueDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click && event.Is(Control::Leave))
        OnLeave();
}
