/*
 * Applies the server's party packets to the client's party record and to the windows that show it.
 * The handlers keep the parsed reply, test it, and then change the party inside the game data's
 * status, the other characters' records or the party finder's lists. Party commands are sorted by
 * kind: an invitation becomes a question box, the others run against the status and redraw the
 * community pages. Arrival and departure lines share a counter in the member's state, which a zone
 * change sets so that one move isn't announced twice.
 */
#include "client/game/handlers/PartyHandlers.h"

#include "client/core/CreatureIdRules.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/ReplyMessages.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/PartyMemberPackets.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/community/PartyDlg.h"
#include "client/ui/community/PartyOptionPanel.h"

#include <algorithm>
#include <utility>

namespace
{
// Numbers in the text table. The arguments differ from text to text, so a new use must match the
// order of an existing one: RaisedBy takes the raiser before the member, while FellToMonster and
// FellToCharacter take the member first.
enum class Text
{
    Invitation = 276,
    Joined = 277,
    Refused = 278,
    Arrived = 279,
    Departed = 280,
    OwnExpelled = 281,
    Expelled = 282,
    OwnLeft = 283,
    Left = 284,
    NewLeader = 285,
    Dissolved = 286,
    RequestFailed = 366,
    Marked = 483,
    AllMarked = 484,
    Unmarked = 485,
    AllUnmarked = 486,
    MovedZone = 2931,
    NewLevel = 2933,
    NewClass = 2934,
    FellToMonster = 2936,
    Fell = 2935,
    FellToGuildMember = 2937,
    FellToCharacter = 2938,
    FellAlone = 142,
    Rose = 2939,
    RaisedBy = 2940,
    Raised = 2941,
};

// Start value of a member's notice counter after a zone change. From 2 it goes to 1 and then 0
// while two notices are swallowed; the third is printed.
constexpr uint8_t kNoticesSkippedAfterMove = 2;

// Pairs of a failed command's error and the text number of its box, so error 10 shows text 2759.
// Error 9 is absent because it goes to the chat instead, and error 8 has neither.
constexpr std::pair<uint16_t, int> kCommandErrorBoxes[] = {
    {2, 322}, {3, 323}, {4, 324}, {5, 325}, {6, 326}, {7, 327}, {10, 2759}, {11, 2760}, {12, 2761},
};

// Null without game data. The result points into the game data, so it must not be kept beyond it.
CCharStatus* FindStatus()
{
    CGameData* game = FindGameData();
    return game ? &game->status : nullptr;
}

/// The party page's list and buttons; the party-finding page's boxes take the two confirmed options.
void RefreshCommunityParty()
{
    // The two panels are looked up separately, so a missing party page doesn't keep the option
    // page from being updated.
    if (CCommunityPartyPanel* page = GetCommunityPartyPanel())
    {
        page->UpdateList();
        page->UpdateButtons();
    }
    if (CPartyOptionPanel* options = GetPartyOptionPanel())
    {
        // The options are stored as whole words from the server; any value other than 0 counts as
        // switched on.
        const std::array<int32_t, 2>& flags = GetSocialRequestState().partyOptions;
        options->EnableButtons(flags[0] != 0, flags[1] != 0);
    }
}

/// Only while the party page is shown.
void RefreshVisiblePartyPage()
{
    const CCommunityDlg* window = GetCommunityDlg();
    CCommunityPartyPanel* page = GetCommunityPartyPanel();
    // Both tests are needed: the page has its own visibility apart from that of the window around
    // it.
    if (!window || !page || !window->IsVisible() || !page->IsVisible())
        return;
    page->UpdateList();
    page->UpdateButtons();
}

// Only hides the window. The party record stays as it is, so callers clear it themselves.
void HidePartyWindow()
{
    if (CPartyDlg* party = GetPartyDlg())
        party->Show(false);
}

/// A notice of arrival or departure, unless the member's counter holds it back.
void NoticeMove(PartyMember* member, Text text)
{
    // Callers hand over the pointer from their status call untested, so null has to mean that
    // there is nobody to announce.
    if (!member)
        return;
    // A reference, so the countdown stays in the member's state between packets. Testing for 0
    // before the decrement keeps the byte from wrapping to 255.
    uint8_t& counter = member->state.noticeCounter;
    if (counter == 0)
        PrintChatLine(FormatTableText(text, member->name), ChatType::kMemberNews);
    else
        --counter;
}

// Puts an invitation to the player as a yes/no box. The answer isn't awaited here: the box is tied
// to a word in the process's question record, together with the inviter's id, and SendPartyAnswer
// deals with it later.
void AskInvitation(const CharPartyCmdReply& reply)
{
    CGameProcess* process = GetGameProcess();
    if (!process)
        return;
    // With a game window open the player isn't asked at all; the inviter gets a refusal at once.
    if (IsAnyGameWindowOpen())
    {
        RequestPartyCmd(reply.subjectId, static_cast<uint32_t>(PartyCommand::Refuse));
        return;
    }
    // Showing the box closes a question still open, which answers into the same word; that answer goes to the one
    // who asked it before the word passes to the new inviter.
    CMessageBox& box = CMessageBox::Create();
    box.Show(FormatTableText(Text::Invitation, reply.subjectName), MessageBoxStyle::kYesNo);
    process->SendPartyAnswer();
    // Starts the new question with answer 0, so that what was answered to the previous inviter
    // can't count for this one.
    process->questions.party = {.answer = 0, .other = reply.subjectId, .kind = 0};
    // The box holds a pointer into the process, not a copy, so the question record must stay in
    // place while the box is open.
    box.answer = &process->questions.party.answer;
}

/// The own character leaves the party, or another member does.
void Depart(CCharStatus& status, const CharPartyCmdReply& reply, Text own, Text other, int ownLine)
{
    // The subject is the one who goes, whether by leaving or by being expelled. For the own
    // character the whole party ends here; for another only that member is taken out.
    if (reply.subjectId == OwnCharacterId())
    {
        status.ClearParty();
        HidePartyWindow();
        PrintChatLine(TableText(own), ownLine);
        // Clearing the party also drops the members' notice counters, which are all the party notice state there is.
        return;
    }
    // The name comes from the reply and not from the member list, so the line can be printed even
    // for someone the list doesn't hold.
    PrintChatLine(FormatTableText(other, reply.subjectName), ChatType::kInfo);
    status.RemovePartyMember(reply.subjectId);
}

// Sets or clears the mark of one member or of the whole party. A subject id of 0 means everyone:
// with marked true, each member is marked and text 484 is printed once, whereas a real id touches
// one member and prints text 483 with the name.
void SetMarks(CCharStatus& status, const CharPartyCmdReply& reply, bool marked)
{
    if (reply.subjectId != 0)
    {
        if (PartyMember* member = status.FindPartyMember(reply.subjectId))
            member->marked = marked;
        // Printed whether or not the member was found, as the name is taken from the reply.
        PrintChatLine(FormatTableText(marked ? Text::Marked : Text::Unmarked, reply.subjectName),
                      ChatType::kMemberNews);
        return;
    }
    for (PartyMember& member : status.GetPartyMembers())
        member.marked = marked;
    PrintChatLine(TableText(marked ? Text::AllMarked : Text::AllUnmarked), ChatType::kMemberNews);
}

// Carries out a command that the server has confirmed. The meaning of reply.value depends on the
// command: a packed zone word for Accept and MemberArrived, a switch setting for the two search
// options. Invite never gets here, since the caller handles it first, and an unknown command
// changes nothing.
void RunPartyCommand(CCharStatus& status, const CharPartyCmdReply& reply)
{
    CSocialRequestState& social = GetSocialRequestState();
    switch (reply.command)
    {
    case PartyCommand::Accept:
        PrintChatLine(FormatTableText(Text::Joined, reply.subjectName), ChatType::kInfo);
        status.AddPartyMember(reply.subjectId, ZoneWord{reply.value}, reply.subjectName);
        // A changed membership switches both search options off, as a complete party record does
        // in ParseCharPartyInfo. The caller's refresh then shows this on the option page.
        social.partyOptions = {};
        return;
    case PartyCommand::Refuse:
        social.AddTimedId(reply.subjectId);
        PrintChatLine(FormatTableText(Text::Refused, reply.subjectName), ChatType::kNotice);
        return;
    case PartyCommand::Expel:
        // Being expelled oneself is printed as a notice, while leaving of one's own accord is
        // plain information. The line about another member is information in both cases.
        return Depart(status, reply, Text::OwnExpelled, Text::Expelled, ChatType::kNotice);
    case PartyCommand::Leave:
        return Depart(status, reply, Text::OwnLeft, Text::Left, ChatType::kInfo);
    case PartyCommand::TransferLead:
        PrintChatLine(FormatTableText(Text::NewLeader, reply.subjectName), ChatType::kInfo);
        status.SetPartyLeader(reply.subjectId);
        return;
    case PartyCommand::Dissolved:
        // No subject is compared here, because a dissolved party ends for every member alike.
        status.ClearParty();
        HidePartyWindow();
        PrintChatLine(TableText(Text::Dissolved), ChatType::kNotice);
        return;
    case PartyCommand::MemberArrived:
        // An arrival counts only in the zone the player is in. For any other zone neither the
        // member's value nor the notice counter is touched, so a counter of 2 stays 2.
        if (static_cast<uint32_t>(ZoneWord{reply.value}.Zone()) == GetStatusHost().GetCurrentZone())
            NoticeMove(status.SetPartyMemberValue(reply.subjectId, ZoneWord{reply.value}), Text::Arrived);
        return;
    case PartyCommand::MemberDeparted:
        // Unlike an arrival, a departure is applied without comparing zones. It uses up one step
        // of the same counter when that isn't 0.
        NoticeMove(status.ClearPartyMemberInfo(reply.subjectId), Text::Departed);
        return;
    case PartyCommand::FirstSearchSwitch:
        // Only the stored option changes here; the buttons follow when the caller refreshes the
        // community pages.
        social.partyOptions[0] = static_cast<int32_t>(reply.value);
        return;
    case PartyCommand::SecondSearchSwitch:
        social.partyOptions[1] = static_cast<int32_t>(reply.value);
        return;
    case PartyCommand::SetMark:
        return SetMarks(status, reply, true);
    case PartyCommand::ClearMark:
        return SetMarks(status, reply, false);
    default:
        return;
    }
}
} // namespace

