/*
 * Fills the party page from the character status: a row and a flag box for each member, the
 * details of the selected one, and the buttons that send party commands. UpdateList hides the flag
 * boxes and rebuilds the rows; UpdateButtons then shows the boxes again and sets the leader's
 * buttons, so the two belong together in that order. The selection is kept as a name, not as a
 * row, and so survives a rebuild. UpdateFrame, run while this tab is in front, keeps the buttons
 * in step with being in a party or not.
 */
#include "client/ui/community/CommunityPartyPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/community/PartyDlg.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

namespace
{
using Control = CCommunityPartyPanel::Control;

CCommunityPartyPanel* g_partyPanel = nullptr;

// The same number as CCommunityDlg::Control::PartyPage, by which the window finds this page for
// its events.
constexpr int kPage = 1;
constexpr uint32_t kLeaderColour = 0xFF00FF00;
constexpr uint32_t kSelectedColour = 0xFFFFFF00;
// In bytes; SelectMember cuts the selected name to this length.
constexpr size_t kNameSize = 31;

enum Text
{
    Flag = 1977,
    KickButton = 1978,
    LeaderButton = 1979,
    LeaveButton = 1980,
    PartyWindowButton = 1981,
    AllFlagsOff = 1982,
    AllFlagsOn = 1983,
    LeaderHint = 1823,
    FlagHint = 1824,
    LeaveHint = 1825,
    AllFlagsHint = 1826,
    PartyWindowHint = 1827,
};

// Assigns a line to this page. The control ids here start again at 0, which is also the id of the
// window's tab strip, so the page number has to tell them apart.
constexpr ControlLayout P(ControlLayout line)
{
    return OnDialogPage(kPage, line);
}

// The slot number serves as the control id. The step of 15 is the row height of the list, and both
// start at 35: slot 0 lies at y 35, slot 3 at 80 and slot 9 at 170. The boxes stay hidden until
// UpdateButtons finds a member for them.
constexpr ControlLayout MemberFlag(int slot)
{
    ControlLayout line = CheckBox(slot, {222, 35 + 15 * slot}).Hidden().Tooltip(FlagHint, 3);
    line.size = {10, 10};
    return P(line);
}

const ControlLayout kControls[] = {
    P(Label({16, 11, 107, 22}, GUIAlign::Centre, communityui::kNameText)),
    P(Label({107, 11, 175, 22}, GUIAlign::Centre, communityui::kClassText)),
    P(Label({175, 11, 217, 22}, GUIAlign::Centre, communityui::kLevelText)),
    P(Label({217, 11, 244, 22}, GUIAlign::Centre, Flag)),
    P(ListView(Control::List, {16, 35}, {175, 181}, 3).RowHeight(15).Unscrolled()),
    MemberFlag(0),
    MemberFlag(1),
    MemberFlag(2),
    MemberFlag(3),
    MemberFlag(4),
    MemberFlag(5),
    MemberFlag(6),
    MemberFlag(7),
    MemberFlag(8),
    MemberFlag(9),
    P(Label({10, 242, 61, 253}, GUIAlign::Right, communityui::kNameText)),
    P(Label({10, 264, 61, 275}, GUIAlign::Right, communityui::kClassText)),
    P(Label({165, 242, 198, 253}, GUIAlign::Right, communityui::kGuildText)),
    P(Label({165, 264, 198, 275}, GUIAlign::Right, communityui::kLevelText)),
    P(Label({10, 287, 61, 298}, GUIAlign::Right, communityui::kZoneText)),
    P(Label({64, 242, 160, 253}, GUIAlign::Centre, ControlLayout::kNoText, Control::NameValue)),
    P(Label({64, 264, 131, 275}, GUIAlign::Centre, ControlLayout::kNoText, Control::ClassValue)),
    P(Label({201, 264, 237, 275}, GUIAlign::Centre, ControlLayout::kNoText, Control::LevelValue)),
    P(Label({64, 287, 131, 298}, GUIAlign::Centre, ControlLayout::kNoText, Control::ZoneValue)),
    P(IconLabel(Control::GuildMark, {209, 240}, {18, 12}).Hidden()),
    P(Button(Control::Kick, {101, 307}, 4, KickButton).Tooltip(kLineButtonHintText, 3)),
    P(Button(Control::Leader, {174, 307}, 4, LeaderButton).Tooltip(LeaderHint, 3)),
    P(Button(Control::Leave, {35, 344}, 4, LeaveButton).Tooltip(LeaveHint, 3)),
    P(Button(Control::PartyWindow, {172, 344}, 5, PartyWindowButton).Tooltip(PartyWindowHint, 3)),
    P(Button(Control::AllFlags, {104, 344}, 4, AllFlagsOff).Tooltip(AllFlagsHint, 3)),
};

constexpr BodyMark kMarks[] = {
    Box({7, 3}, {243, 223}, kCommunityFrame),
    Box({7, 230}, {243, 109}, kCommunityFrame),
    Line({13, 27}, {233, 1}, kCommunityLine),
    Box({64, 238}, {97, 19}),
    Box({201, 238}, {37, 18}),
    Box({64, 261}, {68, 19}),
    Box({201, 261}, {37, 18}),
    Box({64, 284}, {68, 18}),
};

constexpr int kNameWidth = 92;
constexpr int kClassWidth = 70;
constexpr int kLevelWidth = 49;

/// The own creature, or null; `siege` tells whether it is a castle structure or a siege weapon.
const TAVCreature* OwnCreature(bool& siege)
{
    const TAVCreature* own = GetCreatureMgr().GetCreature(OwnCharacterId());
    // False as well when there is no own creature, so a caller for whom that matters must test the
    // returned pointer too.
    siege = own && (IsCastleStructureId(own->siege.kindCode) || IsSiegeWeaponId(own->siege.kindCode));
    return own;
}

// Null while there is no game data. The methods below ask for it anew on each call and keep no
// pointer to it.
CCharStatus* FindStatus()
{
    CGameData* game = FindGameData();
    return game ? &game->status : nullptr;
}

void ShowPartyWindow(bool visible)
{
    if (CPartyDlg* party = GetPartyDlg())
        party->Show(visible);
}
} // namespace

