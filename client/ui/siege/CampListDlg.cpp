/*
 * Lists the minerals stored in a camp and sends the commands that start or stop the mining and
 * take minerals out. Showing the window requests the list, which arrives through SetList; later
 * changes come through OnMiningState and OnMineralCount. Start, stop and take alter nothing on the
 * screen themselves, as the display follows the replies. The base class keeps the list and its
 * lines, and this class supplies the control ids, the position of the first box and the commands.
 * SetCamp has to come before the window is shown, since without a camp no list is requested.
 */
#include "client/ui/siege/CampListDlg.h"

#include "client/game/creature/AVCreature.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"

#include <array>

namespace
{
using Control = CCampListDlg::Control;

enum class Text
{
    Start = 3174,
    Stop = 3175,
    Title = 3179,
    Mining = 3421,
    Idle = 3422,
    Done = 3423,
};

constexpr int kLines = CMineralListDlg::kLines;
constexpr int kLinePitch = CMineralListDlg::kLinePitch;
constexpr int kFirstBoxTop = 40;

constexpr auto kControls = [] {
    // Room for 7 fixed controls and 3 for each line. A control added below needs the size raised
    // with it.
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
        lines[n++] = Button(static_cast<int>(Control::FirstTake) + line, {196, y + 2}, 2, siegeui::kTakeText);
    }
    return lines;
}();

constexpr auto kMarks = CMineralListDlg::BoxMarks(kFirstBoxTop);

CCampListDlg* g_campListDlg = nullptr;
} // namespace

CCampListDlg* GetCampListDlg()
{
    return g_campListDlg;
}

CCampListDlg::CCampListDlg() : CMineralListDlg(kFirstBoxTop, LineIdsOf<Control>())
{
    SetUpFrame({.size = {256, 340}, .frameType = 5, .centred = true}, kMarks);
    BuildControls(kControls);
    // The lines can be bound only after BuildControls has made their controls, and Refresh then
    // writes into those controls.
    BindLines();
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
    // Pages are counted after the loop because Append may leave a mineral out, so the size can be
    // smaller than the number received.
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
        // The number in this text is the status from the last SetList, not the state passed in.
        status.SetText(FormatTableText(Text::Mining, m_status));
        start.Enable(false);
        stop.Enable(true);
        break;
    // A finished camp still has to be stopped: start stays disabled until the state is 0 again.
    case 2:
        status.SetText(TableText(Text::Done));
        start.Enable(false);
        stop.Enable(true);
        break;
    // An unknown state leaves the text and the buttons as they were.
    default:
        break;
    }
}

void CCampListDlg::Refresh()
{
    CMineralListDlg::Refresh();
    ShowState(siegeui::CampSubStage(m_campId));
}

void CCampListDlg::OnMiningState(uint32_t campId, uint8_t state)
{
    // The camp's creature may not be in sight.
    if (TAVCreature* creature = siegeui::CampCreature(campId))
        creature->siege.subStage = state;
    // The state goes straight from the reply to the controls, so they follow it even when there
    // was no creature to store it in.
    if (campId == m_campId)
        ShowState(state);
}

void CCampListDlg::OnMineralCount(uint16_t prototypeId, uint32_t count)
{
    const int index = m_list.FindLast(prototypeId);
    // A count for a mineral that is not listed is ignored; only SetList adds entries.
    if (index < 0)
        return;
    if (count != 0)
        m_list.SetCount(static_cast<size_t>(index), count);
    else
    {
        m_list.Remove(static_cast<size_t>(index));
        // An emptied list reads 0 / 0 until the next list comes.
        const size_t size = m_list.GetSize();
        // Rounds up to whole pages: with 8 lines to a page, 8 minerals need 1 page and 9 need 2.
        m_list.SetPageCount(static_cast<int32_t>((size + kLines - 1) / kLines));
    }
    Refresh();
}

void CCampListDlg::PressOwnButton(int id)
{
    switch (id)
    {
    case static_cast<int>(Control::Start):
        if (m_campId != 0)
            siegeui::SendCampCommand(m_campId, 1, 0, CampCommand::SetMining);
        return;
    case static_cast<int>(Control::Stop):
        // Stopping requires a camp that can be found and is not idle, while starting requires only
        // an id. The command is the same, with 1 to start and 0 to stop.
        if (siegeui::FindCamp(m_campId) && siegeui::CampSubStage(m_campId) != 0)
            siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::SetMining);
        return;
    default:
        return;
    }
}

void CCampListDlg::Take(uint16_t prototypeId, uint32_t count)
{
    // The list is not reduced here; the line changes when OnMineralCount brings the new count.
    if (m_campId != 0)
        siegeui::SendCampCommand(m_campId, prototypeId, count, CampCommand::TakeMinerals);
}

void CCampListDlg::OnShow(CGUIObject* sender)
{
    CMineralListDlg::OnShow(sender);
    // The list is requested anew at each showing, because the stock may have changed while the
    // window was hidden.
    if (m_campId != 0)
        siegeui::SendCampCommand(m_campId, 0, 0, CampCommand::ListMinerals);
}
