/*
 * Keeps a paged, sorted list of guilds in step with the shared guild table and sends the player's
 * application or withdrawal. Server data enters the table first; m_display holds just identifiers
 * in the current order, and RefreshRows looks them up again to draw the page. RequestPage rebuilds
 * that order, picks the page and sends short records of the rows already held. m_firstRow is the
 * first row shown and m_requestStart the first one asked for; PreparePage(0) brings them together.
 * The own guild id is positive for a member, negative while an application is pending and 0
 * without either.
 */
#include "client/ui/guild/GuildListPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildPanel3.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
using Control = CGuildListPanel::Control;
constexpr int kPage = 1;
using guildui::ShowNotice;

enum Text
{
    LevelChanged = 1093,
    SortFame = 1070,
    SortHostile = 1072,
    SortNeutral = 1073,
    SortName = 1074,
    SortOwn = 1075,
    NationFirst = 2254,
    ApplyQuestion = 2980,
    ApplyOtherNation = 2981,
    NationChanged = 2297,
    OwnGuildRelation = 3954,
    NoRelation = 3955,
    HasRelation = 3956,
    NoGuildSelected = 4051,
    AlreadyAffiliating = 4052,
    AlreadyApplied = 4053,
    AlreadyAffiliate = 4054,
    WarTime = 4056,
};

// Indexed by the sort kind, so the sequence must match the tests in Resort: 0 fame, 1 name, 2
// hostile, 3 neutral, 4 own guild. The text numbers themselves run in another order.
constexpr std::array<int, CGuildListPanel::kSortCount> kSortTexts = {SortFame, SortName, SortHostile, SortNeutral,
                                                                     SortOwn};
// The widths add up to 271 and so fit the list's 278; the marks are separate icons to the right of
// it, not a fifth column.
constexpr int kColumnWidths[] = {32, 76, 98, 65};
constexpr uint32_t kOwnGuildColour = 0xFFFFFFC0;
constexpr uint32_t kApplyStyle = 24;
constexpr uint32_t kNoValue = 0xFFFFFFFF;

constexpr ControlLayout L(ControlLayout line)
{
    return OnDialogPage(kPage, line);
}

// Follows the list's row height of 16, two pixels below its top at 46, which centres a 12-pixel
// icon in its row. Row 9 gives control 29 at y = 48 + 9 * 16 = 192. A change of the row height or
// the list's position has to be made here too.
constexpr ControlLayout MarkIcon(int row)
{
    return L(IconLabel(Control::FirstMark + row, {292, 48 + row * 16}, {18, 12}).Hidden());
}

// Apply and Leave share one place, as do Alliance and AllianceLeave. The second of each pair
// starts hidden, and UpdateButtons shows exactly one of the two.
const ControlLayout kControls[] = {
    L(Label({12, 8}, 2011)),
    L(Label({70, 8, 270, 20}, GUIAlign::Left, ControlLayout::kNoText, Control::SortCaption)),
    L(GuildArrow(Control::SortBack, {280, 6}, false)),
    L(GuildArrow(Control::SortForward, {296, 6}, true)),
    L(Label({16, 30}, 2013)),
    L(Label({52, 30}, 2014)),
    L(Label({128, 30}, 2015)),
    L(Label({226, 30}, 2016)),
    // Wider than the marks' column: it ends where the marks do, within the list's box.
    L(Label({250, 30, 308, 44}, GUIAlign::Right, 2017)),
    L(ListView(Control::List, {12, 46}, {278, 170}, 4).RowHeight(16).Unscrolled()),
    MarkIcon(0),
    MarkIcon(1),
    MarkIcon(2),
    MarkIcon(3),
    MarkIcon(4),
    MarkIcon(5),
    MarkIcon(6),
    MarkIcon(7),
    MarkIcon(8),
    MarkIcon(9),
    L(GuildArrow(Control::PageBack, {280, 222}, false)),
    L(GuildArrow(Control::PageForward, {296, 222}, true)),
    L(Label({16, 246}, 2014).Tooltip(1855)),
    L(Label({70, 246}, ControlLayout::kNoText, Control::Name)),
    L(Button(Control::Apply, {196, 240}, 3, 2020)),
    L(Button(Control::Leave, {196, 240}, 3, 2021).Hidden()),
    L(Button(Control::Alliance, {258, 240}, 3, 3945)),
    L(Button(Control::AllianceLeave, {258, 240}, 3, 3946).Hidden()),
    L(Label({16, 276}, 3947).Tooltip(1862)),
    L(Label({96, 276}, ControlLayout::kNoText, Control::RelationCaption).Tooltip(1862, 3, 18620)),
    L(Label({16, 298}, 3948).Tooltip(1862, 3, 18621)),
    L(Label({96, 298}, ControlLayout::kNoText, Control::Members)),
    L(Button(Control::Relations, {196, 290}, 4, 3949)),
    L(Label({16, 330}, 3950)),
    L(Button(Control::Hostile, {96, 324}, 3, 3951)),
    L(Button(Control::Peace, {158, 324}, 3, 3952)),
    L(Button(Control::Surrender, {220, 324}, 3, 3953)),
};

