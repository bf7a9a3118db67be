/*
 * Runs the friend page and the reject page of the community window on one shared base, which reads
 * the contact list afresh from the game data at each use. The derived pages supply the layout, how
 * a row is drawn and the conditions for a move to the other list. A row's index in the list is the
 * row plus m_firstShown, so the paging methods, the row lookup and the detail fields all depend on
 * that one number. Deleting and moving take two stages: a button stores what is meant in the
 * pending fields and opens a question, and ProcessAnswers later picks up the answer and sends the
 * request.
 */
#include "client/ui/community/ContactPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/net/ClientSocket.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/guild/GuildArt.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

namespace
{
using Control = CContactPanel::Control;

// Both pointers are null until the page in question has been constructed; the constructors set
// them.
CFriendPanel* g_friendPanel = nullptr;
CRejectPanel* g_rejectPanel = nullptr;

// These page numbers tie the controls of each layout to their dialog page, and the same numbers go
// to the CDialogPage base, so layout and constructor have to agree.
constexpr int kFriendPage = 2;
constexpr int kRejectPage = 3;
// Compared with a plain "greater than", so a move is refused from 100 rejects on; kMaxFriends is
// compared with "at least" and therefore gives the same limit of 100.
constexpr size_t kMaxRejects = 99;
constexpr uint32_t kOnlineFlag = 0x1;
constexpr size_t kMaxFriends = 100;

// Numbers of text table entries. The button texts go into the layouts, the questions are formatted
// with the entry's name, and the refusals are printed to the chat as they are.
enum Text
{
    DeleteButton = 1967,
    MoveToRejectButton = 1968,
    MoveToFriendsButton = 1984,
    DeleteFriendQuestion = 224,
    RejectsFull = 225,
    MoveToRejectQuestion = 226,
    DeleteRejectQuestion = 227,
    FriendsFull = 228,
    MoveToFriendsQuestion = 229,
    OtherRace = 4037,
};

constexpr int kNameWidth = 110;
constexpr int kClassWidth = 80;
constexpr int kLevelWidth = 34;

// Puts a layout line on the page given as template argument, so that both layouts can be built as
// compile-time lists from the same macro.
template <int Page>
constexpr ControlLayout P(ControlLayout line)
{
    return OnDialogPage(Page, line);
}

// The part both pages have in common. The pages use the same control ids, which is what lets the
// base class fill either one; just the page number and the text of the second button differ.
#define CONTACT_CONTROLS(PAGE, MOVE_TEXT)                                                                              \
    P<PAGE>(Label({17, 11, 127, 22}, GUIAlign::Centre, communityui::kNameText)),                                       \
        P<PAGE>(Label({127, 11, 207, 22}, GUIAlign::Centre, communityui::kClassText)),                                 \
        P<PAGE>(Label({207, 11, 246, 22}, GUIAlign::Centre, communityui::kLevelText)),                                 \
        P<PAGE>(ListView(Control::List, {16, 35}, {182, 182}, 3).RowHeight(15).Unscrolled()),                          \
        P<PAGE>(Label({10, 266, 61, 277}, GUIAlign::Right, communityui::kNameText)),                                   \
        P<PAGE>(Label({165, 266, 198, 277}, GUIAlign::Right, communityui::kGuildText)),                                \
        P<PAGE>(Label({10, 288, 61, 299}, GUIAlign::Right, communityui::kClassText)),                                  \
        P<PAGE>(Label({165, 288, 198, 299}, GUIAlign::Right, communityui::kLevelText)),                                \
        P<PAGE>(Label({64, 266, 160, 277}, GUIAlign::Centre, ControlLayout::kNoText, Control::NameValue)),             \
        P<PAGE>(Label({64, 288, 131, 299}, GUIAlign::Centre, ControlLayout::kNoText, Control::ClassValue)),            \
        P<PAGE>(Label({201, 288, 237, 299}, GUIAlign::Centre, ControlLayout::kNoText, Control::LevelValue)),           \
        P<PAGE>(IconLabel(Control::GuildMark, {209, 266}, {18, 12}).Hidden()),                                         \
        P<PAGE>(Button(Control::Delete, {101, 331}, 4, DeleteButton)),                                                 \
        P<PAGE>(Button(Control::Move, {174, 331}, 4, MOVE_TEXT)),                                                      \
        P<PAGE>(Label({166, 232, 233, 243}, GUIAlign::Centre, ControlLayout::kNoText, Control::PageLabel)),            \
        P<PAGE>(GuildArrow(Control::PrevButton, {151, 232}, false)),                                                   \
        P<PAGE>(GuildArrow(Control::NextButton, {236, 232}, true))

const ControlLayout kFriendControls[] = {
    CONTACT_CONTROLS(kFriendPage, MoveToRejectButton),
    P<kFriendPage>(Label({10, 311, 61, 322}, GUIAlign::Right, communityui::kZoneText)),
    P<kFriendPage>(Label({64, 310, 131, 321}, GUIAlign::Centre, ControlLayout::kNoText, Control::ZoneValue)),
};

const ControlLayout kRejectControls[] = {
    CONTACT_CONTROLS(kRejectPage, MoveToFriendsButton),
    // Built as on the friend page, but it stays empty.
    P<kRejectPage>(Label({64, 311}, ControlLayout::kNoText, Control::ZoneValue)),
};
#undef CONTACT_CONTROLS

constexpr BodyMark kFriendMarks[] = {
    Box({7, 3}, {243, 223}, kCommunityFrame),
    Box({7, 254}, {243, 109}, kCommunityFrame),
    Line({13, 27}, {233, 1}, kCommunityLine),
    Box({166, 229}, {68, 18}),
    Box({64, 262}, {97, 19}),
    Box({201, 262}, {37, 18}),
    Box({64, 285}, {68, 19}),
    Box({201, 285}, {37, 18}),
    Box({64, 308}, {68, 18}),
};
// The friend page's marks without the last box, the one around the zone value. A change to the
// shared frames has to be made in both lists.
constexpr BodyMark kRejectMarks[] = {
    Box({7, 3}, {243, 223}, kCommunityFrame),
    Box({7, 254}, {243, 109}, kCommunityFrame),
    Line({13, 27}, {233, 1}, kCommunityLine),
    Box({166, 229}, {68, 18}),
    Box({64, 262}, {97, 19}),
    Box({201, 262}, {37, 18}),
    Box({64, 285}, {68, 19}),
    Box({201, 285}, {37, 18}),
};

// Gives the live record of a character the creature manager currently knows, and null for one it
// does not, in which case the callers fall back on the values stored in the list entry.
const CharData* RecordInView(CreatureId id)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const TAVCreature* creature = creatures.GetCreature(id);
    return creature ? creatures.GetCharDataMgr().GetCharData(creature->GetId()) : nullptr;
}

