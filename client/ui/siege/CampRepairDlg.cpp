/*
 * Sends a camp's repair command and keeps a hit point readout current while the window shows. The
 * readout comes from the camp's character data, polled on each update and formatted anew only when
 * either number moves. The slot and the material check are the base window's. Hiding resets the
 * caption choice and the remembered numbers, so the caller picks the world weapon captions again
 * before each showing that needs them.
 */
#include "client/ui/siege/CampRepairDlg.h"

#include "client/game/creature/CharData.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "common/base/Format.h"

namespace
{
using Control = CCampMaterialWindow::Control;

enum class Text
{
    Title = 3052,
    Line = 3053,
    PerMaterial = 3054,
    Duration = 3055,
    Repair = 3056,
    WeaponTitle = 3057,
    WeaponLine = 3058,
};

// Both numbers only fill captions; the repair command carries neither.
constexpr int kHitPointsPerMaterial = 5000;
constexpr int kRepairSeconds = 30;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title, Control::Title),
    Label({16, 38}, Text::Line, Control::Line),
    Label({16, 54}, Text::PerMaterial, Control::Extra),
    Label({16, 72}, siegeui::kMaterialsText),
    Label({80, 96}, ControlLayout::kNoText, Control::Count),
    Label({80, 114}, Text::Duration, Control::SecondExtra),
    Button(Control::Action, {33, 160}, 4, Text::Repair),
    Button(Control::Cancel, {143, 160}, 4, kCancelText),
};

CCampRepairDlg* g_campRepairDlg = nullptr;
} // namespace

CCampRepairDlg* GetCampRepairDlg()
{
    return g_campRepairDlg;
}

CCampRepairDlg::CCampRepairDlg()
{
    Build(kControls);
    Get<CGUILabel>(Control::Extra).SetText(FormatTableText(Text::PerMaterial, kHitPointsPerMaterial));
    Get<CGUILabel>(Control::SecondExtra).SetText(FormatTableText(Text::Duration, kRepairSeconds));
    g_campRepairDlg = this;
    Show(false);
}

CCampRepairDlg::~CCampRepairDlg()
{
    if (g_campRepairDlg == this)
        g_campRepairDlg = nullptr;
}

void CCampRepairDlg::Act()
{
    // Requiring 0 still refuses an empty camp, because CheckMaterial tests for that first; a
    // single unit is enough to go on.
    const CCampObject* camp = siegeui::FindCamp(m_campId);
    if (!camp || !CheckMaterial(*camp, 0))
        return;
    siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::Repair);
    Show(false);
}

void CCampRepairDlg::OnShow(CGUIObject* sender)
{
    CCampMaterialWindow::OnShow(sender);
    Get<CGUILabel>(Control::Title).SetText(TableText(m_worldWeapon ? Text::WeaponTitle : Text::Title));
    Get<CGUILabel>(Control::Line).SetText(TableText(m_worldWeapon ? Text::WeaponLine : Text::Line));
}

void CCampRepairDlg::OnHide(CGUIObject* sender)
{
    CCampMaterialWindow::OnHide(sender);
    m_worldWeapon = false;
    // Nonzero readings differ from these zeros, so the label is written again on the first update
    // after the next showing.
    m_shownHitPoints = 0;
    m_shownMaximum = 0;
}

void CCampRepairDlg::Update(bool& handled, bool& over)
{
    CCampMaterialWindow::Update(handled, over);
    // The base's own visibility test ends only the base call, so it has to be repeated here.
    if (!IsVisible())
        return;
    const CharData* record = siegeui::CampCharData(m_campId);
    if (!record)
        return;
    const uint32_t hitPoints = record->vitals.hitPoints;
    const uint32_t maximum = record->vitals.maxHitPoints;
    if (hitPoints == m_shownHitPoints && maximum == m_shownMaximum)
        return;
    Get<CGUILabel>(Control::Count).SetText(Format("[ %6d / %6d ]", hitPoints, maximum));
    m_shownHitPoints = hitPoints;
    m_shownMaximum = maximum;
}