CCommunityPartyPanel* GetCommunityPartyPanel()
{
    return g_partyPanel;
}

CCommunityPartyPanel::CCommunityPartyPanel(CGUIDialog& window) : CDialogPage(window, kPage)
{
    g_partyPanel = this;
}

std::span<const ControlLayout> CCommunityPartyPanel::Controls()
{
    return kControls;
}

std::span<const BodyMark> CCommunityPartyPanel::Marks()
{
    return kMarks;
}

// Hides the flag boxes along with the rows, as their control ids are the numbers from 0 to
// kFlagCount - 1. UpdateButtons is what shows them again.
void CCommunityPartyPanel::ClearList()
{
    Get<CGUIListView>(Control::List).Clear();
    for (int slot = 0; slot < kFlagCount; ++slot)
        ShowControl(slot, false);
}

// With the name empty, Kick and Leader do nothing until another row is clicked.
void CCommunityPartyPanel::ClearSelection()
{
    m_selectedName.clear();
    for (const int label : {Control::NameValue, Control::ClassValue, Control::LevelValue, Control::ZoneValue})
        SetText(label, "");
}

// Compares whole names, case included, with the first column and gives the first match, or -1.
int CCommunityPartyPanel::FindRow(std::string_view name) const
{
    const auto& list = Get<CGUIListView>(Control::List);
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (const std::string* cell = list.GetCellText(row, 0); cell && *cell == name)
            return row;
    return -1;
}