// Tells the player in the chat why a move was not offered. Without a chat window the refusal is
// silent, but the move is still not asked for.
void PrintRefusal(int text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(text), OwnCharacterId(), ChatType::kNotice);
}

} // namespace

CFriendPanel* GetFriendPanel()
{
    return g_friendPanel;
}

CRejectPanel* GetRejectPanel()
{
    return g_rejectPanel;
}

CContactPanel::CContactPanel(CGUIDialog& window, int page, FriendListKind list, int deleteQuestion)
    : CDialogPage(window, page), m_list(list), m_deleteQuestion(deleteQuestion)
{
}

CContactList* CContactPanel::GetList() const
{
    // Looked up on each call and not kept, because outside the game there is no game data and the
    // callers must cope with null.
    CGameData* game = FindGameData();
    if (!game)
        return nullptr;
    return m_list == FriendListKind::Friends ? &game->status.GetFriends() : &game->status.GetBans();
}

int CContactPanel::ShownRows(int count) const
{
    // Fewer than ten entries fit on one page, so the start index does not matter here.
    if (count < kRowsPerPage)
        return count;
    // With 23 entries and the page starting at 20, three are left and three rows are shown;
    // starting at 10, 13 are left and the result is capped at ten. The callers also test each
    // index against the count, so a start beyond the end reads nothing.
    const int left = count - m_firstShown;
    if (left >= kRowsPerPage)
        return kRowsPerPage;
    return left < 0 ? count % kRowsPerPage : left;
}