constexpr BodyMark kMarks[] = {
    Box({10, 44}, {300, 174}, kGuildBoxFrame),
    Box({10, 240}, {180, 76}, kGuildBoxFrame),
};

void ChatLine(std::string_view text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), type);
}

std::string_view NameOf(const CGuildRecord& record)
{
    return TerminatedGuildName(record.wire.head);
}

/// Byte order of the zero-terminated names.
bool ByName(const CGuildRecord* a, const CGuildRecord* b)
{
    return NameOf(*a) < NameOf(*b);
}
} // namespace

uint32_t GuildNationColour(uint8_t nation)
{
    switch (nation)
    {
    case 1:
        return 0xFF00BFF3;
    case 2:
        return 0xFFFFF468;
    case 3:
        return 0xFF3BB878;
    default:
        return 0xFFFFFFFF;
    }
}

// Nation 2 reads text 2254 + 2 - 1 = 2255. The empty string is static because the function returns
// a reference, which must outlive the call.
const std::string& GuildNationText(uint8_t nation)
{
    static const std::string kNone;
    return nation >= 1 && nation <= 3 ? TableText(Text::NationFirst + nation - 1) : kNone;
}

// The sort captions are read once here, since Update writes one of them to its label on every
// call.
CGuildListPanel::CGuildListPanel(CGuildDlg& window) : CGuildPage(window, kPage)
{
    for (size_t i = 0; i < m_sortCaptions.size(); ++i)
        m_sortCaptions[i] = TableText(kSortTexts[i]);
    for (const int id : {Alliance, AllianceLeave, Hostile, Peace, Surrender})
        Enable(id, false);
    // The table owns the mark sprites, while the icons and the safe panel hold plain pointers to
    // them. Forget has to run on a removal so that none of them points to a sprite that is gone.
    GetGuildTable().SetRemovalListener([this](const CGuildRecord& record) { Forget(record); });
}

// The listener captured this panel; left in place, the table would call into a destroyed object at
// the next removal.
CGuildListPanel::~CGuildListPanel()
{
    GetGuildTable().SetRemovalListener(nullptr);
}

std::span<const ControlLayout> CGuildListPanel::Controls()
{
    return kControls;
}

std::span<const BodyMark> CGuildListPanel::Marks()
{
    return kMarks;
}

// Withdraws the guild from the list, the selection, the row icons and the safe panel while the
// record can still be read. The sprite is compared by address, so a guild without a mark stops
// before the icons.
void CGuildListPanel::Forget(const CGuildRecord& record)
{
    const uint32_t id = record.wire.head.id;
    std::erase(m_display, id);
    const CSpriteRecord* sprite = record.markSprite.get();
    // The mark is tested as well as the id, because OnGuildList resets m_selectedId but leaves
    // m_selectedMark pointing to the sprite of the guild shown before.
    if (m_selectedId == id || (sprite && m_selectedMark == sprite))
    {
        m_selectedId = 0;
        m_selectedIndex = -1;
        m_selectedMark = nullptr;
    }
    if (!sprite)
        return;
    for (int row = 0; row < kRows; ++row)
    {
        auto& icon = Get<CGUIIconLabel>(FirstMark + row);
        if (icon.GetIcon() == sprite)
        {
            icon.ClearIcon();
            icon.Show(false);
        }
    }
    m_window.GetSafePanel().ForgetMark(sprite);
}

