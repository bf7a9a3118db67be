/*
 * Shows a camp conversion's price and, on the action button, sends the convert command for the
 * target kind chosen beforehand. The base window supplies the material slot, the camp id and the
 * material check; the caller's SetTarget supplies kind and price. Set both the camp and the target
 * before showing, since the price label is written then.
 */
#include "client/ui/siege/CampMaterialExDlg.h"

#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"

namespace
{
using Control = CCampMaterialWindow::Control;

enum class Text
{
    KeptSteps = 3049,
    Title = 3180,
    Line = 3181,
};

constexpr int kKeptSteps = 5;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({16, 38}, Text::KeptSteps, Control::Line),
    Label({16, 54}, Text::Line),
    Label({16, 72}, siegeui::kMaterialsText),
    Label({80, 110}, siegeui::kMaterialsNeededText, Control::Count),
    Button(Control::Action, {33, 160}, 4, kOkText),
    Button(Control::Cancel, {143, 160}, 4, kCancelText),
};

CCampMaterialExDlg* g_campMaterialExDlg = nullptr;
} // namespace

CCampMaterialExDlg* GetCampMaterialExDlg()
{
    return g_campMaterialExDlg;
}

CCampMaterialExDlg::CCampMaterialExDlg()
{
    Build(kControls);
    Get<CGUILabel>(Control::Line).SetText(FormatTableText(Text::KeptSteps, kKeptSteps));
    Get<CGUILabel>(Control::Count).SetText(FormatTableText(siegeui::kMaterialsNeededText, m_required));
    g_campMaterialExDlg = this;
    Show(false);
}

CCampMaterialExDlg::~CCampMaterialExDlg()
{
    if (g_campMaterialExDlg == this)
        g_campMaterialExDlg = nullptr;
}

void CCampMaterialExDlg::Act()
{
    // A camp that is not found ends the action with the window still open. The zero test below
    // matters because CheckMaterial refuses an empty camp even when nothing is required.
    const CCampObject* camp = siegeui::FindCamp(m_campId);
    if (!camp)
        return;
    // A conversion that costs nothing goes at once.
    if (m_required != 0 && !CheckMaterial(*camp, m_required))
        return;
    siegeui::SendCampCommand(m_campId, m_targetKind, 0, CampCommand::Convert);
    Show(false);
}

void CCampMaterialExDlg::OnShow(CGUIObject* sender)
{
    CCampMaterialWindow::OnShow(sender);
    // SetTarget only stores the price, so a new one, say 50 after 30, reaches the label here.
    Get<CGUILabel>(Control::Count).SetText(FormatTableText(siegeui::kMaterialsNeededText, m_required));
}