int32_t CContactPanel::RefreshPage()
{
    // The rows are dropped before the list is looked at, so an empty or unavailable list leaves an
    // empty page with no page label.
    auto& list = Get<CGUIListView>(Control::List);
    list.Clear();
    const CContactList* contacts = GetList();
    const std::span<const FriendRecord> entries = contacts ? contacts->GetEntries() : std::span<const FriendRecord>();
    const int count = static_cast<int>(entries.size());
    if (count == 0)
    {
        SetText(Control::PageLabel, "");
        return kEmptyList;
    }
    // Entries may have gone since the page was last drawn. With 11 entries the second page starts
    // at 10; when one is removed, 10 is no longer below the count of 10 and the page steps back to
    // 0.
    if (m_firstShown >= count)
        m_firstShown = std::max(0, m_firstShown - kRowsPerPage);
    const int rows = ShownRows(count);
    for (int row = 0; row < rows && m_firstShown + row < count; ++row)
        AddRow(entries[static_cast<size_t>(m_firstShown + row)]);
    // Pages are counted from 1 and the total is rounded up: 23 entries with the first shown index
    // 10 give page 10 / 10 + 1 = 2 of (23 + 9) / 10 = 3.
    SetText(Control::PageLabel,
            Format("%2d / %2d", m_firstShown / kRowsPerPage + 1, (count + kRowsPerPage - 1) / kRowsPerPage));
    return 0;
}

void CContactPanel::PrevPage()
{
    if (m_firstShown == 0)
        return;
    m_firstShown = std::max(0, m_firstShown - kRowsPerPage);
    RefreshPage();
}

void CContactPanel::NextPage()
{
    const CContactList* contacts = GetList();
    const int count = contacts ? static_cast<int>(contacts->GetEntries().size()) : 0;
    // Turns the page when at least one entry lies beyond the shown ten. From index 10, 20 entries
    // leave exactly ten and the page stays; 21 leave eleven and the next page starts at 20.
    if (count - m_firstShown <= kRowsPerPage)
        return;
    m_firstShown += kRowsPerPage;
    RefreshPage();
}

// Searches just the shown page, so a name listed on another page gives null. The result points
// into the contact list itself and must not be kept across a change of that list.
const FriendRecord* CContactPanel::FindShown(std::string_view name)
{
    const CContactList* contacts = GetList();
    if (!contacts)
        return nullptr;
    const std::span<const FriendRecord> entries = contacts->GetEntries();
    const int count = static_cast<int>(entries.size());
    // The same step back as in RefreshPage, since a lookup can come after the list has shrunk and
    // before the page is redrawn. It is the reason this method is not const.
    if (m_firstShown >= count && m_firstShown > 0)
        m_firstShown = std::max(0, m_firstShown - kRowsPerPage);
    const int rows = ShownRows(count);
    for (int row = 0; row < rows && m_firstShown + row < count; ++row)
        if (entries[static_cast<size_t>(m_firstShown + row)].name == name)
            return &entries[static_cast<size_t>(m_firstShown + row)];
    return nullptr;
}

void CContactPanel::ShowSelected()
{
    const auto& list = Get<CGUIListView>(Control::List);
    const int row = list.GetSelectedRow();
    // A click can reach the list without hitting a row, and then the details stay as they were.
    if (row < 0 || row >= list.GetRowCount())
        return;
    // Hidden first, so that the mark of the entry shown before does not remain when the lookup
    // below finds nothing.
    ShowControl(Control::GuildMark, false);
    // Name, class and level are copied from the cells and so match what the row displays,
    // including values AddRow took from a live record. The zone and the guild mark have no cell
    // and need the list entry.
    const std::string name = CommunityCellText(list, row, 0);
    SetText(Control::NameValue, name);
    SetText(Control::ClassValue, CommunityCellText(list, row, 1));
    SetText(Control::LevelValue, CommunityCellText(list, row, 2));
    // Kept for the lookups by name and for the whisper on a double click; CutText limits it to
    // kNameSize.
    m_selectedName = std::string(CutText(name, kNameSize));
    const FriendRecord* entry = FindShown(m_selectedName);
    if (!entry)
        return;
    if (ShowsZone())
        SetText(Control::ZoneValue, GetZoneNameText(static_cast<uint8_t>(entry->presence >> 24)));
    ShowCommunityGuildMark(Get<CGUIIconLabel>(Control::GuildMark), m_selectedName, entry->value);
}