// Replaces the whole party record with the one in the packet, rather than merging the two.
bool ParseCharPartyInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharPartyInfoReply> reply = Keep(ReadCharPartyInfo(packet));
    CCharStatus* status = FindStatus();
    if (!status)
        return false;
    if (!reply.Succeeded())
    {
        // A failed reply keeps the party's id and leader but names no members, so the record is
        // set with the other fields at their defaults.
        status->SetParty({.partyId = status->GetPartyId(), .leaderId = status->GetPartyLeader()});
        return false;
    }
    // Has to be read before SetParty replaces the list. The party window opens only when the list
    // goes from empty to filled: 0 to 3 members opens it, 3 to 4 doesn't, so a player who closed
    // it isn't disturbed.
    const bool hadMembers = !status->GetPartyMembers().empty();
    status->SetParty(reply.body);
    GetSocialRequestState().partyOptions = {};
    RefreshCommunityParty();
    if (!hadMembers && !status->GetPartyMembers().empty() && GetGameProcess() && GetGameScene())
        if (CPartyDlg* party = GetPartyDlg())
            party->Show(true);
    return true;
}

// Sorts the reply to a party command into failure, invitation or confirmed change. Only the last
// alters the party record.
bool ParseCharPartyCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharPartyCmdReply> reply = Keep(ReadCharPartyCmd(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded())
    {
        // A failure redraws the panels too, from the party as it stands. This branch needs no
        // status, which is why the null test comes after it.
        RefreshCommunityParty();
        // Searches by the first half of the pairs. An error that is neither listed nor 9 is
        // dropped without a word to the player.
        const auto box = std::ranges::find(kCommandErrorBoxes, reply.error, &std::pair<uint16_t, int>::first);
        if (box != std::end(kCommandErrorBoxes))
            ShowTextBox(box->second);
        else if (reply.error == 9)
            PrintChatLine(TableText(Text::RequestFailed), ChatType::kNotice);
        return false;
    }
    if (!status)
        return false;
    // An invitation asks a question and leaves the party unchanged, so it returns before the
    // refresh below.
    if (reply->command == PartyCommand::Invite)
    {
        AskInvitation(reply.body);
        return true;
    }
    RunPartyCommand(*status, reply.body);
    RefreshCommunityParty();
    return true;
}

