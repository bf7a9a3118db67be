/*
 * Asks for the confirmation of a waiting camp and sends it to the server. The caller stores the
 * camp with SetCamp, the base class is told which buttons mean OK and Cancel, and Confirm sends
 * the stored id.
 */
#include "client/ui/siege/CampCmdDlg.h"

#include "client/core/OwnCharacter.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/siege/SiegeWindowSupport.h"

namespace
{
using Control = CCampCmdDlg::Control;

enum class Text
{
    Title = 2818,
    First = 2819,
    Second = 2820,
    Third = 2821,
    Fourth = 2822,
    Fifth = 2823,
    Days = 2824,
    Ok = 2825,
    Cancel = 2900,
};

constexpr int kDays = 5;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({18, 44}, Text::First),
    Label({18, 62}, Text::Second),
    Label({18, 80}, Text::Third),
    Label({18, 98}, Text::Fourth),
    Label({18, 116}, Text::Fifth),
    Label({18, 134}, Text::Days, Control::Note),
    Button(Control::Ok, {33, 160}, 4, Text::Ok),
    Button(Control::Cancel, {143, 160}, 4, Text::Cancel),
};

CCampCmdDlg* g_campCmdDlg = nullptr;
} // namespace

CCampCmdDlg* GetCampCmdDlg()
{
    return g_campCmdDlg;
}

CCampCmdDlg::CCampCmdDlg()
    : CSiegeConfirmDlg({256, 192}, kControls, static_cast<int>(Control::Ok), static_cast<int>(Control::Cancel))
{
    // This caption contains a number, so the text that the layout gave the label is replaced by
    // one with the 5 filled in.
    Get<CGUILabel>(Control::Note).SetText(FormatTableText(Text::Days, kDays));
    g_campCmdDlg = this;
    Show(false);
}

CCampCmdDlg::~CCampCmdDlg()
{
    if (g_campCmdDlg == this)
        g_campCmdDlg = nullptr;
}

void CCampCmdDlg::Confirm()
{
    // Returning here leaves the window open, so OK can be pressed again later.
    if (!FindOwnCreature())
        return;
    siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::Confirm);
    Show(false);
}
