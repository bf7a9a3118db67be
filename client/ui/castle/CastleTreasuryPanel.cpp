#include "client/ui/castle/CastleTreasuryPanel.h"

#include "client/gamedata/war/Castle.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIDialog.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/castle/CastleManageIds.h"
#include "client/ui/castle/CastleWindows.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildPanel3.h"

#include <limits>

namespace
{
constexpr int kFirstQuestion = 4020;
constexpr int kMoreThanCollected = 4024;
constexpr int kSafeFull = 4025;

uint32_t SafeGold()
{
    // Without a guild window the safe counts as empty, and the overflow check in Accept then
    // passes for every amount.
    const CGuildDlg* guild = GetGuildDlg();
    return guild ? guild->GetSafePanel().GetSafeGold() : 0;
}
} // namespace

CCastleTreasuryPanel::CCastleTreasuryPanel(CGUIDialog& window) : CCastleLinePanel(window, CastleManage::TreasuryButton)
{
}

void CCastleTreasuryPanel::OnButton(int line)
{
    if (line != kMineralLine)
        return AskNumber(line, kFirstQuestion + line);
    CGameScene* scene = GetGameScene();
    CGUIWindow* minerals = scene ? scene->GetWindowOf<CCastleMineralDlg>() : nullptr;
    // TODO(T): the castle mineral window takes the castle's identifier before it shows.
    if (minerals)
        minerals->Show(true);
    m_window.Show(false);
}

void CCastleTreasuryPanel::Accept(uint32_t amount)
{
    const CCastle* found = castle::FindCastle(m_castleId);
    if (!found)
        return;
    if (amount > found->GetTaxEntryValue(m_pendingLine))
        return castle::Notice(kMoreThanCollected);
    // Subtracting from the maximum avoids a sum that could wrap. With 4,294,967,000 in the safe
    // and 500 asked for, the bound is 4,294,966,795, so the request is refused.
    if (SafeGold() > std::numeric_limits<uint32_t>::max() - amount)
        return castle::Notice(kSafeFull);
    castle::SendCommand(*found, m_pendingLine, amount, CastleCommand::TakeTaxGold);
}

void CCastleTreasuryPanel::Refresh()
{
    ProcessAnswer();
    const CCastle* found = castle::FindCastle(m_castleId);
    if (!found)
        return;
    for (int line = 0; line < kMineralLine; ++line)
    {
        const uint32_t gold = found->GetTaxEntryValue(static_cast<size_t>(line));
        m_window.Get<CGUILabel>(CastleManage::TreasuryValue + line).SetText(FormatThousands(gold));
        m_window.Get<CGUIButton>(CastleManage::TreasuryButton + line).Enable(gold != 0);
    }
    // The mineral line has no amount to test, so its button does not depend on gold.
    m_window.Get<CGUIButton>(CastleManage::TreasuryButton + kMineralLine).Enable(true);
}
