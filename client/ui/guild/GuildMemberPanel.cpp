/*
 * Runs the member page of the guild window: it requests one sorted page of members, lists them,
 * and turns clicks into rank changes, expulsions, applicant decisions and war notices. Replies
 * arrive through SetList, which stores records by id in m_members and the row order in m_display;
 * selection and menus go through both. A rank or expulsion choice only opens a message box that
 * writes its answer into a field of this panel. Update reads those fields and sends the commands,
 * so it has to keep running for an answer to take effect, and the fields must outlive the boxes.
 */
#include "client/ui/guild/GuildMemberPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/CreatureKind.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/WarPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
using Control = CGuildMemberPanel::Control;
constexpr int kPage = 3;
using guildui::ShowNotice;

enum Text
{
    RankDownQuestion = 1161,
    RankBackQuestion = 1162,
    RejectQuestion = 1200,
    AcceptQuestion = 1201,
    MasterQuestion = 1708,
    SecondQuestion = 1709,
    MemberQuestion = 1710,
    SelfMemberQuestion = 1711,
    ExpelQuestion = 1712,
    WarQuestion = 3970,
    WarLeaveRefused = 3971,
    NotAtWar = 3972,
    AtWar = 3973,
    AffiliateRefused = 4050,
    AffiliateWarRefused = 4059,
};

// Indexed by m_sortIndex, which SetList and the sort arrows keep below kSortCount.
constexpr std::array<int, CGuildMemberPanel::kSortCount> kSortTexts = {1140, 1141, 1142, 1143, 1144,
                                                                       1145, 1146, 1147, 3965, 3966};
// The position in this table is the item number used by EnableMemberMenu, OnMemberMenu and Update.
// Reordering it means reordering kMemberQuestions and kRanks as well.
constexpr std::array<int, CGuildMemberPanel::kMemberItems> kMemberItemTexts = {2040, 2041, 2042, 2043, 2044, 2047};
// One entry fewer than the menu, because whispering asks nothing and OnMemberMenu returns before
// the lookup.
constexpr std::array<int, 5> kMemberQuestions = {MasterQuestion, SecondQuestion, MemberQuestion, SelfMemberQuestion,
                                                 ExpelQuestion};
/// By zone number; 0 for a zone without a name.
constexpr std::array<int, 19> kZoneTexts = {1153, 1154, 1155, 1156, 1157, 1158, 1159, 0,    1160, 1166,
                                            0,    0,    2734, 0,    0,    0,    1156, 1156, 1156};
constexpr int kColumnWidths[] = {28, 93, 76, 37, 58};
constexpr uint32_t kEnabledItem = 0xFFFFFFFF;
constexpr uint32_t kDisabledItem = 0xFFFF0000;
constexpr uint32_t kHighlight = 0xFF00FF00;
constexpr size_t kClassNameLimit = 15;
constexpr uint32_t kMenuGround = 0xF0101010;
constexpr GUISize kPageSize = {328, 375};

constexpr ControlLayout L(ControlLayout line)
{
    return OnDialogPage(kPage, line);
}