void CGuildListPanel::AddOrUpdateGuild(const FullGuildRecord& record)
{
    GetGuildTable().AddOrUpdateGuild(record);
}

// The own id is stripped of its pending form before the comparison, so the gold also reaches the
// safe panel for a guild that the player has merely applied to.
bool CGuildListPanel::SetGuildMark(uint32_t id, const GuildMarkImage& mark, uint32_t value)
{
    if (!mark.present)
        return false;
    if (value != kNoValue && id == StripGuildPending(guildui::OwnGuildId()))
        m_window.GetSafePanel().SetSafeGold(value);
    return GetGuildTable().SetGuildMark(id, mark);
}

// A level that the table does not accept changes neither the gold nor brings up the notice.
void CGuildListPanel::SetGuildLevel(uint32_t id, uint8_t level, uint32_t value)
{
    if (!GetGuildTable().SetGuildLevel(id, level))
        return;
    m_window.GetSafePanel().SetSafeGold(value);
    ShowNotice(Format(TableText(Text::LevelChanged), level));
}

void CGuildListPanel::SetGuildNation(uint32_t id, uint8_t nation)
{
    CGuildTable& table = GetGuildTable();
    table.SetGuildNation(id, nation);
    const CGuildRecord* record = table.FindGuild(static_cast<int32_t>(id));
    // The test for id 0 matters: a player without a guild has own id 0, which would otherwise
    // match a record with that id.
    if (record && id != 0 && id == StripGuildPending(guildui::OwnGuildId()))
    {
        SelectGuild(-1);
        ChatLine(Format(TableText(Text::NationChanged), NameOf(*record), GuildNationText(nation)), ChatType::kInfo);
    }
    RefreshRows();
    // The refill may have selected the own guild's row, so the row is read after it. A list row
    // counts from the top of the page: row 3 with m_firstRow 10 is entry 13 of m_display.
    const int selected = Get<CGUIListView>(List).GetSelectedRow();
    if (selected >= 0)
        SelectGuild(selected + m_firstRow);
}

void CGuildListPanel::SetRelations(std::span<const GuildRelationEntry> entries)
{
    GetGuildTable().SetRelations(entries);
    ShowRelationCaption();
}

void CGuildListPanel::ApplyRelationResult(uint32_t otherGuildId, uint8_t kind, bool ownActed)
{
    GetGuildTable().ApplyRelationResult(otherGuildId, kind, ownActed);
}

int CGuildListPanel::RemoveGuild(uint32_t id)
{
    CGuildTable& table = GetGuildTable();
    if (!table.HasGuild(static_cast<int32_t>(id)))
        return 1;
    // Has to look at the own id before the removal; the safe panel's mark belongs to the own guild
    // and goes with it.
    if (id == StripGuildPending(guildui::OwnGuildId()))
        m_window.GetSafePanel().ClearMark();
    table.RemoveGuild(id);
    RefreshRows();
    return 0;
}

// Both ids are stripped, so a withdrawn application clears the mark just as leaving as a member
// does. ShowOwnGuild then falls back to an ordinary page request if the player no longer has a
// guild.
void CGuildListPanel::OnGuildLeft(uint32_t id)
{
    if (StripGuildPending(static_cast<int32_t>(id)) == StripGuildPending(guildui::OwnGuildId()))
        m_window.GetSafePanel().ClearMark();
    ShowOwnGuild();
}

void CGuildListPanel::ClearRelations()
{
    GetGuildTable().ClearRelations();
}

// Resets the panel along with the table. The icons are emptied by hand, as they would otherwise
// keep pointers to sprites that the table owned.
void CGuildListPanel::Clear()
{
    GetGuildTable().Clear();
    for (int row = 0; row < kRows; ++row)
    {
        auto& icon = Get<CGUIIconLabel>(FirstMark + row);
        icon.ClearIcon();
        icon.Show(false);
    }
    m_display.clear();
    // What the list showed and had chosen belongs to the character that saw it.
    Get<CGUIListView>(List).Clear();
    for (const Control label : {Name, Members, RelationCaption})
        SetText(label, "");
    m_requestStart = 0;
    m_firstRow = 0;
    m_direction = 0;
    // Drops a confirmation that Update has not sent yet, so it cannot go out for the next
    // character.
    m_applyAnswer = 0;
    m_appliedTo = 0;
    m_selectedId = 0;
    m_selectedIndex = -1;
    m_selectedMark = nullptr;
}

