/*
 * Shows the castle's tax rates and sends a new one once it has passed the limit. OnButton asks for
 * the number, Accept checks it and sends it for m_pendingLine, and Refresh rereads the rates, so
 * the labels follow the castle data and not the number typed.
 */
#include "client/ui/castle/CastleTaxPanel.h"

#include "client/gamedata/war/Castle.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/castle/CastleManageIds.h"
#include "client/ui/castle/CastleWindows.h"
#include "common/base/Format.h"

namespace
{
constexpr int kQuestion = 4031;
constexpr int kTooHigh = 4032;
} // namespace

CCastleTaxPanel::CCastleTaxPanel(CGUIDialog& window) : CCastleLinePanel(window, CastleManage::TaxButton) {}

void CCastleTaxPanel::OnButton(int line)
{
    AskNumber(line, kQuestion);
}

void CCastleTaxPanel::Accept(uint32_t amount)
{
    // The limit itself is allowed: 50 is sent, 51 is refused.
    if (amount > kHighestRate)
        return castle::Notice(kTooHigh);
    if (const CCastle* found = castle::FindCastle(m_castleId))
        castle::SendCommand(*found, m_pendingLine, amount, CastleCommand::SetTaxRate);
}

void CCastleTaxPanel::Refresh()
{
    // Runs before the castle lookup, so the early return below cannot hold an answer back.
    ProcessAnswer();
    const CCastle* found = castle::FindCastle(m_castleId);
    if (!found)
        return;
    for (int line = 0; line < CastleManage::kLineCount; ++line)
    {
        const auto entry = static_cast<size_t>(line);
        m_window.Get<CGUILabel>(CastleManage::TaxValue + line).SetText(Format("%3d", found->GetTaxEntryRate(entry)));
        m_window.Get<CGUIButton>(CastleManage::TaxButton + line).Enable(found->IsTaxEntryFlagSet(entry));
    }
}
