/*
 * Shows the minerals stored in a castle and lets the player take some out, on top of the shared
 * paged list window. Showing the window asks the server for the list, and SetMinerals refills and
 * redraws it when the records arrive. When the base window's number box is accepted it calls Take,
 * which sends the request through the same SendToCastle. The castle has to be set before the
 * window is shown, because nothing is sent for castle 0.
 */
#include "client/ui/siege/CastleMineralDlg.h"

#include "client/core/NetworkData.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/trade/TradeGrid.h"

#include <array>
#include <vector>

namespace
{
using Control = CCastleMineralDlg::Control;

enum class Text
{
    Title = 4006,
};

constexpr int kLines = CMineralListDlg::kLines;
constexpr int kLinePitch = CMineralListDlg::kLinePitch;
constexpr int kFirstBoxTop = 40;
constexpr GUISize kSize = {328, 335};

// The size must match what is filled in: 2 arrows, 8 buttons, the page label, 8 names, 8 counts
// and the title make 4 + 3 * 8 = 28. As a constant expression, writing past the end does not
// compile.
constexpr auto kControls = [] {
    std::array<ControlLayout, 4 + 3 * kLines> lines{};
    size_t n = 0;
    lines[n++] = GuildArrow(Control::PreviousPage, {122, 300}, false);
    lines[n++] = GuildArrow(Control::NextPage, {193, 300}, true);
    for (int line = 0; line < kLines; ++line)
        lines[n++] =
            Button(static_cast<int>(Control::FirstTake) + line, {261, 41 + kLinePitch * line}, 2, siegeui::kTakeText);
    lines[n++] = Label({136, 298}, ControlLayout::kNoText, Control::Page);
    for (int line = 0; line < kLines; ++line)
        lines[n++] = Label({52, kFirstBoxTop + kLinePitch * line + 8}, ControlLayout::kNoText,
                           static_cast<int>(Control::FirstName) + line);
    for (int line = 0; line < kLines; ++line)
        lines[n++] = Label({210, kFirstBoxTop + kLinePitch * line + 8}, ControlLayout::kNoText,
                           static_cast<int>(Control::FirstCount) + line);
    lines[n++] = Label({9, 18}, Text::Title, Control::Title);
    return lines;
}();

// Made from the same top that the constructor gives the base, so the painted boxes and the icons
// move together.
constexpr auto kMarks = CMineralListDlg::BoxMarks(kFirstBoxTop);

CCastleMineralDlg* g_castleMineralDlg = nullptr;
} // namespace

CCastleMineralDlg* GetCastleMineralDlg()
{
    return g_castleMineralDlg;
}

CCastleMineralDlg::CCastleMineralDlg() : CMineralListDlg(kFirstBoxTop, LineIdsOf<Control>())
{
    // Wider than the frame's pieces: the title and body are joined from their halves.
    SetSize(kSize.width, kSize.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kSize.width) / 2, (manager->GetScreenHeight() - kSize.height) / 2);
    SetFrameType(5);
    SetTitleSprite(m_sprites.Make(trade::PaintWideTitle(kSize.width)));
    SetBackgroundSprite(m_sprites.Make(trade::PaintWideBody({kSize.width, kSize.height - kFrameTopRect.Height()},
                                                            std::vector<BodyMark>(kMarks.begin(), kMarks.end()))));
    // The order matters: BindLines looks up controls that BuildControls makes, and Refresh writes
    // through the pointers that BindLines stores.
    BuildControls(kControls);
    BindLines();
    Refresh();
    g_castleMineralDlg = this;
    Show(false);
}

CCastleMineralDlg::~CCastleMineralDlg()
{
    // m_sprites is destroyed before the base class, so the base must let go of its sprites first.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
    if (g_castleMineralDlg == this)
        g_castleMineralDlg = nullptr;
}

void CCastleMineralDlg::SetMinerals(uint32_t /*castleId*/, std::span<const MineralRecord> minerals)
{
    // Clearing also returns to the first page. Pages are counted after the last Append, so that
    // skipped minerals do not count: 9 kept ones give 2 pages.
    m_list.Clear();
    for (const MineralRecord& mineral : minerals)
        m_list.Append(mineral.prototypeId, mineral.count);
    m_list.SetPagesForSize();
    Refresh();
}

void CCastleMineralDlg::SendToCastle(uint32_t firstValue, uint32_t secondValue, uint8_t command)
{
    if (m_castleId == 0)
        return;
    // The command is addressed to the castle's emblem object, so a castle that is unknown or has
    // no emblem id yet sends nothing.
    const CCastle* castle = CCastleMgr::GetInstance().GetCastle(m_castleId);
    if (!castle || castle->GetEmblem() == 0)
        return;
    SendCharCastleCmd(GameLink(), {.characterId = OwnCharacterId(),
                                   .castleId = m_castleId,
                                   .objectId = castle->GetEmblem(),
                                   .firstValue = firstValue,
                                   .secondValue = secondValue,
                                   .command = static_cast<CastleCommand>(command)});
}

void CCastleMineralDlg::Take(uint16_t prototypeId, uint32_t count)
{
    SendToCastle(prototypeId, count, static_cast<uint8_t>(CastleCommand::TakeMinerals));
}

// The request carries no values. The lines from the last time stay visible until SetMinerals
// replaces them.
void CCastleMineralDlg::OnShow(CGUIObject* sender)
{
    CMineralListDlg::OnShow(sender);
    SendToCastle(0, 0, static_cast<uint8_t>(CastleCommand::ListMinerals));
}
