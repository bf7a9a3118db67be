/*
 * Shows the affiliates of one category, ten to a page, from a list that the server holds. Steps of
 * page or category go through RequestList, which settles the page, drops the held entries and
 * asks; SetList then adopts the category, page and total of the reply and redraws. m_shown gives
 * the order of the rows by identifier and m_entries the records behind them. Old rows stay on
 * screen until the reply, but clicks on them do nothing, because m_shown is already empty.
 */
#include "client/ui/guild/GuildPanel4.h"

#include "client/core/NetworkData.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
using Control = CGuildPanel4::Control;
constexpr int kPage = 4;

// Runs parallel to kCategoryCodes: index 0 shows text 1144 and asks for code 4. A change of order
// has to be made in both.
constexpr std::array<int, CGuildPanel4::kCategoryCount> kCategoryTexts = {1144, 1142, 1143, 1141, 3981, 3982};
// The five widths add up to 292, the width of the list.
constexpr int kColumnWidths[] = {28, 93, 37, 76, 58};
constexpr uint32_t kPendingColour = 0xFF808080;

constexpr ControlLayout L(ControlLayout line)
{
    return OnDialogPage(kPage, line);
}

const ControlLayout kControls[] = {
    L(Label({11, 8}, 2050)),
    L(Label({133, 8, 196, 20}, GUIAlign::Centre, 2051)),
    L(Label({199, 8, 304, 20}, GUIAlign::Right, ControlLayout::kNoText, Control::Category)),
    L(GuildArrow(Control::PrevCategory, {307, 1}, false)),
    L(GuildArrow(Control::NextCategory, {307, 14}, true)),
    L(Label({16, 34}, 2013)),
    L(Label({70, 34}, 1926)),
    L(Label({137, 34}, 1930)),
    L(Label({174, 34}, 1932)),
    L(Label({250, 34}, 1928)),
    L(ListView(Control::List, {13, 59}, {292, 154}, 5).RowHeight(15).Unscrolled()),
    L(GuildArrow(Control::PrevPage, {292, 220}, false)),
    L(GuildArrow(Control::NextPage, {307, 220}, true)),
    L(Label({76, 265}, 3983)),
    L(Label({128, 265, 250, 277}, GUIAlign::Centre, ControlLayout::kNoText, Control::SelectedName)),
    L(Button(Control::Invite, {91, 298}, 4, 3984)),
    L(Button(Control::Dismiss, {170, 298}, 4, 3985)),
};

constexpr BodyMark kMarks[] = {
    Box({10, 30}, {298, 186}, kGuildBoxFrame),
    Box({124, 261}, {130, 18}, kGuildBoxField),
};
} // namespace

CGuildPanel4::CGuildPanel4(CGuildDlg& window) : CGuildPage(window, kPage)
{
    Enable(Invite, false);
    Enable(Dismiss, false);
}

std::span<const ControlLayout> CGuildPanel4::Controls()
{
    return kControls;
}

std::span<const BodyMark> CGuildPanel4::Marks()
{
    return kMarks;
}

void CGuildPanel4::TurnPage()
{
    // Taken and cleared at once, so that a turn ignored on an empty list is not carried out by a
    // later request.
    const int turn = std::exchange(m_pendingTurn, 0);
    if (m_shown.empty())
        return;
    if (turn == 1)
    {
        m_firstRow += 10;
        // With 37 entries m_lastIndex is 36: from row 30 the next page would begin at 40, so it
        // wraps to 0.
        if (m_firstRow > m_lastIndex)
            m_firstRow = 0;
    }
    else if (turn == 2)
        m_firstRow = m_firstRow < 10 ? m_lastIndex : m_firstRow - 10;
}

void CGuildPanel4::RequestList()
{
    // Has to come before Clear, since TurnPage does nothing once m_shown is empty.
    TurnPage();
    Clear();
    SendCharGuildMemberList(GuildLink(), OwnCharacterId(), GuildMemberListKind::Affiliates,
                            kCategoryCodes[static_cast<size_t>(m_category)], static_cast<uint8_t>(m_firstRow / 10));
}