bool CGuildListPanel::RequestMissingGuilds(std::set<uint32_t> ids)
{
    return GetGuildTable().RequestMissingGuilds(GuildLink(), OwnCharacterId(), ids);
}

// Hostile takes a hostile relation from either side, while neutral needs both sides at 0; a guild
// with some other relation appears in neither order. Kind 4 matches no branch and leaves m_display
// empty, which is why the own-guild order is filled by ShowOwnGuild and OnGuildList instead.
void CGuildListPanel::Resort()
{
    std::vector<const CGuildRecord*> records;
    const uint8_t kind = static_cast<uint8_t>(m_sortIndex);
    for (const auto& [id, record] : GetGuildTable().GetGuilds())
    {
        const GuildRelations& relations = record->wire.relations;
        const bool hostile =
            CGuildTable::IsHostileRelation(relations.ours) || CGuildTable::IsHostileRelation(relations.theirs);
        const bool neutral = relations.ours == 0 && relations.theirs == 0;
        if (kind == 0 || kind == 1 || (kind == 2 && hostile) || (kind == 3 && neutral))
            records.push_back(record.get());
    }
    // Fame runs from high to low, the other orders by name. The sort is not stable, so guilds of
    // equal fame may come in any sequence.
    if (kind == 0)
        std::ranges::sort(records, std::greater{}, [](const CGuildRecord* r) { return r->wire.head.fame; });
    else
        std::ranges::sort(records, ByName);
    m_display.clear();
    for (const CGuildRecord* record : records)
        m_display.push_back(record->wire.head.id);
}

// Direction 0 sets the request to the page shown, 1 moves it ten rows on and 2 ten rows back. With
// 25 guilds and a start of 20 the result is min(25 - 20, 10) = 5. An empty list returns 0 and
// leaves the positions as they are.
int CGuildListPanel::PreparePage(int direction)
{
    const int size = static_cast<int>(m_display.size());
    if (size == 0)
        return 0;
    if (direction == 0)
        m_requestStart = m_firstRow;
    else if (direction == 1)
        m_requestStart += kRows;
    else if (direction == 2 && m_requestStart >= kRows)
        m_requestStart -= kRows;
    // Fewer than ten guilds fit on one page, so both positions return to 0 whatever the direction
    // was.
    if (size < kRows)
    {
        m_requestStart = 0;
        m_firstRow = 0;
        m_pageRows = size;
    }
    else if (size - m_requestStart < 0)
    {
        // The start lies past the end, so the returned count is no proof that the rows exist. With
        // 15 guilds and a start of 20 it is 5; callers still have to check each index against
        // m_display.
        m_pageRows = size % kRows;
        m_requestStart = m_firstRow;
    }
    else
        m_pageRows = std::min(size - m_requestStart, kRows);
    return m_pageRows;
}

// May return fewer heads than asked for: it stops at the end of the list and passes over ids that
// the table no longer holds. The fields are cleared in a copy, so the table's records keep their
// names.
std::vector<GuildHead> CGuildListPanel::PageHeads(int count) const
{
    std::vector<GuildHead> heads;
    const CGuildTable& table = GetGuildTable();
    for (int i = 0; i < count; ++i)
    {
        const size_t at = static_cast<size_t>(m_requestStart + i);
        if (at >= m_display.size())
            break;
        const CGuildRecord* record = table.FindGuild(static_cast<int32_t>(m_display[at]));
        if (!record)
            continue;
        // The server compares its records with these; the nation and the name take no part.
        GuildHead head = record->wire.head;
        head.nation = 0;
        head.name = {};
        heads.push_back(head);
    }
    return heads;
}

void CGuildListPanel::SendPage(uint8_t sortKind, uint8_t page, std::span<const GuildHead> heads) const
{
    SendCharGuildListById(GuildLink(), OwnCharacterId(), sortKind, page, heads);
}