// Rebuilds the rows from the status, for at most kFlagCount members. Without a status the list
// stays empty and the selection is left alone.
void CCommunityPartyPanel::UpdateList()
{
    ClearList();
    const CCharStatus* status = FindStatus();
    if (!status)
        return;
    auto& list = Get<CGUIListView>(Control::List);
    CCreatureManager& creatures = GetCreatureMgr();
    for (const PartyMember& member :
         status->GetPartyMembers().first(std::min(status->GetPartyMembers().size(), static_cast<size_t>(kFlagCount))))
    {
        // An id of 0 marks an empty slot, which gets no row.
        if (member.id == 0)
            continue;
        // The first case that fits decides: leader, then selected, then a place of 0. A selected
        // leader therefore stays green, and a selected member whose place is 0 is yellow, not
        // grey.
        uint32_t colour = kCommunityWhite;
        if (member.id == status->GetPartyLeader())
            colour = kLeaderColour;
        else if (!m_selectedName.empty() && member.name == m_selectedName)
            colour = kSelectedColour;
        else if (member.place.value == 0)
            colour = kCommunityGrey;
        std::string className = GetClassNameText(member.classId);
        std::string level = Format("%d", member.level);
        // Class and level come from the party data at first. For a member whose creature is
        // present, the character record replaces both; if that creature has no record, the two
        // cells are left empty.
        if (member.place.value != 0)
        {
            if (const TAVCreature* creature = creatures.GetCreature(member.id))
            {
                const CharData* record = creatures.GetCharDataMgr().GetCharData(creature->GetId());
                className = record ? GetClassNameText(record->identity.classId) : std::string();
                level = record ? Format("%d", record->vitals.level) : std::string();
            }
        }
        list.SetCell(0, member.name, kNameWidth, colour);
        list.SetCell(1, className, kClassWidth, colour);
        list.SetCell(2, level, kLevelWidth, colour);
    }
    // The selected member is no longer in the list, so the details must not go on showing someone
    // whom the buttons cannot reach.
    if (FindRow(m_selectedName) < 0)
        ClearSelection();
}

// Sets the leader's buttons and the flag boxes from the status. It has to run after UpdateList,
// which hides the boxes.
void CCommunityPartyPanel::UpdateButtons()
{
    const CCharStatus* status = FindStatus();
    if (!status)
        return;
    bool siege = false;
    OwnCreature(siege);
    // Both ids can be 0, when there is no leader and no own character; without the second test
    // that would count as being the leader.
    const bool leader = status->GetPartyLeader() == OwnCharacterId() && OwnCharacterId() != 0;
    // A player who is a castle structure or siege weapon can neither leave nor lead, even as the
    // party's leader.
    if (siege)
    {
        for (const int button : {Control::Leave, Control::Kick, Control::Leader, Control::AllFlags})
            Enable(button, false);
    }
    else
    {
        for (const int button : {Control::Kick, Control::Leader, Control::AllFlags})
            Enable(button, leader);
        if (!leader)
            Get<CGUIButton>(Control::AllFlags).SetCaption(TableText(AllFlagsOff));
    }
    const std::span<const PartyMember> members = status->GetPartyMembers();
    // SetChecked below can raise CheckChanged. While this is set OnControl ignores that event;
    // otherwise each refresh would send the flags back as commands.
    m_settingFlags = true;
    for (size_t slot = 0; slot < members.size() && slot < static_cast<size_t>(kFlagCount); ++slot)
    {
        if (members[slot].id == 0)
            continue;
        // The box is addressed by slot number, the index that OnControl uses to find the member
        // again.
        auto& box = Get<CGUICheckBox>(static_cast<int>(slot));
        box.Show(true);
        if (leader)
            box.Enable(true);
        box.SetChecked(members[slot].marked);
    }
    m_settingFlags = false;
}

// Outside a party it disables all five buttons. In a party it enables only Leave and PartyWindow,
// since the other three depend on who leads and are left to UpdateButtons.
void CCommunityPartyPanel::UpdateFrame()
{
    const CCharStatus* status = FindStatus();
    if (!status)
        return;
    if (!status->GetPartyMembers().empty())
    {
        bool siege = false;
        // Without an own creature, or as a siege object, the buttons keep the state they have;
        // enabling Leave here would undo what UpdateButtons disabled.
        if (!OwnCreature(siege) || siege)
            return;
        Enable(Control::Leave, true);
        Enable(Control::PartyWindow, true);
        return;
    }
    for (const int button : {Control::Kick, Control::Leader, Control::Leave, Control::PartyWindow, Control::AllFlags})
        Enable(button, false);
}

