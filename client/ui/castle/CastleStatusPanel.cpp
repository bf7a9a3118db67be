/*
 * Writes one castle's figures into labels that belong to the window, not to the panel. Refresh
 * looks the castle up by identifier on each call and holds no pointer to it between frames.
 */
#include "client/ui/castle/CastleStatusPanel.h"

#include "client/gamedata/war/Castle.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/castle/CastleManageIds.h"
#include "client/ui/castle/CastleWindows.h"
#include "common/base/CastleGrade.h"
#include "common/base/Format.h"

namespace
{
constexpr int kGradeCounterFormat = 4011;
} // namespace

std::string CCastleStatusPanel::CastleLine(const CCastle& castle)
{
    const uint8_t level = castle.GetLevel();
    // The grade depends on the grade value and the level together, as do the factor and the value
    // that Refresh shows.
    const uint32_t grade = LookupGradeIndex(castle.gradeValue, level);
    // Title and name are joined without a separator, so a gap between them has to come from the
    // texts themselves.
    return Format("%s%s성 (+%d)", CCastle::GetTitleText(grade), castle.GetName(), level);
}

void CCastleStatusPanel::Refresh()
{
    const CCastle* found = castle::FindCastle(m_castleId);
    if (!found)
        return;
    const uint8_t level = found->GetLevel();
    m_window.Get<CGUILabel>(CastleManage::CastleLine).SetText(CastleLine(*found));
    m_window.Get<CGUILabel>(CastleManage::Radius).SetText(Format("%4.1f", LookupGradeFactor(found->gradeValue, level)));
    m_window.Get<CGUILabel>(CastleManage::Percentage).SetText(Format("%d", LookupGradeValue(found->gradeValue, level)));
    m_window.Get<CGUILabel>(CastleManage::GradeLine)
        .SetText(Format(TableText(kGradeCounterFormat), static_cast<int>(found->gradeValue)));
    m_window.Get<CGUILabel>(CastleManage::Gold).SetText(FormatThousands(found->gold));
}
