/*
 * Shows how many materials a camp's weapon needs and sends the load command for m_campId. The
 * count lives in m_required, 50 unless SetRequiredCount changes it; OnShow writes it into the
 * label again, so a count set while the window is hidden appears at the next opening.
 */
#include "client/ui/siege/SiegeMaterialDlg.h"

#include "client/game/creature/AVCreature.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"

namespace
{
using Control = CCampMaterialWindow::Control;

enum class Text
{
    Ready = 3183,
    Fire = 3184,
    Title = 3191,
    Line = 3192,
};

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({16, 38}, siegeui::kDropMaterialsText),
    Label({16, 54}, Text::Line),
    Label({16, 72}, siegeui::kMaterialsText),
    Label({80, 96}, siegeui::kMaterialsNeededText, Control::Count),
    Label({80, 114}, Text::Ready),
    Label({80, 130}, Text::Fire),
    Button(Control::Action, {33, 160}, 4, kOkText),
    Button(Control::Cancel, {143, 160}, 4, kCancelText),
};

CSiegeMaterialDlg* g_siegeMaterialDlg = nullptr;
} // namespace

CSiegeMaterialDlg* GetSiegeMaterialDlg()
{
    return g_siegeMaterialDlg;
}

CSiegeMaterialDlg::CSiegeMaterialDlg()
{
    Build(kControls);
    // The layout names the table text with its %d still open; this puts the number in.
    Get<CGUILabel>(Control::Count).SetText(FormatTableText(siegeui::kMaterialsNeededText, m_required));
    g_siegeMaterialDlg = this;
    Show(false);
}

CSiegeMaterialDlg::~CSiegeMaterialDlg()
{
    if (g_siegeMaterialDlg == this)
        g_siegeMaterialDlg = nullptr;
}

void CSiegeMaterialDlg::Act()
{
    const CCampObject* camp = siegeui::FindCamp(m_campId);
    if (!camp)
        return;
    // A required count of 0 skips the material check. When the check fails, nothing is sent and
    // the window stays open.
    if (m_required != 0 && !CheckMaterial(*camp, m_required))
        return;
    siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::LoadWeapon);
    Show(false);
}

void CSiegeMaterialDlg::OnShow(CGUIObject* sender)
{
    CCampMaterialWindow::OnShow(sender);
    Get<CGUILabel>(Control::Count).SetText(FormatTableText(siegeui::kMaterialsNeededText, m_required));
    CGUIButton& load = Get<CGUIButton>(Control::Action);
    // An unknown camp cannot be loaded. The button is switched on only at sub-stage 0, and the
    // creature is tested first because a known camp may have none.
    if (!siegeui::FindCamp(m_campId))
        load.Enable(false);
    else if (const TAVCreature* creature = siegeui::CampCreature(m_campId); creature && creature->siege.subStage == 0)
        load.Enable(true);
}