// RankDown and RankBack share the spot at {90, 300}, so code that shows one has to hide the other.
// The two menus start hidden at {0, 0} and get their place from OpenMenu.
const ControlLayout kControls[] = {
    L(ListBox(Control::MemberMenu, {0, 0}, {130, 116}).Unscrolled().Hidden()),
    L(ListBox(Control::ApplicantMenu, {0, 0}, {80, 36}).Unscrolled().Hidden()),
    L(Label({11, 8}, 2050)),
    L(Label({133, 8, 196, 20}, GUIAlign::Centre, 2051)),
    L(Label({199, 8, 304, 20}, GUIAlign::Left, ControlLayout::kNoText, Control::SortCaption)),
    L(GuildArrow(Control::PrevSort, {307, 1}, false)),
    L(GuildArrow(Control::NextSort, {307, 14}, true)),
    L(Label({16, 34}, 2013)),
    L(Label({70, 34}, 1926)),
    L(Label({137, 34}, 2052)),
    L(Label({213, 34}, 1930)),
    L(Label({250, 34}, 1928)),
    L(ListView(Control::List, {13, 59}, {292, 154}, 5).RowHeight(15).Unscrolled()),
    L(GuildArrow(Control::PrevPage, {292, 220}, false)),
    L(GuildArrow(Control::NextPage, {307, 220}, true)),
    L(Label({16, 242}, 2055)),
    L(Label({80, 242}, ControlLayout::kNoText, Control::FirstValue)),
    L(Label({16, 262}, 1960)),
    L(Label({80, 262}, ControlLayout::kNoText, Control::SecondValue)),
    L(Label({168, 242}, 2056)),
    L(Label({222, 242}, ControlLayout::kNoText, Control::Zone)),
    L(Label({168, 262}, 3967)),
    L(Label({222, 262}, ControlLayout::kNoText, Control::WarFlag)),
    L(Button(Control::Rights, {14, 300}, 4, 2057)),
    L(Button(Control::RankDown, {90, 300}, 4, 2058)),
    L(Button(Control::RankBack, {90, 300}, 4, 2059).Hidden()),
    L(Button(Control::EnterWar, {166, 300}, 4, 3968)),
    L(Button(Control::LeaveWar, {242, 300}, 4, 3969)),
};

constexpr BodyMark kMarks[] = {
    Box({10, 30}, {298, 186}, kGuildBoxFrame),
    Box({10, 236}, {298, 46}, kGuildBoxFrame),
};

bool IsWarTime()
{
    return CWarState::GetInstance().IsWarTime();
}

/// A change of the player's own rank lets go of a picked siege object or camp and closes their windows.
void DropSiegeSelection()
{
    if (CGameProcess* process = GetGameProcess())
    {
        const int32_t target = process->targets.attack;
        // -1 stands for no target and is ruled out before the cast, which would otherwise turn it
        // into a huge id.
        if (target != -1 && GetCreatureTypeFromId(static_cast<uint32_t>(target)) == CreatureKind::SiegeObject)
            process->targets.attack = -1;
    }
    if (const CGameScene* scene = GetGameScene())
        for (CGUIWindow* window :
             scene->GetWindows<CCampMaterialDlg, CCampRepairDlg, CCampMaterialExDlg, CSiegeMaterialDlg>())
            if (window)
                window->Show(false);
}
} // namespace

// Rank 1 reads text 1148, rank 3 reads 1150. Rank 0 gives a single space, and a rank above
// kApplicant an empty string.
std::string GuildRankTitle(uint32_t rank)
{
    if (rank == 0)
        return " ";
    if (rank > GuildRank::kApplicant)
        return {};
    return TableText(static_cast<int>(1147 + rank));
}

// Zone 12 gives text 2734. Zone 7 has a 0 in the table and gives a space, while 19 and above lie
// past its end and give an empty string.
std::string GuildZoneName(uint8_t zone)
{
    if (zone >= kZoneTexts.size())
        return {};
    const int text = kZoneTexts[zone];
    return text == 0 ? std::string(" ") : TableText(text);
}

// Ids 1 to 24 give a class name cut to 15 bytes; 0 gives a space and anything higher an empty
// string.
std::string GuildClassName(uint8_t classId)
{
    if (classId == 0)
        return " ";
    if (classId > 24)
        return {};
    return GetClassNameText(classId).substr(0, kClassNameLimit);
}

