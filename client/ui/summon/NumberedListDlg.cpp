/*
 * Runs the summon's small bar of four order buttons and a hit point gauge. Clicks arrive in
 * OnControl and Shift with 1 to 4 in UpdateKeys, and both lead to the same four methods. Each of
 * these does nothing unless the game data holds a summon, whose id is -1 when there is none.
 * Update also copies the summon's hit points into the gauge.
 */
#include "client/ui/summon/NumberedListDlg.h"

#include "client/core/GameData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/widgets/GUIProgressBar.h"

#include <algorithm>

namespace
{
using Control = CNumberedListDlg::Control;
using Order = CNumberedListDlg::Order;

constexpr int kSheet = 63;
constexpr GUISize kSize = {151, 41};
constexpr SheetRect kBackground = {0, 97, 155, 138};
constexpr SheetRect kBarPicture = {185, 0, 218, 7};

CNumberedListDlg* g_summonDlg = nullptr;

constexpr SheetRect Picture(int button, int top)
{
    // Pictures are 25 pixels square and 27 apart: button 2 at top 138 is cut from (54, 138) to
    // (79, 163).
    return {27 * button, top, 27 * button + 25, top + 25};
}

constexpr ControlLayout OrderButton(Control id, int button, GUIPoint at)
{
    ControlLayout line = PictureButton(id, at, {25, 25});
    return line.Images(kSheet, Picture(button, 138), Picture(button, 188), Picture(button, 163), Picture(button, 138));
}

const ControlLayout kControls[] = {
    OrderButton(Control::TargetMode, 0, {2, 14}),        OrderButton(Control::FirstOrder, 1, {29, 14}),
    OrderButton(Control::ModeOrder, 2, {56, 14}),        OrderButton(Control::SecondOrder, 3, {83, 14}),
    ProgressBar(Control::HitPoints, {114, 27}, {33, 7}),
};

bool IsSummonPresent()
{
    // True also means that the game data exists, which is why callers go on to GetGameData without
    // a test of their own.
    const CGameData* game = FindGameData();
    return game && game->own.summonId != -1;
}

void Send(Order order)
{
    SendSkillEffectInfo(static_cast<uint32_t>(order), 0);
}
} // namespace

CNumberedListDlg* GetNumberedListDlg()
{
    return g_summonDlg;
}

CNumberedListDlg::CNumberedListDlg()
{
    InitCtrl();
    g_summonDlg = this;
    Show(false);
}

CNumberedListDlg::~CNumberedListDlg()
{
    if (g_summonDlg == this)
        g_summonDlg = nullptr;
}

void CNumberedListDlg::InitCtrl()
{
    SetSize(kSize.width, kSize.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kSize.width) / 2, (manager->GetScreenHeight() - kSize.height) / 2);
    SetFrameType(0);
    SetBackgroundSprite(m_sprites.Cut(kSheet, kBackground));
    BuildControls(kControls);
    auto& bar = Get<CGUIProgressBar>(Control::HitPoints);
    bar.SetBarSprite(m_sprites.Cut(kSheet, kBarPicture));
    // Shows a full gauge until Update finds a summon's record.
    bar.SetMax(10);
    bar.SetPos(10);
}

void CNumberedListDlg::ToggleTargetMode()
{
    if (!IsSummonPresent())
        return;
    // The target mode goes through its own request and not through Send, as the other three orders
    // do.
    SetSummonTargetMode(!GetGameData().own.summonMode);
}

void CNumberedListDlg::SendOrder1()
{
    if (IsSummonPresent())
        Send(Order::Stop);
}

void CNumberedListDlg::SendOrder2()
{
    if (IsSummonPresent())
        Send(Order::Dismiss);
}

void CNumberedListDlg::SendModeOrder()
{
    if (IsSummonPresent())
        Send(GetGameData().own.summonGuard ? Order::Follow : Order::Guard);
}

void CNumberedListDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click || g_summonDlg == nullptr)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::TargetMode:
        return ToggleTargetMode();
    case Control::FirstOrder:
        return SendOrder1();
    case Control::ModeOrder:
        return SendModeOrder();
    case Control::SecondOrder:
        return SendOrder2();
    default:
        return;
    }
}

void CNumberedListDlg::Update(bool& handled, bool& over)
{
    // A hidden window returns before UpdateKeys, so the key shortcuts work only while it is
    // visible.
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (const CGameData* game = FindGameData(); game && game->own.summonId != -1)
    {
        const auto summon = static_cast<uint32_t>(game->own.summonId);
        const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(summon);
        // Both the creature and its record are needed; if either is absent, the gauge keeps its
        // last values.
        if (GetCreatureMgr().GetCreature(summon) && record)
        {
            auto& bar = Get<CGUIProgressBar>(Control::HitPoints);
            bar.SetMax(record->vitals.maxHitPoints);
            // Capped at the maximum, so 120 of 100 shows as a full bar.
            bar.SetPos(std::min<uint32_t>(record->vitals.hitPoints, record->vitals.maxHitPoints));
        }
    }
    UpdateKeys();
}

void CNumberedListDlg::UpdateKeys()
{
    const CInputState& input = CInputState::GetInstance();
    if (!input.IsKeyDown(VK_SHIFT))
        return;
    // The edge test makes a held key act once, and the chain lets at most one order through per
    // update. The digits follow the buttons from left to right, so 3 is the guard or follow order.
    if (input.IsKeyDownEdge('1'))
        ToggleTargetMode();
    else if (input.IsKeyDownEdge('2'))
        SendOrder1();
    else if (input.IsKeyDownEdge('3'))
        SendModeOrder();
    else if (input.IsKeyDownEdge('4'))
        SendOrder2();
}