// Resort comes first because PreparePage counts the rows of m_display. An empty list still sends a
// request, with no heads, which is how an empty table gets its first guilds. The page number is
// the start divided by ten, so a start of 20 asks for page 2.
void CGuildListPanel::RequestPage()
{
    Resort();
    // A turn moves the request once; a refresh after it asks for the page that the turn reached.
    const int rows = PreparePage(std::exchange(m_direction, 0));
    std::vector<GuildHead> heads;
    if (!m_display.empty() && rows != 0)
    {
        // A start beyond the rows held asks for nothing: the list shrank under the page.
        if (m_requestStart >= static_cast<int>(m_display.size()))
            return;
        heads = PageHeads(rows);
    }
    SendPage(static_cast<uint8_t>(m_sortIndex), static_cast<uint8_t>(m_requestStart / kRows), heads);
}

// For a member this switches to the own-guild order and lists that one guild before the server
// answers. An applicant or a player without a guild gets a normal request in the current order.
void CGuildListPanel::ShowOwnGuild()
{
    const int32_t own = guildui::OwnGuildId();
    if (own > 0)
    {
        m_sortIndex = kOwnGuildSort;
        m_requestStart = 0;
        m_display.clear();
        CGuildTable& table = GetGuildTable();
        // A record holding nothing but the id is added for an unknown guild, so that the lookup
        // below cannot return null and the request has a head to send.
        if (!table.HasGuild(own))
        {
            FullGuildRecord record{};
            record.head.id = static_cast<uint32_t>(own);
            table.AddOrUpdateGuild(record);
        }
        m_display.push_back(static_cast<uint32_t>(own));
        const GuildHead head = table.FindGuild(own)->wire.head;
        SendPage(kOwnGuildSort, 0, std::span(&head, 1));
    }
    else
        RequestPage();
    UpdateButtons();
}

// With replaceSame false an occupied position is overwritten; with true it is left alone and a new
// id goes to the end. A position past the end appends in both cases, unless the id is already
// listed. For orders 0 to 3 OnGuildList sorts again afterwards, so these places last only in the
// own-guild order.
void CGuildListPanel::PlaceInDisplay(uint32_t id, size_t position, bool replaceSame)
{
    if (m_display.size() > position)
    {
        if (!replaceSame)
            m_display[position] = id;
        else if (std::ranges::find(m_display, id) == m_display.end())
            m_display.push_back(id);
    }
    else if (std::ranges::find(m_display, id) == m_display.end())
        m_display.push_back(id);
}

void CGuildListPanel::OnGuildList(uint8_t sortKind, uint8_t page, std::span<const GuildHead> heads,
                                  std::span<const FullGuildRecord> guilds)
{
    // Guilds asked for by identifier only fill the table: their page numbers count batches, not the list's pages,
    // and the list takes them as its order chooses.
    const bool batch = sortKind == kGuildSortById;
    if (!batch)
    {
        // The reply decides the order and page shown, not the last button pressed. An unknown
        // order becomes 0, which keeps the index within the captions.
        m_sortIndex = sortKind < kSortCount ? sortKind : 0;
        m_firstRow = page * kRows;
    }
    m_selectedId = 0;
    m_selectedIndex = -1;
    // The details named the guild chosen before; Apply would refuse the guild that they still showed.
    for (const Control label : {Name, Members, RelationCaption})
        SetText(label, "");

    CGuildTable& table = GetGuildTable();
    // Positions in the reply count from the top of its page: position 3 on page 2 is entry 3 + 20
    // = 23. A head that the table does not accept gets no place in the list.
    for (const GuildHead& head : heads)
        if (table.ApplyHead(head) && !batch)
            PlaceInDisplay(head.id, static_cast<size_t>(head.pagePosition) + static_cast<size_t>(m_firstRow), false);
    for (const FullGuildRecord& guild : guilds)
        table.AddOrUpdateGuild(guild);
    for (const FullGuildRecord& guild : guilds)
        if (!batch)
            PlaceInDisplay(guild.head.id,
                           static_cast<size_t>(guild.head.pagePosition) + static_cast<size_t>(m_firstRow), true);

    if (m_window.IsVisible())
    {
        if (m_display.empty())
            Get<CGUIListView>(List).Clear();
        const uint32_t own = StripGuildPending(guildui::OwnGuildId());
        const auto shown = std::ranges::find(m_display, own);
        const CGuildRecord* record = GetGuildTable().FindGuild(static_cast<int32_t>(own));
        if (m_sortIndex == kOwnGuildSort && own != 0 && shown != m_display.end() && record)
        {
            // An applicant sees the guild applied to as well, which the exact match of SelectGuild misses.
            ShowDetails(*record);
            // Set by hand for an applicant, whose negative id makes SelectGuild(-1) return without
            // a match. For a member that call finds the guild and sets the selection again.
            m_selectedId = own;
            m_selectedIndex = 0;
            m_appliedTo = 0;
            SelectGuild(-1);
        }
    }
    // The own-guild order must skip this, because Resort would empty the list for it.
    if (m_sortIndex != kOwnGuildSort)
        Resort();
    RefreshRows();
}

