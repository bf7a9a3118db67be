/*
 * Collects the material for a camp's upgrade and sends the upgrade command once the check on it
 * passes. The base window supplies the camp, the required amount and the material check, while
 * this class decides which item fits, how it is coloured and what the action button does. One flag
 * selects the weapon captions for a single showing.
 */
#include "client/ui/siege/CampMaterialDlg.h"

#include "client/gamedata/war/CampMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/slot/SlotShades.h"

namespace
{
using Control = CCampMaterialWindow::Control;

enum class Text
{
    Title = 2690,
    Line = 2692,
    Needed = 2693,
    Note = 3061,
    WeaponTitle = 3425,
    WeaponLine = 3426,
};

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title, Control::Title),         Label({16, 38}, Text::Note),
    Label({16, 54}, Text::Line, Control::Line),          Label({16, 72}, siegeui::kMaterialsText),
    Label({80, 110}, Text::Needed, Control::Count),      Button(Control::Action, {33, 160}, 4, kOkText),
    Button(Control::Cancel, {143, 160}, 4, kCancelText),
};

CCampMaterialDlg* g_campMaterialDlg = nullptr;
} // namespace

CCampMaterialDlg* GetCampMaterialDlg()
{
    return g_campMaterialDlg;
}

CCampMaterialDlg::CCampMaterialDlg()
{
    Build(kControls);
    g_campMaterialDlg = this;
    Show(false);
}

CCampMaterialDlg::~CCampMaterialDlg()
{
    if (g_campMaterialDlg == this)
        g_campMaterialDlg = nullptr;
}

bool CCampMaterialDlg::Accepts(const CSlotItem& held, const CCampObject& /*camp*/) const
{
    // The skill test matters because a skill could carry the same prototype id as the material.
    // The camp has no influence.
    return !held.IsSkill() && held.GetProtoID() == kCampMaterialId;
}

uint32_t CCampMaterialDlg::PreviewColour(const CSlotItem& held) const
{
    // Must remain the same test as in Accepts, or the colour would promise an item that is then
    // refused.
    return !held.IsSkill() && held.GetProtoID() == kCampMaterialId ? SlotShade::kAllowed : SlotShade::kBlocked;
}

void CCampMaterialDlg::Act()
{
    const CCampObject* camp = siegeui::FindCamp(m_campId);
    // Even a camp kind without a figure needs some material.
    if (!camp || !CheckMaterial(*camp, m_required))
        return;
    // Reached only when the check passes; otherwise the window stays open and nothing is sent.
    siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::Upgrade);
    Show(false);
}

void CCampMaterialDlg::OnShow(CGUIObject* sender)
{
    CCampMaterialWindow::OnShow(sender);
    Get<CGUILabel>(Control::Count).SetText(FormatTableText(Text::Needed, m_required));
    // Both captions are written at each showing, since the one before may have left the other
    // wording.
    Get<CGUILabel>(Control::Title).SetText(TableText(m_worldWeapon ? Text::WeaponTitle : Text::Title));
    Get<CGUILabel>(Control::Line).SetText(TableText(m_worldWeapon ? Text::WeaponLine : Text::Line));
}

void CCampMaterialDlg::OnHide(CGUIObject* sender)
{
    CCampMaterialWindow::OnHide(sender);
    // Hiding returns to the ordinary captions, so the flag has to be set again before each showing
    // for a weapon.
    m_worldWeapon = false;
}
