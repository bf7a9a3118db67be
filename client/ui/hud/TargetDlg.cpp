/*
 * Fills and drives two small HUD windows. The gauge window lays out its frame and controls once
 * and starts hidden. While visible, it copies the own creature's hit points into a bar and a label
 * on each update, and hides itself when that creature or its record is gone. The input window
 * keeps its two edit fields empty between uses and moves the keyboard focus as it opens, closes or
 * gets the Return key.
 */
#include "client/ui/hud/TargetDlg.h"

#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/Format.h"

namespace
{
constexpr GUISize kTargetSize = {150, 50};
constexpr uint32_t kGaugeColour = 0xFFCE000A;

const ControlLayout kTargetControls[] = {
    Label({15, 15}, 4095),
    ProgressBar(CTargetDlg::Control::Gauge, {15, 35}, {120, 10}),
    Label({15, 35, 135, 46}, GUIAlign::Centre, ControlLayout::kNoText, CTargetDlg::Control::Value),
};

// One pixel larger than the gauge on each side: the bar at 15,35 measuring 120 by 10 gets a box at
// 14,34 measuring 122 by 12.
constexpr BodyMark kTargetMarks[] = {
    Box({14, 34}, {122, 12}),
};

constexpr WindowLayout kInputLayout = {.size = {256, 227}, .frameType = 1, .centred = true};

const ControlLayout kInputControls[] = {
    Button(CInputDlg::Control::Confirm, {53, 187}, 4, 1898),
    Button(CInputDlg::Control::Cancel, {137, 187}, 4, 1897),
    Edit(CInputDlg::Control::First, {66, 68}, {118, 16}).MaxLength(20),
    Edit(CInputDlg::Control::Second, {12, 113}, {230, 66}).MaxLength(150),
};

constexpr BodyMark kInputMarks[] = {
    Box({65, 52}, {120, 18}, BodyMark::kBoxBorder, 0x80000000),
    Box({11, 97}, {232, 68}, BodyMark::kBoxBorder, 0x80000000),
};
} // namespace

CTargetDlg::CTargetDlg()
{
    SetUpFrame({.size = kTargetSize, .frameType = 0}, kTargetMarks);
    // Without a manager the position stays as it was. A screen 1024 wide gives x = (1024 - 150) /
    // 2 = 437.
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kTargetSize.width) / 2, 20);
    BuildControls(kTargetControls);
    auto& gauge = Get<CGUIProgressBar>(Control::Gauge);
    gauge.SetBarSprite(m_sprites.Make([] {
        CGUIImage bar = CGUIImage::CreateImage(120, 10);
        bar.Fill(kGaugeColour);
        return bar;
    }()));
    gauge.SetMax(10);
    gauge.SetPos(10);
    Show(false);
}

void CTargetDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    const CNetworkData* network = FindNetworkData();
    // With no network data the id falls back to 0, and the check below decides whether there is
    // anything to show.
    const uint32_t own = network ? network->ownCharacterId : 0;
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(own);
    if (!GetCreatureMgr().GetCreature(own) || !record)
        return Show(false);
    auto& gauge = Get<CGUIProgressBar>(Control::Gauge);
    gauge.SetMax(record->vitals.maxHitPoints);
    // The bar is capped at the maximum while the label prints the raw numbers: 1200 of 1000 fills
    // the bar and reads "1200 / 1000".
    gauge.SetPos(std::min<uint32_t>(record->vitals.hitPoints, record->vitals.maxHitPoints));
    Get<CGUILabel>(Control::Value).SetText(Format("%d / %d", record->vitals.hitPoints, record->vitals.maxHitPoints));
}

CInputDlg::CInputDlg()
{
    SetUpFrame(kInputLayout, kInputMarks);
    BuildControls(kInputControls);
    Show(false);
}

void CInputDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // Notifications sent on behalf of another object go to the base class only, so they don't move
    // the focus.
    if (sender != this)
        return;
    Get<CGUIEdit>(Control::First).SetFocus();
    Get<CGUIEdit>(Control::Second).SetText("");
}

void CInputDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (sender != this)
        return;
    // Both texts are dropped on hiding, then the chat window, if there is one, gives up its input
    // focus.
    Get<CGUIEdit>(Control::First).SetText("");
    Get<CGUIEdit>(Control::Second).SetText("");
    if (CChatDlg* chat = GetChatDlg())
        chat->ReleaseInputFocus();
}

void CInputDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::First) && event.kind == ControlEventKind::Key && event.value == VK_RETURN)
        Get<CGUIEdit>(Control::Second).SetFocus();
}
