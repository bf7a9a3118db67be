#include "client/ui/siege/CampListDlg.h"

#include "client/core/GameData.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/trade/TradeGrid.h"

#include <array>

namespace
{
using Control = CCampListDlg::Control;

enum class Text
{
    HowMany = 170,
    Start = 3174,
    Stop = 3175,
    Take = 3176,
    Title = 3179,
    Mining = 3421,
    Idle = 3422,
    Done = 3423,
};

constexpr int kLines = CMineralList::kLinesPerPage;
constexpr int kLinePitch = 31;
constexpr int kBoxLeft = 18;
constexpr int kFirstBoxTop = 40;

constexpr auto kControls = [] {
    std::array<ControlLayout, 7 + 3 * kLines> lines{};
    size_t n = 0;
    lines[n++] = Label({9, 18}, Text::Title, Control::Title);
    lines[n++] = GuildArrow(Control::PreviousPage, {86, 293}, false);
    lines[n++] = GuildArrow(Control::NextPage, {157, 293}, true);
    lines[n++] = Label({100, 291}, ControlLayout::kNoText, Control::Page);
    lines[n++] = Label({18, 314}, Text::Idle, Control::Status);
    lines[n++] = Button(Control::Start, {130, 309}, 2, Text::Start);
    lines[n++] = Button(Control::Stop, {190, 309}, 2, Text::Stop);
    for (int line = 0; line < kLines; ++line)
    {
        const int y = kFirstBoxTop + kLinePitch * line;
        lines[n++] = Label({52, y + 8}, ControlLayout::kNoText, static_cast<int>(Control::FirstName) + line);
        lines[n++] = Label({150, y + 8}, ControlLayout::kNoText, static_cast<int>(Control::FirstCount) + line);
        lines[n++] = Button(static_cast<int>(Control::FirstTake) + line, {196, y + 2}, 2, Text::Take);
    }
    return lines;
}();

constexpr auto kMarks = [] {
    std::array<BodyMark, kLines> marks{};
    for (int line = 0; line < kLines; ++line)
        marks[line] = Box({kBoxLeft, kFirstBoxTop + kLinePitch * line - 15}, {28, 28});
    return marks;
}();

CCampListDlg* g_campListDlg = nullptr;
} // namespace

CCampListDlg* GetCampListDlg()
{
    return g_campListDlg;
}

CCampListDlg::CCampListDlg()
{
    SetUpFrame({.size = {256, 340}, .frameType = 5, .centred = true}, kMarks);
    BuildControls(kControls);
    m_lines.page = &Get<CGUILabel>(Control::Page);
    for (int line = 0; line < kLines; ++line)
    {
        m_lines.names[line] = &Get<CGUILabel>(static_cast<int>(Control::FirstName) + line);
        m_lines.counts[line] = &Get<CGUILabel>(static_cast<int>(Control::FirstCount) + line);
        m_lines.buttons[line] = &Get<CGUIButton>(static_cast<int>(Control::FirstTake) + line);
    }
    Refresh();
    g_campListDlg = this;
    Show(false);
}

CCampListDlg::~CCampListDlg()
{
    if (g_campListDlg == this)
        g_campListDlg = nullptr;
}

void CCampListDlg::SetList(uint32_t status, std::span<const MineralRecord> minerals)
{
    m_list.Clear();
    m_status = status;
    for (const MineralRecord& mineral : minerals)
        m_list.Append(mineral.prototypeId, mineral.count);
    m_list.SetPagesForSize();
    Refresh();
}

void CCampListDlg::ShowState(uint8_t state)
{
    CGUILabel& status = Get<CGUILabel>(Control::Status);
    CGUIButton& start = Get<CGUIButton>(Control::Start);
    CGUIButton& stop = Get<CGUIButton>(Control::Stop);
    switch (state)
    {
    case 0:
        status.SetText(TableText(Text::Idle));
        start.Enable(true);
        stop.Enable(false);
        break;
    case 1:
        status.SetText(FormatTableText(Text::Mining, m_status));
        start.Enable(false);
        stop.Enable(true);
        break;
    case 2:
        status.SetText(TableText(Text::Done));
        start.Enable(false);
        stop.Enable(true);
        break;
    default:
        break;
    }
}

void CCampListDlg::Refresh()
{
    m_list.ClampPage();
    m_list.Show(m_lines);
    ShowState(siegeui::CampSubStage(m_campId));
}

void CCampListDlg::OnMiningState(uint32_t campId, uint8_t state)
{
    // The camp's creature may not be in sight.
    if (TAVCreature* creature = siegeui::CampCreature(campId))
        creature->siege.subStage = state;
    if (campId == m_campId)
        ShowState(state);
}

void CCampListDlg::OnMineralCount(uint16_t prototypeId, uint32_t count)
{
    const int index = m_list.FindLast(prototypeId);
    if (index < 0)
        return;
    if (count != 0)
        m_list.SetCount(static_cast<size_t>(index), count);
    else
    {
        m_list.Remove(static_cast<size_t>(index));
        // An emptied list reads 0 / 0 until the next list comes.
        const size_t size = m_list.GetSize();
        m_list.SetPageCount(static_cast<int32_t>((size + kLines - 1) / kLines));
    }
    Refresh();
}

void CCampListDlg::AskTake(int line)
{
    if (m_takePrototype != 0)
        return;
    const CSlotItem* item = m_list.ItemAtLine(line);
    if (!item)
        return;
    m_takePrototype = item->GetProtoID();
    GetGameData().PlayClickSound();
    trade::AskNumber(TableText(Text::HowMany), &m_takeAnswer, &m_takeCount);
}

void CCampListDlg::PressButton(int id)
{
    switch (id)
    {
    case static_cast<int>(Control::PreviousPage):
        m_list.PreviousPage();
        return Refresh();
    case static_cast<int>(Control::NextPage):
        m_list.NextPage();
        return Refresh();
    case static_cast<int>(Control::Start):
        if (m_campId != 0)
            siegeui::SendCampCommand(m_campId, 1, 0, CampCommand::SetMining);
        return;
    case static_cast<int>(Control::Stop):
        if (siegeui::FindCamp(m_campId) && siegeui::CampSubStage(m_campId) != 0)
            siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::SetMining);
        return;
    default:
        if (id >= static_cast<int>(Control::FirstTake) && id < static_cast<int>(Control::FirstTake) + kLines)
            AskTake(id - static_cast<int>(Control::FirstTake));
        return;
    }
}

void CCampListDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGameData* game = FindGameData())
        game->SetWorldInputFlag(0);
    if (m_campId != 0)
        siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::ListMinerals);
}

void CCampListDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    m_list.RenderIcons(*this, kBoxLeft, kFirstBoxTop);
}

void CCampListDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    siegeui::HoldMouse(*this, handled, over);
    // The world gets no hover while the list is open.
    over = true;
    if (siegeui::IsDeclined(m_takeAnswer))
    {
        m_takeAnswer = 0;
        m_takeCount = 0;
        m_takePrototype = 0;
    }
    else if (siegeui::IsAccepted(m_takeAnswer))
    {
        if (m_takeCount != 0 && m_campId != 0)
            siegeui::SendCampCommand(m_campId, m_takePrototype, m_takeCount, CampCommand::TakeMinerals);
        m_takeAnswer = 0;
        m_takeCount = 0;
        m_takePrototype = 0;
    }
}

void CCampListDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click)
        PressButton(event.id);
}