// Copies the clicked row into the detail fields, adds zone and guild mark from the party data, and
// redraws the list with the new selection. The cells are read first, because UpdateList clears
// them.
void CCommunityPartyPanel::SelectMember()
{
    const auto& list = Get<CGUIListView>(Control::List);
    const int row = list.GetSelectedRow();
    if (row < 0 || row >= list.GetRowCount())
        return;
    const std::string name(CutText(CommunityCellText(list, row, 0), kNameSize));
    SetText(Control::NameValue, name);
    SetText(Control::ClassValue, CommunityCellText(list, row, 1));
    SetText(Control::LevelValue, CommunityCellText(list, row, 2));
    if (const CCharStatus* status = FindStatus())
    {
        for (const PartyMember& member : status->GetPartyMembers())
        {
            if (member.id == 0 || member.name != name)
                continue;
            // The zone is the top byte of the place: 0x07000012 >> 24 gives zone 7.
            SetText(Control::ZoneValue, GetZoneNameText(static_cast<uint8_t>(member.place.value >> 24)));
            ShowCommunityGuildMark(Get<CGUIIconLabel>(Control::GuildMark), name, member.value);
            break;
        }
    }
    // Must be set before UpdateList, which colours the row by this name and clears the details
    // when it finds no such row.
    m_selectedName = name;
    UpdateList();
    UpdateButtons();
}

// Sends a command in the name of the own character. The party id is 0 when there is no status.
void CCommunityPartyPanel::SendCommand(uint32_t target, uint8_t subCommand) const
{
    const CCharStatus* status = FindStatus();
    SendCharPartyCmd(GameLink(), target, OwnCharacterId(), status ? status->GetPartyId() : 0,
                     static_cast<PartyCommand>(subCommand));
}

void CCommunityPartyPanel::ToggleAllFlags()
{
    // Flips between 0 and 1. A change to 1 sends ClearMark and sets the caption AllFlagsOn; the
    // next click gives 0, sends SetMark and sets AllFlagsOff. The target 0 names no single member.
    m_allFlags ^= 1;
    // The first click after the page was built therefore sets every flag.
    SendCommand(0, static_cast<uint8_t>(m_allFlags == 1 ? PartyCommand::ClearMark : PartyCommand::SetMark));
    Get<CGUIButton>(Control::AllFlags).SetCaption(TableText(m_allFlags == 1 ? AllFlagsOn : AllFlagsOff));
}

// Handles the flag boxes first, by their id range, then double clicks, then plain clicks on the
// list and the buttons.
void CCommunityPartyPanel::OnControl(int id, const ControlEvent& event)
{
    if (id >= Control::FirstFlag && id < kFlagCount)
    {
        // A flag box answers to a change of its check only, and not to one that UpdateButtons
        // makes itself.
        if (event.kind != ControlEventKind::CheckChanged || m_settingFlags)
            return;
        // The party may have shrunk since the boxes were drawn, so the slot is checked against the
        // present member count before it is used as an index.
        const CCharStatus* status = FindStatus();
        if (!status || static_cast<size_t>(id) >= status->GetPartyMembers().size())
            return;
        const bool checked = Get<CGUICheckBox>(id).IsChecked();
        SendCommand(status->GetPartyMembers()[static_cast<size_t>(id)].id,
                    static_cast<uint8_t>(checked ? PartyCommand::SetMark : PartyCommand::ClearMark));
        return;
    }
    // The whisper goes to the name that SelectMember stored on an earlier click; the event's own
    // row is not looked at.
    if (event.kind == ControlEventKind::DoubleClick)
    {
        if (id == Control::List)
            CCommunityDlg::StartWhisper(m_selectedName);
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    switch (id)
    {
    case Control::List:
        return SelectMember();
    case Control::Kick:
    case Control::Leader: {
        const int row = m_selectedName.empty() ? -1 : FindRow(m_selectedName);
        const CCharStatus* status = FindStatus();
        if (row < 0 || !status || static_cast<size_t>(row) >= status->GetPartyMembers().size())
            return;
        const PartyCommand command = id == Control::Kick ? PartyCommand::Expel : PartyCommand::TransferLead;
        SendCommand(status->GetPartyMembers()[static_cast<size_t>(row)].id, static_cast<uint8_t>(command));
        return;
    }
    // The party window is hidden at once, without waiting for an answer to the request.
    case Control::Leave:
        RequestPartyCmd(0, static_cast<uint32_t>(PartyCommand::Leave));
        return ShowPartyWindow(false);
    case Control::PartyWindow:
        return ShowPartyWindow(true);
    case Control::AllFlags:
        return ToggleAllFlags();
    default:
        return;
    }
}