// Keeps the party id in the records of characters, which are separate from the member list in the
// own status. It therefore neither prints a line nor redraws the party pages.
bool ParseCharPartyMemberState(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharPartyMemberStateReply> reply = Keep(ReadCharPartyMemberState(packet));
    if (!reply.Succeeded())
        return false;
    CCharDataManager& records = GetCreatureMgr().GetCharDataMgr();
    // A character without a record ends the handling here, even for Dissolved, which would
    // otherwise reach beyond that one record.
    CharData* record = records.GetCharData(reply->characterId);
    if (!record)
        return false;
    switch (reply->change)
    {
    case PartyCommand::Accept:
        record->standing.partyId = reply->partyId;
        break;
    case PartyCommand::Expel:
    case PartyCommand::Leave:
        // A party id of 0 stands for no party.
        record->standing.partyId = 0;
        break;
    case PartyCommand::Dissolved:
        // Goes through the record manager instead of the record found above, because every holder
        // of this party id is concerned and not just the character named.
        records.ReplacePartyId(reply->partyId, 0);
        break;
    default:
        break;
    }
    return true;
}

// Brings one member's details up to date. The kind decides which fields of the reply are used; the
// others are left unread.
bool ParseCharPartyMemberInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharPartyMemberInfoReply> reply = Keep(ReadCharPartyMemberInfo(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded() || !status)
        return false;
    PartyMember* member = status->FindPartyMember(reply->memberId);
    // A member who isn't in the list is no failure: the packet counts as handled and has no
    // effect.
    if (!member)
        return true;
    switch (reply->kind)
    {
    case PartyMemberInfoKind::Everything:
    case PartyMemberInfoKind::EverythingAgain:
        member->level = reply->level;
        member->classId = reply->classId;
        member->place = reply->place;
        member->value = reply->value;
        member->marked = true;
        if (reply->place.value != 0 && static_cast<uint32_t>(reply->place.Zone()) != GetStatusHost().GetCurrentZone())
            NoticeMove(status->SetPartyMemberValue(reply->memberId, reply->place), Text::Arrived);
        break;
    case PartyMemberInfoKind::Zone:
        PrintChatLine(
            FormatTableText(Text::MovedZone, member->name, GetZoneNameText(static_cast<uint8_t>(reply->place.Zone()))),
            ChatType::kMemberNews);
        // The line above has already told of the move, so the next two arrival or departure
        // notices for this member are held back by NoticeMove.
        member->state.noticeCounter = kNoticesSkippedAfterMove;
        member->place = reply->place;
        break;
    case PartyMemberInfoKind::Level:
        member->level = reply->level;
        PrintChatLine(FormatTableText(Text::NewLevel, member->name, static_cast<int>(reply->level)),
                      ChatType::kMemberNews);
        break;
    case PartyMemberInfoKind::Class:
        member->classId = reply->classId;
        PrintChatLine(FormatTableText(Text::NewClass, member->name, GetClassNameText(reply->classId)),
                      ChatType::kMemberNews);
        break;
    case PartyMemberInfoKind::Value:
        member->value = reply->value;
        break;
    default:
        break;
    }
    return true;
}