// Does nothing while the window is hidden. All icons are cleared first, as a shorter page or a
// guild without a mark would otherwise leave the previous page's marks standing.
void CGuildListPanel::RefreshRows()
{
    if (!m_window.IsVisible())
        return;
    auto& list = Get<CGUIListView>(List);
    list.Clear();
    for (int row = 0; row < kRows; ++row)
    {
        auto& icon = Get<CGUIIconLabel>(FirstMark + row);
        icon.ClearIcon();
        icon.Show(false);
    }
    const int rows = PreparePage(0);
    const CGuildTable& table = GetGuildTable();
    const int32_t own = guildui::OwnGuildId();
    for (int i = 0; i < rows; ++i)
    {
        const size_t at = static_cast<size_t>(m_firstRow + i);
        // Needed beside the row count: when the list has shrunk below m_firstRow, PreparePage can
        // still report rows.
        if (at >= m_display.size())
            break;
        const CGuildRecord* record = table.FindGuild(static_cast<int32_t>(m_display[at]));
        if (!record)
            continue;
        const GuildHead& head = record->wire.head;
        uint32_t colour = GuildNationColour(head.nation);
        // A pending application has a negative id and so gets neither the selection nor the own
        // colour. An own guild of nation 0 is selected but keeps the default colour.
        if (own > 0 && head.id == static_cast<uint32_t>(own))
        {
            if (head.nation != 0)
                colour = kOwnGuildColour;
            list.SetSelectedRow(i);
        }
        list.SetCell(0, Format("%d", head.ranking), kColumnWidths[0], ControlLayout::kWhite);
        list.SetCell(1, TerminatedGuildName(head), kColumnWidths[1], colour);
        list.SetCell(2, TerminatedMasterName(head), kColumnWidths[2], ControlLayout::kWhite);
        list.SetCell(3, FormatThousands(head.fame), kColumnWidths[3], ControlLayout::kWhite);
        if (record->markSprite)
        {
            auto& icon = Get<CGUIIconLabel>(FirstMark + i);
            icon.SetIcon(record->markSprite.get());
            icon.Show(true);
        }
    }
}

void CGuildListPanel::OnOwnGuildChanged()
{
    auto& list = Get<CGUIListView>(List);
    const int chosen = list.GetSelectedRow();
    RefreshRows();
    // RefreshRows may select the own guild's row, and that choice stands. The earlier row comes
    // back only if nothing is selected after the refill and the list still has that many rows.
    if (list.GetSelectedRow() < 0 && chosen < list.GetRowCount())
        list.SetSelectedRow(chosen);
}

// Takes an index into the whole m_display, not a row of the page. If the index is out of range or
// the record is missing, the previous selection and details stay.
void CGuildListPanel::SelectGuild(int index)
{
    if (index == -1)
    {
        const auto own = static_cast<uint32_t>(guildui::OwnGuildId());
        const auto found = std::ranges::find(m_display, own);
        if (found == m_display.end())
            return;
        index = static_cast<int>(found - m_display.begin());
    }
    if (index < 0 || static_cast<size_t>(index) >= m_display.size())
        return;
    const CGuildRecord* record = GetGuildTable().FindGuild(static_cast<int32_t>(m_display[static_cast<size_t>(index)]));
    if (!record)
        return;
    ShowDetails(*record);
    m_selectedId = record->wire.head.id;
    m_selectedIndex = index;
    UpdateButtons();
}