CGuildMemberPanel::CGuildMemberPanel(CGuildDlg& window) : CGuildPage(window, kPage)
{
    // The menus float over the list, so they bring their own ground.
    for (const int id : {MemberMenu, ApplicantMenu})
    {
        auto& menu = Get<CGUIListBox>(id);
        const BodyMark ground[] = {Box({0, 0}, {menu.GetWidth(), menu.GetHeight()}, kGuildBoxFrame, kMenuGround)};
        menu.SetBackground(m_sprites.Make(PaintGuildPage({menu.GetWidth(), menu.GetHeight()}, ground)));
    }
    auto& list = Get<CGUIListView>(List);
    // Right clicks take this route, whereas a plain click on a row reaches SelectMember through
    // OnControl.
    list.onMouseDown = [this](CGUIObject*, GUIMouseButton button, GUIModifier, int x, int y) {
        if (button == GUIMouseButton::Right)
            OpenMenu(x, y);
    };
}

std::span<const ControlLayout> CGuildMemberPanel::Controls()
{
    return kControls;
}

std::span<const BodyMark> CGuildMemberPanel::Marks()
{
    return kMarks;
}

// m_display holds ids that are looked up in m_members, so both are emptied together. The rows on
// screen stay until RefreshRows runs.
void CGuildMemberPanel::ClearMembers()
{
    m_members.clear();
    m_display.clear();
}

// Returns to the first sort and page and drops pending answers without sending a request; the list
// stays empty until the next SetList.
void CGuildMemberPanel::Reset()
{
    ClearMembers();
    m_sortIndex = 0;
    m_firstRow = 0;
    m_lastRow = 0;
    m_direction = 0;
    m_selected = 0;
    m_rankDownAnswer = 0;
    m_rankBackAnswer = 0;
    m_memberAnswers = {};
    m_applicantAnswers = {};
    RefreshRows();
}

// Moves m_firstRow by a page of ten rows, wrapping at both ends; direction 1 goes forward, 2 goes
// back and 0 stays. With 25 members m_lastRow is 24, so going forward gives 0, 10, 20, and then 30
// exceeds 24 and wraps to 0. Going back from 0 lands on 24, which RequestMembers still divides
// down to page 2.
void CGuildMemberPanel::TurnPage(int direction)
{
    if (m_display.empty())
        return;
    if (direction == 1)
    {
        m_firstRow += 10;
        if (m_firstRow > m_lastRow)
            m_firstRow = 0;
    }
    else if (direction == 2)
        m_firstRow = m_firstRow >= 10 ? m_firstRow - 10 : m_lastRow;
}

void CGuildMemberPanel::RequestMembers()
{
    // The turn has to come before ClearMembers, because TurnPage does nothing while m_display is
    // empty. For the same reason a second arrow click before the reply asks for the same page
    // again.
    TurnPage(m_direction);
    m_direction = 0;
    ClearMembers();
    SendCharGuildMemberList(GuildLink(), OwnCharacterId(), GuildMemberListKind::Members,
                            static_cast<uint8_t>(m_sortIndex), static_cast<uint8_t>(m_firstRow / 10));
}

// Takes over the sort, page and total of the reply, replacing what the arrows set locally. Page 2
// of 25 members gives m_firstRow 20 and m_lastRow 24, which corrects the 24 left by a backward
// wrap. An unknown sort kind falls back to 0.
void CGuildMemberPanel::SetList(uint8_t sortKind, uint8_t page, uint8_t total,
                                std::span<const GuildMemberRecord> records)
{
    m_sortIndex = sortKind < kSortCount ? sortKind : 0;
    m_firstRow = page * 10;
    m_lastRow = total - 1;
    m_display.clear();
    for (const GuildMemberRecord& record : records)
    {
        // Records are merged by id: a known id is overwritten, and m_members is not cleared here,
        // unlike m_display.
        GuildMemberRecord& kept = m_members[record.id] = record;
        kept.name = TerminatedName(record.name, kCharacterNameSize);
        // Under the applicant sort, records of other ranks are still stored but get no row.
        if (m_sortIndex != kApplicantSort || record.rank == GuildRank::kApplicant)
            m_display.push_back(record.id);
    }
    RefreshRows();
}