void CGuildPanel4::StepCategory(int step)
{
    // Adding the count keeps the remainder from going negative: from category 0 a step of -1 gives
    // 5.
    m_category = (m_category + step + kCategoryCount) % kCategoryCount;
    m_firstRow = 0;
    RequestList();
}

void CGuildPanel4::SetList(uint8_t code, uint8_t page, uint8_t total, std::span<const GuildMemberRecord> entries)
{
    const auto found = std::ranges::find(kCategoryCodes, code);
    // A code outside the six categories falls back to index 0.
    m_category = found == kCategoryCodes.end() ? 0 : static_cast<int>(found - kCategoryCodes.begin());
    m_firstRow = page * 10;
    // An empty list gives -1 here; TurnPage then returns before using it, as nothing is shown.
    m_lastIndex = total - 1;
    m_shown.clear();
    for (const GuildMemberRecord& entry : entries)
    {
        GuildMemberRecord& kept = m_entries[entry.id] = entry;
        kept.name = TerminatedName(entry.name, kCharacterNameSize);
    }
    for (const GuildMemberRecord& entry : entries)
        if (code != 7 || entry.rank == GuildRank::kApplicant)
            m_shown.push_back(entry.id);
    RefreshList();
}

void CGuildPanel4::RefreshList()
{
    auto& list = Get<CGUIListView>(List);
    list.Clear();
    int row = 0;
    for (const CreatureId id : m_shown)
    {
        const auto found = m_entries.find(id);
        if (found == m_entries.end())
            continue;
        const GuildMemberRecord& entry = found->second;
        const uint32_t colour = entry.state == kPendingState ? kPendingColour : ControlLayout::kWhite;
        // The number counts rows of this page, so each page starts again at 1.
        const std::string cells[] = {Format("%d", ++row), entry.name, Format("%d", entry.level),
                                     Format("%d", entry.figures[0]), GuildClassName(entry.classId)};
        for (int column = 0; column < 5; ++column)
            list.SetCell(column, cells[column], kColumnWidths[column], colour);
    }
}

void CGuildPanel4::SelectRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_shown.size())
        return;
    // Kept as an identifier, so the choice does not depend on the row's position.
    m_selected = m_shown[static_cast<size_t>(row)];
    if (const auto found = m_entries.find(m_selected); found != m_entries.end())
        SetText(SelectedName, found->second.name);
}

void CGuildPanel4::SetEntryState(CreatureId id, uint8_t state)
{
    if (const auto found = m_entries.find(id); found != m_entries.end())
        found->second.state = state;
}

void CGuildPanel4::SetEntryRank(CreatureId id, uint8_t rank)
{
    if (const auto found = m_entries.find(id); found != m_entries.end())
        found->second.rank = rank;
    if (id != OwnCharacterId())
        return;
    // The same as a change of the own rank in the member list.
    m_window.GetMemberPanel().SetMemberRank(id, rank);
}

uint16_t CGuildPanel4::GetEntryClass(CreatureId id) const
{
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? 0 : found->second.classId;
}

int CGuildPanel4::GetEntryLevel(CreatureId id) const
{
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? 1 : found->second.level;
}

// Leaves page, total and category alone, because RequestList calls this just before it sends the
// page and category.
void CGuildPanel4::Clear()
{
    m_entries.clear();
    m_shown.clear();
    m_selected = 0;
}

void CGuildPanel4::Reset()
{
    Clear();
    m_firstRow = 0;
    m_pendingTurn = 0;
    m_category = 0;
    m_lastIndex = 0;
    // No request follows here whose reply would repaint the list, so the old rows are removed at
    // once.
    RefreshList();
}

void CGuildPanel4::Update()
{
    SetText(Category, TableText(kCategoryTexts[static_cast<size_t>(m_category)]));
}

void CGuildPanel4::OnControl(int id, const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    switch (id)
    {
    case PrevCategory:
        StepCategory(-1);
        break;
    case NextCategory:
        StepCategory(1);
        break;
    case PrevPage:
    case NextPage:
        // Only noted here; RequestList lets TurnPage apply it, 1 for forward and 2 for back.
        m_pendingTurn = id == PrevPage ? 2 : 1;
        RequestList();
        break;
    case List:
        SelectRow(event.value);
        break;
    default:
        break;
    }
}