void CContactPanel::RefreshDetail(std::string_view name)
{
    // An update for a character other than the one in the detail fields is ignored. The test for
    // an empty name matters because cleared details hold an empty text, which would otherwise
    // match.
    if (name.empty() || name != GetText(Control::NameValue))
        return;
    ShowControl(Control::GuildMark, false);
    const FriendRecord* entry = FindShown(m_selectedName);
    if (!entry)
        return;
    if (ShowsZone())
        SetText(Control::ZoneValue, GetZoneNameText(static_cast<uint8_t>(entry->presence >> 24)));
    // Unlike ShowSelected this reads class and level from the list entry, not from the row's
    // cells, so it does not depend on the list control having been redrawn.
    SetText(Control::ClassValue, GetClassNameText(entry->classId));
    SetText(Control::LevelValue, Format("%d", entry->level));
    ShowCommunityGuildMark(Get<CGUIIconLabel>(Control::GuildMark), name, entry->value);
}

void CContactPanel::ClearDetailFor(std::string_view name)
{
    if (GetText(Control::NameValue) == name)
        ClearDetail();
}

void CContactPanel::ClearDetail()
{
    // The zone label is cleared without asking ShowsZone, so both layouts have to contain a
    // ZoneValue control.
    for (const int label : {Control::NameValue, Control::ClassValue, Control::LevelValue, Control::ZoneValue})
        SetText(label, "");
    ShowControl(Control::GuildMark, false);
}

const FriendRecord* CContactPanel::SelectedEntry() const
{
    // Without a selection the row is -1, which on a later page would name the last entry of the page before.
    const int row = Get<CGUIListView>(Control::List).GetSelectedRow();
    CContactList* contacts = GetList();
    if (row < 0 || !contacts)
        return nullptr;
    // Row 3 on a page starting at 20 is entry 23 of the list.
    return contacts->At(static_cast<size_t>(row + m_firstShown));
}

void CContactPanel::Ask(int32_t& answer, std::string_view text)
{
    // Reset before the box opens, so that an answer left from an earlier question is not taken for
    // the new one.
    answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, MessageBoxStyle::kYesNo);
    // The box is given the address of the answer, which is read in a later frame by
    // ProcessAnswers. It must therefore be a variable that outlives this call, such as the two
    // answer members.
    box.answer = &answer;
}

void CContactPanel::AskDelete()
{
    const FriendRecord* entry = SelectedEntry();
    if (!entry)
        return;
    // The id is stored, not the entry pointer or the row, because the list may change or the page
    // may turn while the question is open.
    m_pendingId = entry->id;
    m_pendingList = m_list;
    Ask(m_deleteAnswer, FormatTableText(m_deleteQuestion, entry->name));
}

void CContactPanel::ProcessAnswers()
{
    // The list is fetched again here and may be null by now; the answer is still used up, but
    // nothing is sent.
    CContactList* contacts = GetList();
    // The delete answer is handled first and ends the call either way, so a move answer that
    // arrives in the same frame waits for the next one.
    if (IsAcceptedAnswer(m_deleteAnswer))
    {
        // Set back before anything else is done, or the same answer would send the request again
        // in the next frame.
        m_deleteAnswer = 0;
        // An entry that went while the question was open is not asked for again.
        if (contacts && contacts->Contains(m_pendingId))
            SendCharFriendDelete(GameLink(), m_pendingId, m_pendingList, "");
        return;
    }
    if (IsDeclinedAnswer(m_deleteAnswer))
    {
        m_deleteAnswer = 0;
        return;
    }
    if (IsAcceptedAnswer(m_moveAnswer))
    {
        m_moveAnswer = 0;
        // The entry must still be in this page's own list. The request then adds the name to
        // m_pendingList, which for a move is the other list.
        const bool listed = contacts && std::ranges::any_of(contacts->GetEntries(), [&](const FriendRecord& entry) {
                                return entry.name == m_pendingName;
                            });
        if (listed)
            SendCharFriendAdd(GameLink(), m_pendingName, m_pendingList);
    }
    else if (IsDeclinedAnswer(m_moveAnswer))
        m_moveAnswer = 0;
}

void CContactPanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind == ControlEventKind::DoubleClick)
    {
        // Uses the name stored by the last click on a row and does not read the selection again.
        if (id == Control::List)
            CCommunityDlg::StartWhisper(m_selectedName);
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    switch (id)
    {
    case Control::List:
        return ShowSelected();
    case Control::Delete:
        return AskDelete();
    case Control::Move:
        return AskMove();
    case Control::PrevButton:
        return PrevPage();
    case Control::NextButton:
        return NextPage();
    default:
        return;
    }
}