// Draws the rows in m_display order, so that a clicked row number can be used as an index into
// m_display. The number column starts at 1 on each page.
void CGuildMemberPanel::RefreshRows()
{
    auto& list = Get<CGUIListView>(List);
    list.Clear();
    int row = 0;
    for (const CreatureId id : m_display)
    {
        const auto found = m_members.find(id);
        if (found == m_members.end())
            continue;
        const GuildMemberRecord& member = found->second;
        const std::string cells[] = {Format("%d", ++row), member.name, GuildRankTitle(member.rank),
                                     Format("%d", member.level), GuildClassName(member.classId)};
        for (int column = 0; column < 5; ++column)
            list.SetCell(column, cells[column], kColumnWidths[column], ControlLayout::kWhite);
    }
}

// Gives -1 for a member without a stored record, which means one outside the loaded data and not
// necessarily outside the guild.
int CGuildMemberPanel::GetMemberRank(CreatureId member) const
{
    const auto found = m_members.find(member);
    return found == m_members.end() ? -1 : found->second.rank;
}

void CGuildMemberPanel::SetMemberRank(CreatureId member, uint8_t rank)
{
    if (const auto found = m_members.find(member); found != m_members.end())
        found->second.rank = rank;
    // From here on it concerns the player's own rank, which is updated even when their record is
    // not among those loaded. The info window then gets the stored rights together with the new
    // rank.
    if (member != OwnCharacterId())
        return;
    GetOwnGuildStanding().rank = rank;
    CGuildInfoDlg& info = m_window.GetInfoDlg();
    info.SetGuildInfo(GetOwnGuildStanding().rights, rank);
    DropSiegeSelection();
}

void CGuildMemberPanel::SetWarFlag(CreatureId member, uint8_t flag)
{
    if (const auto found = m_members.find(member); found != m_members.end())
        found->second.warFlag = flag;
    SetText(WarFlag, TableText(flag != 0 ? Text::AtWar : Text::NotAtWar));
}

// More than a redraw: it starts with a new member request, which empties m_members and m_display
// until SetList answers.
void CGuildMemberPanel::UpdateButtons()
{
    RequestMembers();
    const uint8_t rank = GetOwnGuildRank();
    const bool war = IsWarTime();
    struct Buttons
    {
        bool rightsShown, rightsEnabled, downShown, downEnabled, backShown, backEnabled;
    };
    // In each case exactly one of RankDown and RankBack is shown. A lowered player gets RankBack,
    // an applicant sees Rights and RankDown greyed, and the other ranks can use RankDown except in
    // war time.
    const Buttons buttons = rank == GuildRank::kLowered     ? Buttons{true, true, false, false, true, true}
                            : rank == GuildRank::kApplicant ? Buttons{true, false, true, false, false, false}
                                                            : Buttons{true, true, true, !war, false, false};
    ShowControl(Rights, buttons.rightsShown);
    Enable(Rights, buttons.rightsEnabled);
    ShowControl(RankDown, buttons.downShown);
    Enable(RankDown, buttons.downEnabled);
    ShowControl(RankBack, buttons.backShown);
    Enable(RankBack, buttons.backEnabled);
    const TAVCreature* creature = FindOwnCreature();
    // Has to follow the table above, since it overrides it: in this state Rights disappears and
    // RankBack cannot be pressed, whatever the rank.
    if (creature && creature->marks.guildState == 1)
    {
        ShowControl(Rights, false);
        Enable(RankBack, false);
    }
    // The request above dropped the records, so the details of the last selected member go too.
    for (const int id : {FirstValue, SecondValue, Zone, WarFlag})
        SetText(id, "");
}

// Remembers the member's id and not the row, so the choice does not shift to someone else when the
// rows change. A row out of range keeps the previous choice.
void CGuildMemberPanel::SelectRow(int row)
{
    if (row >= 0 && static_cast<size_t>(row) < m_display.size())
        m_selected = m_display[static_cast<size_t>(row)];
}

