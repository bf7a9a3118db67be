/*
 * Shows the guild relations one page at a time. An arrow only records its direction and sends a
 * request; the page number, the names and the rows change when SetList brings the reply. Hiding
 * the window puts the paging state back to its start.
 */
#include "client/ui/guild/GuildHostilityDlg.h"

#include "client/core/NetworkData.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/GuildTable.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
using Control = CGuildHostilityDlg::Control;

constexpr WindowLayout kLayout = {.size = {200, 320}, .frameType = 1};
constexpr GUIPoint kStart = {328, 0};
constexpr uint32_t kAllyColour = 0xFF8AFF00;
// The four columns take 154 of the list's 156 pixels.
constexpr int kColumnWidths[] = {67, 18, 59, 10};

constexpr BodyMark kMarks[] = {
    Box({15, 49}, {126, 18}),
    Box({15, 103}, {126, 18}),
    Box({20, 181}, {160, 80}),
};

// The list does not scroll: at 76 high it has room for five rows of 15, which is one page of
// kEntriesPerPage.
constexpr ControlLayout kControls[] = {
    Label({10, 17}, 3986),
    Label({17, 46}, 3987),
    Label({17, 68, 139, 80}, GUIAlign::Centre, ControlLayout::kNoText, Control::FirstName),
    Label({17, 100}, 3988),
    Label({17, 122, 139, 134}, GUIAlign::Centre, ControlLayout::kNoText, Control::SecondName),
    Label({17, 154}, 3989),
    Label({39, 177}, 1074),
    Label({114, 177}, 3990),
    ListView(Control::List, {22, 198}, {156, 76}, 4).RowHeight(15).Unscrolled(),
    GuildArrow(Control::PrevPage, {90, 289}, false),
    GuildArrow(Control::NextPage, {169, 289}, true),
    Label({108, 290, 164, 302}, GUIAlign::Centre, ControlLayout::kNoText, Control::Pages),
};

// How one kind of relation is drawn in a row: its text-table entry, the mark in the narrow second
// column and the colour of the whole row.
struct KindLook
{
    int text;
    const char* marker;
    uint32_t colour;
};

// Kinds 1 and 5 share a text, and only the star and the colour tell them apart. An unknown kind
// still gets its row, with the guild's name and no relation text.
KindLook LookOf(uint8_t kind)
{
    switch (kind)
    {
    case 1:
        return {3991, "", ControlLayout::kWhite};
    case 2:
        return {3993, "", ControlLayout::kWhite};
    case 3:
        return {3992, "", ControlLayout::kWhite};
    case 5:
        return {3991, "*", kAllyColour};
    default:
        return {ControlLayout::kNoText, "", ControlLayout::kWhite};
    }
}
} // namespace

CGuildHostilityDlg::CGuildHostilityDlg()
{
    SetUpFrame(kLayout, kMarks);
    SetPosition(kStart.x, kStart.y);
    BuildControls(kControls);
}

// Rounds up, so 11 entries make 3 pages and 10 make 2. An empty list counts as one page, so that
// the label reads 1/1 and not 1/0.
int CGuildHostilityDlg::PageCount(int total)
{
    const int pages = total / kEntriesPerPage + (total % kEntriesPerPage != 0 ? 1 : 0);
    return std::max(pages, 1);
}

// Sends the page last received, not the one wanted; the direction beside it says which way to go.
// The page travels as one byte.
void CGuildHostilityDlg::Request()
{
    SendCharGuildHostility(GuildLink(), OwnCharacterId(), static_cast<uint8_t>(m_page), m_direction);
}

void CGuildHostilityDlg::PrevPage()
{
    m_direction = PageDirection::Previous;
    Request();
}

void CGuildHostilityDlg::NextPage()
{
    m_direction = PageDirection::Next;
    Request();
}

// The reply decides which page is current, and the next Request starts from it. Old rows are
// cleared first, so a short last page keeps none of the page before.
void CGuildHostilityDlg::SetList(int page, int total, std::string_view firstName, std::string_view secondName,
                                 std::span<const GuildHostilityRecord> entries)
{
    m_page = page;
    m_total = total;
    Get<CGUILabel>(Control::Pages).SetText(Format("%2d/%2d", m_page, PageCount(total)));
    Get<CGUILabel>(Control::FirstName).SetText(TerminatedName(firstName, kGuildNameSize));
    Get<CGUILabel>(Control::SecondName).SetText(TerminatedName(secondName, kGuildNameSize));
    auto& list = Get<CGUIListView>(Control::List);
    list.Clear();
    for (const GuildHostilityRecord& entry : entries)
    {
        const KindLook look = LookOf(entry.relation);
        // kNoText stands for no entry and must not be looked up in the table.
        const std::string_view text = look.text == ControlLayout::kNoText ? std::string_view() : TableText(look.text);
        list.SetCell(0, TerminatedName(entry.guildName, kGuildNameSize), kColumnWidths[0], look.colour);
        list.SetCell(1, look.marker, kColumnWidths[1], look.colour);
        list.SetCell(2, text, kColumnWidths[2], look.colour);
        list.SetCell(3, "", kColumnWidths[3], look.colour);
    }
}

void CGuildHostilityDlg::Show(bool visible)
{
    // A Request after reopening therefore starts at page 1 with no direction, wherever the player
    // had stopped.
    if (!visible)
    {
        m_page = 1;
        m_direction = PageDirection::None;
        m_total = 0;
    }
    CGUIDialog::Show(visible);
}

void CGuildHostilityDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::PrevPage))
        PrevPage();
    else if (event.Is(Control::NextPage))
        NextPage();
}