void CGuildListPanel::ShowDetails(const CGuildRecord& record)
{
    const GuildHead& head = record.wire.head;
    const std::optional<int> maximum = GetGuildMaxMembers(head.level);
    // A plain pointer to a sprite owned by the record, null for a guild without a mark. Forget
    // resets it when the guild is removed.
    m_selectedMark = record.markSprite.get();
    CGuildPanel3& safe = m_window.GetSafePanel();
    safe.SetMark(m_selectedMark);
    safe.SetGuildValues(head.memberCount, head.level, head.fame);
    SetText(Name, TerminatedGuildName(head));
    // A level without a known maximum leaves the part after the slash empty, so 12 members read
    // "12/".
    SetText(Members, Format("%s/%s", Format("%d", head.memberCount), maximum ? Format("%d", *maximum) : ""));
}

void CGuildListPanel::Show(bool visible)
{
    if (visible)
        UpdateButtons();
    CGuildPage::Show(visible);
}

// Update calls this each time, so a new selection or relation shows without any further call.
// Without a guild of one's own the caption is empty; an index outside the list leaves the old
// text.
void CGuildListPanel::ShowRelationCaption()
{
    const int32_t own = guildui::OwnGuildId();
    if (own <= 0)
        return SetText(RelationCaption, "");
    if (m_selectedIndex < 0 || static_cast<size_t>(m_selectedIndex) >= m_display.size())
        return;
    const uint32_t id = m_display[static_cast<size_t>(m_selectedIndex)];
    const CGuildRecord* record = GetGuildTable().FindGuild(static_cast<int32_t>(id));
    if (!record)
        return;
    const GuildRelations& relations = record->wire.relations;
    // The own guild is tested first, so its relation fields never decide the text. For the others
    // a value other than 0 on either side is enough.
    const int text = id == static_cast<uint32_t>(own)               ? Text::OwnGuildRelation
                     : relations.ours != 0 || relations.theirs != 0 ? Text::HasRelation
                                                                    : Text::NoRelation;
    SetText(RelationCaption, TableText(text));
}

void CGuildListPanel::Update()
{
    // SetSortIndex stores any number unchecked; the clamp keeps the array access in range.
    SetText(SortCaption, m_sortCaptions[static_cast<size_t>(std::clamp(m_sortIndex, 0, kSortCount - 1))]);
    ShowRelationCaption();
    // The message box reports its answer through m_applyAnswer, which is polled here. Setting it
    // back to 0 makes one confirmation send one application.
    if (IsAcceptedAnswer(m_applyAnswer))
    {
        SendCharGuildCmd(GuildLink(), m_appliedTo, OwnCharacterId(), 0, GuildCommand::Apply);
        m_applyAnswer = 0;
    }
}

// Starts from Apply and Alliance and swaps one of them for its leave button if the own id is
// negative: Alliance for guildState 2, otherwise Apply. Without the own creature the state is
// unknown and the buttons stay as they were.
void CGuildListPanel::UpdateButtons()
{
    const TAVCreature* creature = FindOwnCreature();
    if (!creature)
        return;
    ShowControl(Apply, true);
    ShowControl(Alliance, true);
    ShowControl(Leave, false);
    ShowControl(AllianceLeave, false);
    const int32_t own = guildui::OwnGuildId();
    if (own < 0)
    {
        if (creature->marks.guildState == 2)
        {
            ShowControl(AllianceLeave, true);
            ShowControl(Alliance, false);
        }
        else
        {
            ShowControl(Leave, true);
            ShowControl(Apply, false);
        }
    }
    for (const int id : {Relations, Hostile, Peace, Surrender})
        Enable(id, false);
    // Any id but 0 will do, so an applicant can open the relations window too.
    Enable(Relations, own != 0);
}

