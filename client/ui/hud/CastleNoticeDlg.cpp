#include "client/ui/hud/CastleNoticeDlg.h"

#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/Clock.h"
#include "common/base/Text.h"

#include <algorithm>

namespace
{
using Control = CCastleNoticeDlg::Control;

constexpr int kGuildText = 4038;
constexpr int kCountdownText = 4040;
constexpr uint32_t kSeconds = 10;
constexpr uint32_t kProgressSteps = 20;

constexpr WindowLayout kLayout = {.size = {256, 180}, .frameType = 1};
constexpr BodyMark kMarks[] = {
    Box({14, 114}, {222, 13}),
};

const ControlLayout kControls[] = {
    Label({12, 18}, 4042),
    Label({12, 52}, kGuildText, Control::Line1),
    Label({12, 66}, 4039, Control::Line2),
    Label({12, 80}, kCountdownText, Control::Line3),
    Label({12, 94}, 4041, Control::Line4),
    ProgressBar(Control::Progress, {15, 130}, {220, 11}),
};
} // namespace

CCastleNoticeDlg::CCastleNoticeDlg()
{
    SetPosition(100, 100);
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Get<CGUIProgressBar>(Control::Progress).SetMax(kProgressSteps);
    Show(false);
}

void CCastleNoticeDlg::DrawBackground(CGUIObject* sender, const GUIRect& rect)
{
    // The frame makes its close control as it is first drawn, and the packet handler shows the notice between two
    // updates: hide the control before the controls are drawn, so that it never shows.
    CGUIDialog::DrawBackground(sender, rect);
    HideCloseControl();
}

void CCastleNoticeDlg::HideCloseControl()
{
    if (CGUIObject* close = GetCloseButton())
        close->Show(false);
}

void CCastleNoticeDlg::SetNotice(std::string_view guildName)
{
    m_arrival = TickCount();
    m_guildName = std::string(CutText(guildName.substr(0, guildName.find('\0')), kGuildNameSize));
    Get<CGUILabel>(Control::Line1).SetText(FormatTableText(kGuildText, m_guildName));
    // Shown before its next update, the notice already counts from ten rather than show the bare format.
    ShowCountdown(0);
}

void CCastleNoticeDlg::ShowCountdown(uint32_t elapsed)
{
    Get<CGUILabel>(Control::Line3)
        .SetText(FormatTableText(kCountdownText, static_cast<int>(kSeconds - elapsed / 1000)));
    Get<CGUIProgressBar>(Control::Progress).SetPos(std::min(elapsed / 500, kProgressSteps));
}

void CCastleNoticeDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    HideCloseControl();
    CGUIDialog::Update(handled, over);
    const uint32_t elapsed = TickCount() - m_arrival;
    ShowCountdown(elapsed);
    if (elapsed / 1000 > kSeconds)
        Show(false);
}