void CGuildMemberPanel::SelectMember(int row)
{
    // The menus close before the row is checked, so a click on no row closes them too.
    ShowControl(MemberMenu, false);
    ShowControl(ApplicantMenu, false);
    if (row < 0 || static_cast<size_t>(row) >= m_display.size())
        return;
    SelectRow(row);
    const auto found = m_members.find(m_selected);
    if (found == m_members.end())
        return;
    const GuildMemberRecord& member = found->second;
    SetText(FirstValue, FormatThousands(member.figures[0]));
    SetText(SecondValue, FormatThousands(member.figures[1]));
    SetText(Zone, GuildZoneName(member.zone));
    SetText(WarFlag, TableText(member.warFlag != 0 ? Text::AtWar : Text::NotAtWar));
}

// Starts with everything allowed and takes away what the ranks forbid. Items 0 to 2 give ranks 1
// to 3, item 3 lowers the player's own rank to 3, item 4 expels and item 5 whispers.
std::array<bool, CGuildMemberPanel::kMemberItems> CGuildMemberPanel::EnableMemberMenu(int memberRank, int ownRank,
                                                                                      bool self, uint8_t expelRight)
{
    std::array<bool, kMemberItems> items;
    items.fill(true);
    const auto disable = [&](std::initializer_list<int> which) {
        for (const int item : which)
            items[static_cast<size_t>(item)] = false;
    };
    // These ranks are left with whispering alone.
    if (ownRank == 3 || ownRank == 4 || ownRank == 5)
        disable({0, 1, 2, 3, 4});
    else if (ownRank == 2)
    {
        // Rank 2 gives no ranks to others but may expel. For a member of rank 3 with expelRight 0,
        // items 0 to 3 end up off and expelling and whispering stay. An expelRight of 1 takes
        // expelling away as well.
        disable({0, 1, 2});
        if (memberRank == 1)
            disable({3, 4});
        if (expelRight == 1 || memberRank == 1 || memberRank == 2)
            disable({4});
        // Written after the checks above so that it has the last word: rank 2 can step down itself
        // but cannot expel itself.
        if (self)
        {
            items[MakeMemberSelf] = true;
            items[Expel] = false;
        }
        else
            items[MakeMemberSelf] = false;
    }
    else if (ownRank == 1)
    {
        // Rank 1 gets the items that would change something. A member of rank 2 can be given rank
        // 1 or 3, one of rank 3 can be given rank 1 or 2, and ranks 4 and 5 can only be expelled
        // or whispered to. Another rank 1 entry, which includes the player's own, offers nothing.
        if (memberRank == 1)
            disable({0, 1, 2, 3, 4, 5});
        else if (memberRank == 2)
            disable({1, 3});
        else if (memberRank == 3)
            disable({2, 3});
        else if (memberRank == 4 || memberRank == 5)
            disable({0, 1, 2, 3});
    }
    if (self)
        items[Whisper] = false;
    return items;
}

// The right matters just for ranks 2 and 3; ranks 4 and 5 are turned down regardless, and rank 1
// is accepted regardless.
bool CGuildMemberPanel::EnableApplicantMenu(int ownRank, uint8_t applicantRight)
{
    return !((ownRank == 2 && applicantRight == 1) || (ownRank == 3 && applicantRight == 2) || ownRank == 4 ||
             ownRank == 5);
}