// Checks in a fixed sequence and reports the first reason to refuse: war time, no selection,
// level, an existing guild or application, then another nation. Nothing is sent from here; Update
// sends the command after the player has agreed.
void CGuildListPanel::ApplyToGuild()
{
    if (CWarState::GetInstance().IsWarTime())
        return ShowNotice(TableText(Text::WarTime));
    const TAVCreature* creature = FindOwnCreature();
    if (!creature)
        return;
    if (m_selectedId == 0)
        return ChatLine(TableText(Text::NoGuildSelected), ChatType::kNotice);
    const CGameData* game = FindGameData();
    if (!game || game->status.character.profile.level < kGuildJoinLevel)
        return ShowNotice(Format(TableText(kGuildJoinLevelText), kGuildJoinLevel));
    const CGuildTable& table = GetGuildTable();
    const CGuildRecord* selected = table.FindGuild(static_cast<int32_t>(m_selectedId));
    if (!selected)
        return;
    const int32_t own = guildui::OwnGuildId();
    // The pending form is stripped for the lookup because the table is keyed by the plain id. The
    // text then depends on the sign of the own id and on guildState, and names that guild.
    if (const CGuildRecord* ownGuild =
            own != 0 ? table.FindGuild(static_cast<int32_t>(StripGuildPending(own))) : nullptr)
    {
        const uint8_t state = creature->marks.guildState;
        int text = kAlreadyInGuildText;
        if (own < 0)
            text = state == 2 ? Text::AlreadyAffiliating : Text::AlreadyApplied;
        else if (state == 1)
            text = Text::AlreadyAffiliate;
        return ChatLine(Format(TableText(text), NameOf(*ownGuild)), ChatType::kNotice);
    }
    if (selected->wire.head.nation != game->account.nation)
        return ShowNotice(TableText(Text::ApplyOtherNation));
    // The target is kept apart from m_selectedId, since the player can select another guild while
    // the question is open. The old answer is cleared before the box receives the field's address.
    m_appliedTo = m_selectedId;
    m_applyAnswer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(Format(TableText(Text::ApplyQuestion), NameOf(*selected)), kApplyStyle);
    box.answer = &m_applyAnswer;
}

void CGuildListPanel::LeaveGuild()
{
    const CreatureId own = OwnCharacterId();
    SendCharGuildCmd(GuildLink(), static_cast<uint32_t>(guildui::OwnGuildId()), own, own, GuildCommand::Remove);
}

void CGuildListPanel::ToggleHostilityWindow()
{
    const int32_t own = guildui::OwnGuildId();
    if (own == 0)
        return;
    CGuildHostilityDlg& hostility = m_window.GetHostilityDlg();
    if (hostility.IsVisible())
        return hostility.Show(false);
    // The window gets its guild id before the request, and both come before it is shown.
    hostility.SetGuildId(static_cast<uint32_t>(own));
    hostility.Request();
    hostility.Show(true);
}

void CGuildListPanel::StepSort(int step)
{
    // Adding kSortCount keeps the remainder from going negative: a step back from 0 gives (0 - 1 +
    // 5) % 5 = 4.
    m_sortIndex = (m_sortIndex + step + kSortCount) % kSortCount;
    SetText(SortCaption, m_sortCaptions[static_cast<size_t>(m_sortIndex)]);
    m_selectedIndex = 0;
    m_requestStart = 0;
    m_firstRow = 0;
    // A page turn still waiting would move the start away from the first page of the new order.
    m_direction = 0;
    RequestPage();
}

// Moves m_firstRow at once and leaves m_requestStart to PreparePage through m_direction, so both
// go back ten rows together.
void CGuildListPanel::PrevPage()
{
    m_selectedIndex = 0;
    if (m_firstRow == 0)
        return;
    m_firstRow -= kRows;
    m_direction = 2;
    RequestPage();
}

// Goes on only from a full page. With 25 guilds the third page has 5 rows and the turn stops
// there. With exactly 20 it goes on from the second page and asks for page 2 without heads, as the
// server may have guilds that the table lacks.
void CGuildListPanel::NextPage()
{
    m_selectedIndex = 0;
    if (m_display.empty() || PreparePage(0) != kRows)
        return;
    m_firstRow += kRows;
    m_direction = 1;
    RequestPage();
}

void CGuildListPanel::OnControl(int id, const ControlEvent& event)
{
    if (id == List)
    {
        const int selected = event.value;
        // Both tests keep -1 away from SelectGuild, which would take it as the own guild; a click
        // beside the rows must select nothing.
        if (event.kind == ControlEventKind::Click && selected != -1 && selected + m_firstRow != -1)
            SelectGuild(selected + m_firstRow);
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    switch (id)
    {
    case SortBack:
        StepSort(-1);
        break;
    case SortForward:
        StepSort(1);
        break;
    case PageBack:
        PrevPage();
        break;
    case PageForward:
        NextPage();
        break;
    case Apply:
        ApplyToGuild();
        break;
    case Leave:
        LeaveGuild();
        break;
    case Relations:
        ToggleHostilityWindow();
        break;
    default:
        break;
    }
}