// Applies a batch of partial updates. A field that the packet leaves out keeps its old value, so
// an update carrying only hit points of 500 changes nothing else. An id that matches no member is
// passed over.
bool ParseCharPartyMemberUpdate(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharPartyMemberUpdateReply> reply = Keep(ReadCharPartyMemberUpdate(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded() || !status)
        return false;
    for (const PartyMemberUpdate& update : reply->updates)
    {
        for (PartyMember& member : status->GetPartyMembers())
        {
            if (member.id != update.memberId)
                continue;
            // Each axis is optional by itself: with only x sent, y and z stay where they were.
            member.position = {update.x.value_or(member.position.x), update.y.value_or(member.position.y),
                               update.z.value_or(member.position.z)};
            PartyMemberState& state = member.state;
            state.maxHitPoints = update.maxHitPoints.value_or(state.maxHitPoints);
            state.maxMana = update.maxMana.value_or(state.maxMana);
            state.hitPoints = update.hitPoints.value_or(state.hitPoints);
            state.mana = update.mana.value_or(state.mana);
            member.level = update.level.value_or(member.level);
            if (update.classId)
                member.classId = *update.classId;
            // Effects come as words that can be missing one by one. Word 2 of the update replaces
            // word 2 of the member, so the member's array must have at least as many words as the
            // update.
            for (size_t word = 0; word < update.statusEffects.size(); ++word)
                if (update.statusEffects[word])
                    state.effects.Words()[word] = *update.statusEffects[word];
        }
    }
    // Redrawn once after the whole batch, and only if the page can be seen.
    RefreshVisiblePartyPage();
    return true;
}

bool ParseCharPartyFind(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // Done before the reply is read, so that a failed search also releases the client for its next
    // request.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    const Reply<CharPartyFindReply> reply = Keep(ReadCharPartyFind(packet));
    if (!reply.Succeeded())
        return false;
    PartyFinderLists& lists = GetSocialRequestState().partyFinder;
    // New results replace the old ones. Because the failure test comes first, an unsuccessful
    // search leaves the previous lists standing.
    lists.upper.clear();
    lists.lower.clear();
    for (const PartySeekerRecord& seeker : reply->seekers)
        lists.upper.push_back({seeker.name, seeker.level, seeker.classId});
    // The third value differs between the lists: the class for a seeker above, the number of
    // members for an open party here.
    for (const OpenPartyRecord& party : reply->parties)
        lists.lower.push_back({party.name, party.level, party.memberCount});
    // The lists live in the social state, so they are filled even when the page doesn't exist.
    if (CPartyOptionPanel* page = GetPartyOptionPanel())
    {
        page->FillUpperList();
        page->FillLowerList();
    }
    return true;
}

bool ParseCharGuildInfoMessage(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildInfoMessageReply> reply = Keep(ReadCharGuildInfoMessage(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded() || !status)
        return false;
    // What befalls the own character is not announced by this handler.
    if (reply->memberId == OwnCharacterId())
        return true;

    // Hit points and mana are taken over whatever the kind is, before the line is chosen.
    for (PartyMember& member : status->GetPartyMembers())
    {
        if (member.id == reply->memberId)
        {
            member.state.hitPoints = reply->hitPoints;
            member.state.mana = reply->mana;
        }
    }

    const std::string& name = reply->memberName;
    // Kind 0 is a fall, 1 a rise and 2 being raised. For a fall the tests run from the most
    // specific cause down: a monster, then a character with a third name, then one with only a
    // second name, then nobody.
    switch (reply->kind)
    {
    case 0:
        if (GetCreatureKindFromIdBits(reply->otherId) == CreatureKind::Monster)
        {
            // The low 16 bits of the id are the monster's number in the table: 0x00051234 gives
            // 0x1234. If the table has no such monster, a text without a name is used.
            const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(reply->otherId & 0xFFFF);
            PrintChatLine(monster ? FormatTableText(Text::FellToMonster, name, monster->name.View())
                                  : FormatTableText(Text::Fell, name),
                          ChatType::kMemberFell);
        }
        else if (!reply->thirdName.empty())
            PrintChatLine(FormatTableText(Text::FellToGuildMember, name, reply->thirdName, reply->secondName),
                          ChatType::kMemberFell);
        else if (!reply->secondName.empty())
            PrintChatLine(FormatTableText(Text::FellToCharacter, name, reply->secondName), ChatType::kMemberFell);
        else
            PrintChatLine(FormatTableText(Text::FellAlone, name), ChatType::kMemberFell);
        break;
    case 1:
        PrintChatLine(FormatTableText(Text::Rose, name), ChatType::kMemberRose);
        break;
    case 2:
        // Without a second name the raiser is unknown and only the member is named.
        PrintChatLine(reply->secondName.empty() ? FormatTableText(Text::Raised, name)
                                                : FormatTableText(Text::RaisedBy, reply->secondName, name),
                      ChatType::kMemberRose);
        break;
    default:
        break;
    }
    // The page shows the own party only, so news with another party id needs no redraw.
    if (reply->partyId == status->GetPartyId())
        RefreshVisiblePartyPage();
    return true;
}
