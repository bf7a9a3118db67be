/*
 * Edits the first of a camp's ten rights through two boxes and sends the whole set back. SetCamp
 * copies the rights and ticks the boxes from them, Update keeps the pair consistent, and Confirm
 * turns the boxes into one value again. Since the work is done on a copy, closing without Confirm
 * leaves the camp's rights as they were. Call SetCamp before showing; the title flag lasts until
 * the window hides.
 */
#include "client/ui/siege/CampRightDlg.h"

#include "client/core/NetworkData.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"

namespace
{
using Control = CCampRightDlg::Control;

enum class Text
{
    Officers = 1149,
    Members = 1150,
    Title = 2562,
    Question = 2563,
    WeaponTitle = 3419,
};

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title, Control::Title),
    Label({18, 44}, Text::Question),
    Label({60, 79}, Text::Members),
    Label({60, 109}, Text::Officers),
    CheckBox(Control::Members, {36, 76}),
    CheckBox(Control::Officers, {36, 106}),
    Button(Control::Ok, {33, 158}, 4, kOkText),
    Button(Control::Cancel, {143, 158}, 4, kCancelText),
};

CCampRightDlg* g_campRightDlg = nullptr;
} // namespace

CCampRightDlg* GetCampRightDlg()
{
    return g_campRightDlg;
}

CCampRightDlg::CCampRightDlg()
    : CSiegeConfirmDlg({256, 191}, kControls, static_cast<int>(Control::Ok), static_cast<int>(Control::Cancel))
{
    g_campRightDlg = this;
    Show(false);
}

CCampRightDlg::~CCampRightDlg()
{
    if (g_campRightDlg == this)
        g_campRightDlg = nullptr;
}

void CCampRightDlg::SetCamp(uint32_t campId)
{
    m_campId = campId;
    const CCampObject* camp = siegeui::FindCamp(campId);
    if (!camp)
        return;
    m_rights = camp->rights;
    // Three cases: master only ticks neither box, with officers ticks Officers alone, and a value
    // other than those two ticks both.
    const uint8_t first = m_rights[0];
    Get<CGUICheckBox>(Control::Members).SetChecked(first != kRightMasterOnly && first != kRightWithOfficers);
    Get<CGUICheckBox>(Control::Officers).SetChecked(first != kRightMasterOnly);
}

void CCampRightDlg::Confirm()
{
    if (GetOwnGuildRank() != GuildRank::kMaster)
        return siegeui::PrintRefusal(siegeui::kMasterOnlyText);
    uint8_t& first = m_rights[0];
    // Members is tested last so that it wins: with both ticked the value becomes
    // kRightWithOfficers and then kRightWithMembers. The other nine entries go out as SetCamp took
    // them.
    first = Get<CGUICheckBox>(Control::Officers).IsChecked() ? kRightWithOfficers : kRightMasterOnly;
    if (Get<CGUICheckBox>(Control::Members).IsChecked())
        first = kRightWithMembers;
    SendCharCampRight(GameLink(), OwnCharacterId(), m_campId, m_rights);
    Show(false);
}

void CCampRightDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // Lower ranks see the window without its Ok button; Confirm tests the rank again before it
    // sends.
    const bool master = GetOwnGuildRank() < GuildRank::kSecond;
    Get<CGUIButton>(Control::Ok).Show(master);
    if (master)
        for (const Control box : {Control::Members, Control::Officers})
            Get<CGUICheckBox>(box).Enable(true);
    Get<CGUILabel>(Control::Title).SetText(TableText(m_worldWeapon ? Text::WeaponTitle : Text::Title));
}

void CCampRightDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    m_worldWeapon = false;
}

void CCampRightDlg::Update(bool& handled, bool& over)
{
    // The pair is corrected on each update, so unticking Officers alone does not last; untick
    // Members first to leave only the master.
    CSiegeConfirmDlg::Update(handled, over);
    // Whoever members may use, officers may too.
    if (Get<CGUICheckBox>(Control::Members).IsChecked() && !Get<CGUICheckBox>(Control::Officers).IsChecked())
        Get<CGUICheckBox>(Control::Officers).SetChecked(true);
}
