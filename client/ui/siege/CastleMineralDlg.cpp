#include "client/ui/siege/CastleMineralDlg.h"

#include "client/core/GameData.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/trade/TradeGrid.h"

#include <array>
#include <vector>

namespace
{
using Control = CCastleMineralDlg::Control;

enum class Text
{
    HowMany = 170,
    Take = 3176,
    Title = 4006,
};

constexpr int kLines = CMineralList::kLinesPerPage;
constexpr int kLinePitch = 31;
constexpr int kBoxLeft = 18;
constexpr int kFirstBoxTop = 40;
constexpr GUISize kSize = {328, 335};

constexpr auto kControls = [] {
    std::array<ControlLayout, 4 + 3 * kLines> lines{};
    size_t n = 0;
    lines[n++] = GuildArrow(Control::PreviousPage, {122, 300}, false);
    lines[n++] = GuildArrow(Control::NextPage, {193, 300}, true);
    for (int line = 0; line < kLines; ++line)
        lines[n++] = Button(static_cast<int>(Control::FirstTake) + line, {261, 41 + kLinePitch * line}, 2, Text::Take);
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

constexpr auto kMarks = [] {
    std::array<BodyMark, kLines> marks{};
    for (int line = 0; line < kLines; ++line)
        marks[line] = Box({kBoxLeft, kFirstBoxTop + kLinePitch * line - 15}, {28, 28});
    return marks;
}();

CCastleMineralDlg* g_castleMineralDlg = nullptr;
} // namespace

CCastleMineralDlg* GetCastleMineralDlg()
{
    return g_castleMineralDlg;
}

CCastleMineralDlg::CCastleMineralDlg()
{
    // Wider than the frame's pieces: the title and body are joined from their halves.
    SetSize(kSize.width, kSize.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kSize.width) / 2, (manager->GetScreenHeight() - kSize.height) / 2);
    SetFrameType(5);
    SetTitleSprite(m_sprites.Make(trade::PaintWideTitle(kSize.width)));
    SetBackgroundSprite(m_sprites.Make(trade::PaintWideBody({kSize.width, kSize.height - kFrameTopRect.Height()},
                                                            std::vector<BodyMark>(kMarks.begin(), kMarks.end()))));
    BuildControls(kControls);
    m_lines.page = &Get<CGUILabel>(Control::Page);
    for (int line = 0; line < kLines; ++line)
    {
        m_lines.names[line] = &Get<CGUILabel>(static_cast<int>(Control::FirstName) + line);
        m_lines.counts[line] = &Get<CGUILabel>(static_cast<int>(Control::FirstCount) + line);
        m_lines.buttons[line] = &Get<CGUIButton>(static_cast<int>(Control::FirstTake) + line);
    }
    Refresh();
    g_castleMineralDlg = this;
    Show(false);
}

CCastleMineralDlg::~CCastleMineralDlg()
{
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
    if (g_castleMineralDlg == this)
        g_castleMineralDlg = nullptr;
}

void CCastleMineralDlg::SetMinerals(uint32_t /*castleId*/, std::span<const MineralRecord> minerals)
{
    m_list.Clear();
    for (const MineralRecord& mineral : minerals)
        m_list.Append(mineral.prototypeId, mineral.count);
    m_list.SetPagesForSize();
    Refresh();
}

void CCastleMineralDlg::Refresh()
{
    m_list.ClampPage();
    m_list.Show(m_lines);
}

void CCastleMineralDlg::SendToCastle(uint32_t firstValue, uint32_t secondValue, uint8_t command)
{
    if (m_castleId == 0)
        return;
    const CCastle* castle = CCastleMgr::GetInstance().GetCastle(m_castleId);
    if (!castle || castle->GetEmblem() == 0)
        return;
    SendCharCastleCmd(GameLink(), {.characterId = siegeui::OwnId(),
                                   .castleId = m_castleId,
                                   .objectId = castle->GetEmblem(),
                                   .firstValue = firstValue,
                                   .secondValue = secondValue,
                                   .command = static_cast<CastleCommand>(command)});
}

void CCastleMineralDlg::OnButton(int id)
{
    if (id == static_cast<int>(Control::PreviousPage))
    {
        m_list.PreviousPage();
        return Refresh();
    }
    if (id == static_cast<int>(Control::NextPage))
    {
        m_list.NextPage();
        return Refresh();
    }
    const int line = id - static_cast<int>(Control::FirstTake);
    if (line < 0 || line >= kLines || m_selection != 0)
        return;
    const CSlotItem* item = m_list.ItemAtLine(line);
    if (!item)
        return;
    trade::AskNumber(TableText(Text::HowMany), &m_answer, &m_amount);
    m_selection = item->GetProtoID();
    GetGameData().PlayClickSound();
}

void CCastleMineralDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGameData* game = FindGameData())
        game->SetWorldInputFlag(0);
    SendToCastle(0, 0, static_cast<uint8_t>(CastleCommand::ListMinerals));
}

void CCastleMineralDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    m_list.RenderIcons(*this, kBoxLeft, kFirstBoxTop);
}

void CCastleMineralDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    siegeui::HoldMouse(*this, handled, over);
    // The world gets no hover while the window shows.
    over = true;
    const int32_t answer = m_answer;
    if (siegeui::IsDeclined(answer))
        m_answer = 0;
    if (siegeui::IsAccepted(answer))
    {
        m_answer = 0;
        if (m_amount != 0)
            SendToCastle(m_selection, m_amount, static_cast<uint8_t>(CastleCommand::TakeMinerals));
    }
    // The selection stays pending until the box answers.
    if (answer == 0)
        return;
    m_selection = 0;
    m_amount = 0;
}

void CCastleMineralDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click)
        OnButton(event.id);
}
