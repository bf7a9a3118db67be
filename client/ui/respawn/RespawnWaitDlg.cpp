/*
 * Shows the wait at a chosen respawn point and lets the player respawn there or go back. SetData
 * stores the point and the waiting time, Update counts tenths of a second while the window is
 * visible, and the respawn button sends the stored point to the server. If the window was opened
 * with the large map, hiding it also settles the map's points and gives the player control again.
 * That work sits in OnHide, so the button handler only has to leave a flag for it before hiding.
 */
#include "client/ui/respawn/RespawnWaitDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/respawn/RespawnArt.h"
#include "client/ui/respawn/RespawnTexts.h"
#include "common/base/Format.h"
#include "common/base/GameTimers.h"

namespace
{
using Control = CRespawnWaitDlg::Control;

enum class Text
{
    Title = 2566,
};

/// The 10-a-second timer counts the wait.
constexpr float kTicksPerSecond = 10;
constexpr uint32_t kBarMaximum = 100;

CRespawnWaitDlg* g_waitDlg = nullptr;

constexpr WindowLayout kLayout = {.size = {256, 170}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Line({2, 20}, {252, 1}, 0xFF946B42),
    Box({74, 32}, {75, 19}),
    Box({74, 57}, {75, 19}),
    Box({74, 82}, {149, 19}),
};

const ControlLayout kControls[] = {
    Label({12, 18}, Text::Title),
    Label({19, 51}, respawn::kPlaceText),
    Label({88, 51}, ControlLayout::kNoText, Control::Count),
    Label({19, 76}, respawn::kTimeText),
    Label({87, 76}, ControlLayout::kNoText, Control::Time),
    Label({19, 101}, respawn::kProgressText),
    ProgressBar(Control::Progress, {79, 101}, {110, 11}),
    Label({189, 101}, ControlLayout::kNoText, Control::Percentage),
    Button(Control::Close, {84, 134}, 4, respawn::kBackText),
    Button(Control::Respawn, {158, 134}, 4, kOkText),
};
} // namespace

CRespawnWaitDlg* GetRespawnWaitDlg()
{
    return g_waitDlg;
}

CRespawnWaitDlg::CRespawnWaitDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    auto& bar = Get<CGUIProgressBar>(Control::Progress);
    bar.SetBarSprite(m_sprites.Cut(RespawnArt::kSheet, RespawnArt::kWaitBar));
    bar.SetMax(kBarMaximum);
    g_waitDlg = this;
    Show(false);
}

CRespawnWaitDlg::~CRespawnWaitDlg()
{
    if (g_waitDlg == this)
        g_waitDlg = nullptr;
}

void CRespawnWaitDlg::SetData(uint32_t point, uint16_t count, uint8_t hours, uint8_t minutes, uint8_t seconds,
                              uint8_t running)
{
    Get<CGUILabel>(Control::Count).SetText(Format("%d", count));
    Get<CGUILabel>(Control::Time).SetText(Format("%d : %d : %d", hours, minutes, seconds));
    m_point = point;
    Get<CGUIProgressBar>(Control::Progress).SetMax(kBarMaximum);
    m_progress.running = running;
    // The total is kept in seconds: 0 hours, 1 minute and 30 seconds give 90.
    m_progress.total = static_cast<float>((hours * 60 + minutes) * 60 + seconds);
    // Any nonzero flag restarts the count, but Advance moves it only while the value is exactly 1.
    if (running != 0)
    {
        m_progress.elapsed = 0;
        m_progress.hold = 0;
    }
}

void CRespawnWaitDlg::ResetProgress(uint8_t running)
{
    // Undoes the disabling that a press on the respawn button leaves behind; nothing else in this
    // class enables the two buttons again. The flag decides only about the buttons, and the count
    // itself is not touched.
    if (running == 0)
    {
        Get<CGUIObject>(Control::Close).Enable(true);
        Get<CGUIObject>(Control::Respawn).Enable(true);
    }
    Get<CGUIProgressBar>(Control::Progress).SetPos(0);
    Get<CGUILabel>(Control::Percentage).SetText("0%");
}

int CRespawnWaitDlg::GetPercentage() const
{
    // Elapsed is in tenths of a second and the total in seconds, hence the factor: 450 ticks of a
    // 90 second wait are 450 of 900, so 50.
    return respawn::ProgressPercentage(static_cast<float>(m_progress.elapsed), m_progress.total * kTicksPerSecond);
}

void CRespawnWaitDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (m_progress.Advance(GetTimerTicks(GameTimer::Tenth)))
        respawn::ShowPercentage(Get<CGUIProgressBar>(Control::Progress), Get<CGUILabel>(Control::Percentage),
                                GetPercentage());
}

void CRespawnWaitDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    const CreatureId own = GetNetworkData().ownCharacterId;
    if (event.Is(Control::Close))
    {
        // Has to be set before the window hides, because OnHide reads it to choose between
        // releasing the map's points and clearing its markers.
        m_infoRequested = 1;
        Show(false);
        SendCharRespawnInfo(GameLink(), own);
    }
    else if (event.Is(Control::Respawn))
    {
        GetNetworkData().actionState = CNetworkData::kActionRespawn;
        // The place goes out as the point from the last SetData; the position is left at its
        // default.
        SendCharRespawn(GameLink(), own, RespawnKind::ChosenPoint, CVector3{}, m_point);
        // The window stays open after the request. With both buttons off, the player can neither
        // send it twice nor go back until ResetProgress is called with 0.
        Get<CGUIObject>(Control::Close).Enable(false);
        Get<CGUIObject>(Control::Respawn).Enable(false);
    }
}

void CRespawnWaitDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    // Without the map there is nothing to put back. The flag starts at 0, so the hiding in the
    // constructor ends here too.
    if (m_openedWithMap == 0)
        return;
    if (CGameScene* scene = GetGameScene())
        if (CLargeMapDlg* map = scene->GetLargeMapDlg())
        {
            if (m_infoRequested != 0)
                map->SetKeepPoints(0);
            else
                map->ClearMarkers();
        }
    // Outside the scene test, so the player regains control even when the scene or its map no
    // longer exists.
    if (CGameData* game = FindGameData())
        game->SetControllable(1);
    // Cleared so that hiding again does not repeat the work above.
    m_openedWithMap = 0;
}
