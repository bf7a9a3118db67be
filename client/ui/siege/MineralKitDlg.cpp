/*
 * Runs the timed search of a mineral kit and uses the kit when the time is up. SetKitItem notes
 * the kit, OnShow starts the clock, and Render drives Step, which turns the elapsed time into
 * progress marks. The last mark leads to UseKit, which checks the kit again, sends its use and
 * closes the window. Cancelling just hides the window, so no kit is used.
 */
#include "client/ui/siege/MineralKitDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/siege/MineralVeinDlg.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "common/base/Clock.h"

#include <algorithm>
#include <string>

namespace
{
using Control = CMineralKitDlg::Control;

enum class Text
{
    Title = 3170,
    First = 3171,
    Second = 3172,
    Third = 3173,
};

const ControlLayout kControls[] = {
    Button(Control::Cancel, {88, 113}, 4, kCancelText),
    Label({28, 88}, ControlLayout::kNoText, Control::Progress),
    Label({9, 18}, Text::Title),
    Label({18, 40}, Text::First),
    Label({18, 56}, Text::Second),
    Label({18, 72}, Text::Third),
};

CMineralKitDlg* g_mineralKitDlg = nullptr;
} // namespace

CMineralKitDlg* GetMineralKitDlg()
{
    return g_mineralKitDlg;
}

CMineralKitDlg::CMineralKitDlg()
{
    SetUpFrame({.size = {256, 145}, .frameType = 5, .centred = true});
    BuildControls(kControls);
    g_mineralKitDlg = this;
    Show(false);
}

CMineralKitDlg::~CMineralKitDlg()
{
    if (g_mineralKitDlg == this)
        g_mineralKitDlg = nullptr;
}

// Item and position are both kept, because FindKit compares the one with what lies at the other.
// Null clears both.
void CMineralKitDlg::SetKitItem(CSlotItem* item)
{
    m_kit = CSlotRef(item);
    m_kitPos = item ? item->GetPos() : ItemPos{};
}

CSlotItem* CMineralKitDlg::FindKit() const
{
    CSlotItem* kit = m_kit.Get();
    const CGameData* game = FindGameData();
    // The kit must still exist and be the very item at the remembered position; one that was moved
    // during the search no longer counts.
    if (!kit || !game || game->status.FindInventoryItemByPos(m_kitPos) != kit)
        return nullptr;
    return kit;
}

void CMineralKitDlg::UseKit()
{
    CGameScene* scene = GetGameScene();
    // The scene's own vein window is used when there is a scene, otherwise the global one.
    CMineralVeinDlg* vein = scene ? scene->GetMineralVeinDlg() : GetMineralVeinDlg();
    const CSlotItem* kit = FindKit();
    if (vein && kit && kit->GetInfo().IsUsable())
    {
        // The status changes before the packet is sent; without a socket this step is skipped.
        if (CClientSocket* socket = CClientSocket::GetInstance())
            socket->SetStatus(ClientStatus::UseItem);
        const uint32_t own = OwnCharacterId();
        SendCharUseItem(GameLink(), own, own, kit->GetPos().word);
        vein->ShowVeinAtOwnPosition();
    }
    // Hides in every case, even when the kit is gone; otherwise Step would call this again in the
    // next frame.
    Show(false);
}

void CMineralKitDlg::Step()
{
    if (!IsVisible())
        return;
    // Whole steps since the start, capped at 20: 7,500 ms give 2 marks, 60,000 ms give 20. The cap
    // also makes the equality test below hold when a slow frame overshoots the end.
    const uint32_t marks = std::min<uint32_t>((TickCount() - m_startTime) / kStepTime, kSteps);
    Get<CGUILabel>(Control::Progress).SetText(std::string(marks, '>'));
    if (marks == kSteps)
        UseKit();
}

void CMineralKitDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGameData* game = FindGameData())
        game->SetWorldInputFlag(0);
    // Each showing starts a new search from zero, and the label is emptied so that no old marks
    // remain.
    m_startTime = TickCount();
    Get<CGUILabel>(Control::Progress).SetText("");
}

void CMineralKitDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    m_startTime = 0;
}

void CMineralKitDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    // The search advances from drawing, but its length comes from the clock, so the frame rate
    // does not change it.
    Step();
}

void CMineralKitDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    // The world gets no hover while the search runs.
    over = true;
    siegeui::HoldMouse(*this, handled, over);
}

void CMineralKitDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click && event.Is(Control::Cancel))
        Show(false);
}