CFriendPanel::CFriendPanel(CGUIDialog& window)
    : CContactPanel(window, kFriendPage, FriendListKind::Friends, DeleteFriendQuestion)
{
    g_friendPanel = this;
}

std::span<const ControlLayout> CFriendPanel::Controls()
{
    return kFriendControls;
}

std::span<const BodyMark> CFriendPanel::Marks()
{
    return kFriendMarks;
}

void CFriendPanel::AddRow(const FriendRecord& entry)
{
    auto& list = Get<CGUIListView>(Control::List);
    std::string className = GetClassNameText(entry.classId);
    int level = entry.level;
    uint32_t colour = kCommunityWhite;
    // A friend with the online flag is drawn white, with class and level from the live record when
    // one is in view. Without the flag, a presence of 0 turns the row grey, and another presence
    // leaves it white with the stored values.
    if ((entry.flags & kOnlineFlag) != 0)
    {
        if (const CharData* record = RecordInView(entry.id))
        {
            className = GetClassNameText(record->identity.classId);
            level = record->vitals.level;
        }
    }
    else if (entry.presence == 0)
        colour = kCommunityGrey;
    list.SetCell(0, entry.name, kNameWidth, colour);
    list.SetCell(1, className, kClassWidth, colour);
    list.SetCell(2, Format("%d", level), kLevelWidth, colour);
}

void CFriendPanel::AskMoveToReject()
{
    const FriendRecord* entry = SelectedEntry();
    CGameData* game = FindGameData();
    if (!entry || !game)
        return;
    // Checked before the question opens, so the player is not asked about a move that would be
    // refused. The reject list is the target here, not the list this page shows.
    if (game->status.GetBans().GetEntries().size() > kMaxRejects)
        return PrintRefusal(RejectsFull);
    // A move is remembered by name, as the add request takes a name where the delete request takes
    // an id.
    m_pendingName = entry->name;
    m_pendingList = FriendListKind::Rejects;
    Ask(m_moveAnswer, FormatTableText(MoveToRejectQuestion, entry->name));
}

CRejectPanel::CRejectPanel(CGUIDialog& window)
    : CContactPanel(window, kRejectPage, FriendListKind::Rejects, DeleteRejectQuestion)
{
    g_rejectPanel = this;
}

std::span<const ControlLayout> CRejectPanel::Controls()
{
    return kRejectControls;
}

std::span<const BodyMark> CRejectPanel::Marks()
{
    return kRejectMarks;
}

void CRejectPanel::AddRow(const FriendRecord& entry)
{
    auto& list = Get<CGUIListView>(Control::List);
    // The name's colour depends on the presence alone. A reject in view gets white class and level
    // cells even if the name is grey.
    const uint32_t colour = entry.presence != 0 ? kCommunityWhite : kCommunityGrey;
    list.SetCell(0, entry.name, kNameWidth, colour);
    if (const CharData* record = RecordInView(entry.id))
    {
        list.SetCell(1, GetClassNameText(record->identity.classId), kClassWidth, kCommunityWhite);
        list.SetCell(2, Format("%d", record->vitals.level), kLevelWidth, kCommunityWhite);
        return;
    }
    list.SetCell(1, GetClassNameText(entry.classId), kClassWidth, colour);
    list.SetCell(2, Format("%d", entry.level), kLevelWidth, colour);
}

void CRejectPanel::AskMoveToFriends()
{
    const FriendRecord* entry = SelectedEntry();
    CGameData* game = FindGameData();
    if (!entry || !game)
        return;
    if (game->status.GetFriends().GetEntries().size() >= kMaxFriends)
        return PrintRefusal(FriendsFull);
    const uint16_t ownClass = game->status.character.profile.classId;
    // Both class ids must lie on the same side of kFirstOrmunClass. The two comparisons differ
    // just when one id is below it and the other is not, and then the move is refused.
    if ((entry->classId < kFirstOrmunClass) != (ownClass < kFirstOrmunClass))
        return PrintRefusal(OtherRace);
    m_pendingName = entry->name;
    m_pendingList = FriendListKind::Friends;
    Ask(m_moveAnswer, FormatTableText(MoveToFriendsQuestion, entry->name));
}