void CGuildMemberPanel::OpenMenu(int x, int y)
{
    // A click beside the rows opens nothing, even with a member chosen before.
    const int row = Get<CGUIListView>(List).GetSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= m_display.size())
        return;
    SelectRow(row);
    const auto found = m_members.find(m_selected);
    if (found == m_members.end())
        return;
    const int memberRank = found->second.rank;
    const int ownRank = GetOwnGuildRank();
    // The click is in the list's own coordinates; the menus lie on the page beside the list, within the page.
    const auto& list = Get<CGUIListView>(List);
    // Turns the click into page coordinates, moves it up by 50 and keeps the whole menu on the
    // page. With the list at {13, 59}, a click at {280, 100} gives {293, 109}; the member menu is
    // 130 wide, so x is held at 198.
    const auto place = [&](CGUIListBox& menu) {
        const int menuX = std::clamp(list.GetX() + x, 0, kPageSize.width - menu.GetWidth());
        const int menuY = std::clamp(list.GetY() + y - 50, 0, kPageSize.height - menu.GetHeight());
        menu.SetPosition(menuX, menuY);
    };
    if (m_sortIndex != kApplicantSort)
    {
        // Kept in a member because OnMemberMenu checks it when the click comes. A forbidden item
        // still gets a row, only in another colour, so that row numbers stay equal to item
        // numbers.
        m_memberItems =
            EnableMemberMenu(memberRank, ownRank, m_selected == OwnCharacterId(), GetOwnGuildRight(GuildRight::kExpel));
        auto& menu = Get<CGUIListBox>(MemberMenu);
        menu.Clear();
        for (int item = 0; item < kMemberItems; ++item)
            menu.AddRow(TableText(kMemberItemTexts[static_cast<size_t>(item)]),
                        m_memberItems[static_cast<size_t>(item)] ? kEnabledItem : kDisabledItem, kHighlight);
        place(menu);
        menu.Show(true);
        return;
    }
    const uint8_t right = GetOwnGuildRight(GuildRight::kApplicants);
    // SetList lists just applicants under this sort, but SetMemberRank can change a listed one
    // afterwards while the row remains, so the member's rank is checked again.
    if (ownRank == 4 || ownRank == 5 || memberRank == 3)
        return;
    // A right of 2 opens the menu to rank 2, and a right of 3 opens it to ranks 2 and 3. Rank 1
    // passes with any value.
    if ((ownRank == 2 && right != 2 && right != 3) || (ownRank == 3 && right != 3))
        return;
    m_applicantItems = EnableApplicantMenu(ownRank, right);
    auto& menu = Get<CGUIListBox>(ApplicantMenu);
    menu.Clear();
    for (const int text : {2048, 2049})
        menu.AddRow(TableText(text), m_applicantItems ? kEnabledItem : kDisabledItem, kHighlight);
    place(menu);
    menu.Show(true);
}

// Stores the member with the question, because m_selected may move on while the box is open. The
// box writes through a pointer into the question, so the question must stay at its address; the
// answer is zeroed first so that Update cannot act on an old one.
void CGuildMemberPanel::Ask(Question& question, std::string_view text)
{
    question = {.answer = 0, .subject = m_selected};
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, MessageBoxStyle::kYesNo);
    box.answer = &question.answer;
}

void CGuildMemberPanel::OnMemberMenu(int item)
{
    ShowControl(MemberMenu, false);
    if (item < 0 || item >= kMemberItems || !m_memberItems[static_cast<size_t>(item)])
        return;
    // A new request can empty m_members while the menu is open, so the record is looked up again.
    const auto found = m_members.find(m_selected);
    if (found == m_members.end())
        return;
    const std::string& name = found->second.name;
    if (item == Whisper)
    {
        CChatDlg* chat = GetChatDlg();
        if (!chat)
            return;
        CGUIEdit& edit = chat->GetInputEdit();
        // Prepares the chat line as /s, the name and a space, and moves the focus there; the
        // player types the message and sends it.
        edit.SetText("/s " + name + " ");
        edit.SetFocus();
        edit.SetFocusState(true);
        return;
    }
    const int question = kMemberQuestions[static_cast<size_t>(item)];
    // The question about the player's own rank is used as it stands; the others have the member's
    // name formatted in.
    Ask(m_memberAnswers[static_cast<size_t>(item)],
        item == MakeMemberSelf ? TableText(question) : Format(TableText(question), name));
}

// Item 0 rejects and item 1 accepts; Update reads m_applicantAnswers by the same numbers.
void CGuildMemberPanel::OnApplicantMenu(int item)
{
    ShowControl(ApplicantMenu, false);
    if (item < 0 || item > 1 || !m_applicantItems)
        return;
    const auto found = m_members.find(m_selected);
    if (found == m_members.end())
        return;
    Ask(m_applicantAnswers[static_cast<size_t>(item)],
        Format(TableText(item == 0 ? Text::RejectQuestion : Text::AcceptQuestion), found->second.name));
}

// The meaning of value depends on the command: the new rank for SetRank, the player's own id for
// Remove. Without game data the guild id goes out as 0.
void CGuildMemberPanel::SendCommand(CreatureId subject, uint32_t value, uint8_t command) const
{
    const CGameData* game = FindGameData();
    SendCharGuildCmd(GuildLink(), game ? game->status.character.profile.guildId : 0, subject, value,
                     static_cast<GuildCommand>(command));
}

// Only asks; Update sends the request once the box has written its answer. Without an own creature
// the state check is passed over and the question still appears.
void CGuildMemberPanel::AskOwnRankDown()
{
    const TAVCreature* creature = FindOwnCreature();
    if (creature && (creature->marks.guildState == 1 || creature->marks.guildState == 2))
        return ShowNotice(TableText(Text::AffiliateRefused));
    m_rankDownAnswer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(Text::RankDownQuestion), MessageBoxStyle::kYesNo);
    box.answer = &m_rankDownAnswer;
}

void CGuildMemberPanel::AskOwnRankBack()
{
    m_rankBackAnswer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(Text::RankBackQuestion), MessageBoxStyle::kYesNo);
    box.answer = &m_rankBackAnswer;
}

// Does nothing if the player's creature already carries the mark. Outside war time the notice goes
// out at once, while in war time the player has to confirm first.
void CGuildMemberPanel::EnterWarTime()
{
    const TAVCreature* creature = FindOwnCreature();
    if (!creature || creature->marks.secondWar != 0)
        return;
    if (!IsWarTime())
    {
        SendCharCastleNotice(GuildLink(), OwnCharacterId(), 1, WarFlagKind::Second);
        return;
    }
    CGameData* game = FindGameData();
    if (!game)
        return;
    // The application's update turns the answer into the request.
    game->answers.castleNoticeConfirm = 0;
    // This answer goes into the game data and not into a field of the panel, so Update below does
    // not handle it.
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(Text::WarQuestion), MessageBoxStyle::kYesNo);
    box.answer = &game->answers.castleNoticeConfirm;
}

// The counterpart of EnterWarTime: it needs the mark to be 1 and sends 0. War time leads to a
// refusal here and not to a question, and outside it the notice goes out without asking.
void CGuildMemberPanel::WithdrawWar()
{
    const TAVCreature* creature = FindOwnCreature();
    if (!creature || creature->marks.secondWar != 1)
        return;
    if (creature->marks.guildState == 1)
        return ShowNotice(TableText(Text::AffiliateWarRefused));
    if (IsWarTime())
        return ShowNotice(TableText(Text::WarLeaveRefused));
    SendCharCastleNotice(GuildLink(), OwnCharacterId(), 0, WarFlagKind::Second);
}

// Polls the answer fields that the message boxes write to. Each answer is cleared in the pass that
// reads it, so a command goes out once per question.
void CGuildMemberPanel::Update()
{
    SetText(SortCaption, TableText(kSortTexts[static_cast<size_t>(m_sortIndex)]));
    const CreatureId own = OwnCharacterId();
    if (IsAcceptedAnswer(m_rankDownAnswer))
    {
        // An applicant has no rank to lower, so the same question takes them out of the guild.
        if (GetOwnGuildRank() == GuildRank::kApplicant)
            SendCommand(own, own, static_cast<uint8_t>(GuildCommand::Remove));
        else
            SendCommand(own, GuildRank::kLowered, static_cast<uint8_t>(GuildCommand::SetRank));
        // The buttons swap at once without waiting for a reply; the next UpdateButtons sets them
        // from the actual rank.
        ShowControl(RankDown, false);
        ShowControl(RankBack, true);
    }
    m_rankDownAnswer = 0;
    if (IsAcceptedAnswer(m_rankBackAnswer))
    {
        SendCommand(own, GuildRank::kMember, static_cast<uint8_t>(GuildCommand::SetRank));
        ShowControl(RankDown, true);
        ShowControl(RankBack, false);
    }
    m_rankBackAnswer = 0;
    // Each question's request: the rank given, or the expulsion.
    constexpr std::array<uint32_t, 4> kRanks = {1, 2, 3, 3};
    // kRanks covers items 0 to 3, so Expel, item 4, has to be tested before the lookup. Items 2
    // and 3 both give rank 3 and differ in the question asked.
    for (size_t item = 0; item < m_memberAnswers.size(); ++item)
    {
        Question& question = m_memberAnswers[item];
        if (IsAcceptedAnswer(question.answer))
        {
            if (item == Expel)
                SendCommand(question.subject, own, static_cast<uint8_t>(GuildCommand::Remove));
            else
                SendCommand(question.subject, kRanks[item], static_cast<uint8_t>(GuildCommand::SetRank));
        }
        // A yes or a no both clear the question. While the answer is 0 the box may still be open,
        // so the subject has to be kept.
        if (question.answer != 0)
            question = {};
    }
    for (size_t item = 0; item < m_applicantAnswers.size(); ++item)
    {
        Question& question = m_applicantAnswers[item];
        if (IsAcceptedAnswer(question.answer))
        {
            // Rejecting is sent as a removal of the applicant and accepting as a change to the
            // member rank.
            if (item == 0)
                SendCommand(question.subject, own, static_cast<uint8_t>(GuildCommand::Remove));
            else
                SendCommand(question.subject, GuildRank::kMember, static_cast<uint8_t>(GuildCommand::SetRank));
        }
        if (question.answer != 0)
            question = {};
    }
}

// Just the menus are closed; an open question keeps its field and can still be answered.
void CGuildMemberPanel::OnHide()
{
    ShowControl(MemberMenu, false);
    ShowControl(ApplicantMenu, false);
}

void CGuildMemberPanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    switch (id)
    {
    case List:
        SelectMember(event.value);
        break;
    case MemberMenu:
        OnMemberMenu(event.value);
        break;
    case ApplicantMenu:
        OnApplicantMenu(event.value);
        break;
    case PrevSort:
    case NextSort:
        // Adding kSortCount - 1 steps back without going negative: with 10 sorts, 0 becomes (0 +
        // 9) % 10 = 9, and forward from 9 gives 0. The new order starts at its first page.
        m_sortIndex = (m_sortIndex + (id == PrevSort ? kSortCount - 1 : 1)) % kSortCount;
        m_firstRow = 0;
        RequestMembers();
        break;
    case PrevPage:
    case NextPage:
        // The arrow only records the direction; RequestMembers makes the turn and sets it back to
        // 0, so later requests stay on the page.
        m_direction = id == PrevPage ? 2 : 1;
        RequestMembers();
        break;
    case Rights: {
        CGuildInfoDlg& info = m_window.GetInfoDlg();
        // Filled before it is shown, so that the window opens with the current rights and rank.
        info.SetGuildInfo(GetOwnGuildStanding().rights, GetOwnGuildRank());
        info.Show(true);
        break;
    }
    case RankDown:
        AskOwnRankDown();
        break;
    case RankBack:
        AskOwnRankBack();
        break;
    case EnterWar:
        EnterWarTime();
        break;
    case LeaveWar:
        WithdrawWar();
        break;
    default:
        break;
    }
}
