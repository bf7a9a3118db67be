#include "client/game/handlers/GuildHandlers.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/handlers/KeepReply.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/NationNames.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel3.h"
#include "client/ui/guild/GuildPanel4.h"
#include "common/base/Format.h"

#include <array>
#include <set>

namespace
{
enum Text
{
    FoundingRefused = 1230,
    JoinedAsMember = 1231,
    JoinedUnknown = 1232,
    Founded = 1233,
    Applied = 1234,
    Refused = 1235,
    Left = 1236,
    RankChanged = 1237,
    RightsSaved = 1238,
    CommandFailedFirst = 1239, // to 1242 for errors 2 to 5
    OtherNation = 1243,
    FoundingFailed = 1244,
    CameOnline = 1245,
    WentOffline = 1246,
    InvitedOtherNation = 2978,
    NationTax = 2987,
    NationRefusedFirst = 2988, // to 2990 for errors 2 to 4
    ApplicantLeft = 3457,
    CommandError9 = 3873,
    AffiliateOwn = 3878,
    AffiliateOther = 3879,
    AffiliateJoinedOther = 3894,
    AffiliateJoinedOwn = 3895,
    AffiliateEndedFirst = 3908,
    AffiliateEndedSecond = 3909,
    AffiliateOtherEndedSecond = 3910,
    AffiliateOtherEndedFirst = 3911,
    RelationErrorFirst = 3926, // to 3940 for errors 2 to 16
    RelationQuestionNotice = 3941,
    RelationQuestion = 3942,
    RelationSecondQuestion = 3943,
    AffiliateQuestion = 4035,
    CommandError14 = 4036,
};

constexpr std::array<int, 7> kSafeErrors = {1185, 1189, 1190, 1191, 2352, 1730, 1731};
constexpr std::array<int, 5> kMarkErrors = {2767, 2768, 2769, 2770, 1082};

/// The relation results by kind: the text when the player's guild is the first guild, then when it is the second.
struct RelationLine
{
    int firstText;
    int firstType;
    int secondText;
    int secondType;
};
constexpr std::array<RelationLine, 6> kRelationLines = {{
    {3916, ChatType::kInfo, 3917, ChatType::kNotice},
    {3918, ChatType::kInfo, 3919, ChatType::kInfo},
    {3920, ChatType::kNotice, 3921, ChatType::kNotice},
    {3922, ChatType::kNotice, 3923, ChatType::kNotice},
    {3924, ChatType::kInfo, 3925, ChatType::kNotice},
    {3918, ChatType::kInfo, 3919, ChatType::kInfo},
}};

uint32_t OwnGuild()
{
    const CGameData* game = FindGameData();
    return game ? game->status.character.profile.guildId : 0;
}

bool IsOwnRankHigh()
{
    const uint8_t rank = GetOwnGuildRank();
    return rank == GuildRank::kMaster || rank == GuildRank::kSecond;
}

void Chat(std::string_view text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), type);
}

void Box(std::string_view text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kCloseOk);
}

void BoxOf(int error, int firstError, std::span<const int> texts)
{
    const int index = error - firstError;
    if (index >= 0 && index < static_cast<int>(texts.size()))
        Box(TableText(texts[static_cast<size_t>(index)]));
}

void SendMemberInfo(uint32_t guildId)
{
    SendCharGuildMemberInfo(GuildLink(), OwnCharacterId(), guildId);
}

CGuildListPanel* ListPanel()
{
    CGuildDlg* window = GetGuildDlg();
    return window ? &window->GetListPanel() : nullptr;
}

void SetOwnGuild(uint32_t id)
{
    CGameData* game = FindGameData();
    if (!game || game->status.character.profile.guildId == id)
        return;
    game->status.character.profile.guildId = id;
    if (CGuildListPanel* list = ListPanel())
        list->OnOwnGuildChanged();
}

/// A change to the guild table goes through the list panel while the guild window exists, so that the list shows it
/// too; the panel takes the same calls as the table.
template <typename Change>
void ChangeGuilds(const Change& change)
{
    if (CGuildListPanel* list = ListPanel())
        change(*list);
    else
        change(GetGuildTable());
}

CGuildMemberPanel* MemberPanel()
{
    CGuildDlg* window = GetGuildDlg();
    return window ? &window->GetMemberPanel() : nullptr;
}

CGuildPanel3* SafePanel()
{
    CGuildDlg* window = GetGuildDlg();
    return window ? &window->GetSafePanel() : nullptr;
}

CGuildPanel4* AffiliatePanel()
{
    CGuildDlg* window = GetGuildDlg();
    return window ? &window->GetAffiliatePanel() : nullptr;
}

/// The name in the character's data record, or the packet's when the client keeps no record of it.
std::string SubjectName(const CharData* record, const std::string& packetName)
{
    return record ? record->name : packetName;
}

void ShowOwnGuild()
{
    if (CGuildListPanel* list = ListPanel())
        list->ShowOwnGuild();
}

void SelectOwnGuild()
{
    if (CGuildListPanel* list = ListPanel())
        list->SelectGuild(-1);
}

void UpdateListButtons()
{
    if (CGuildListPanel* list = ListPanel())
        list->UpdateButtons();
}

void SetMemberRank(CreatureId member, uint8_t rank)
{
    if (CGuildMemberPanel* members = MemberPanel())
        members->SetMemberRank(member, rank);
    else if (member == OwnCharacterId())
        GetOwnGuildStanding().rank = rank;
}

/// The player left the guild or its affiliation ended: the window goes back to the list and every relation is gone.
void LeaveOwnGuild(uint32_t guildId, bool hideAffiliates)
{
    if (CGuildDlg* window = GetGuildDlg())
        window->ReturnToList(guildId, hideAffiliates);
    ChangeGuilds([](auto& guilds) { guilds.ClearRelations(); });
    SetOwnGuild(0);
}

void CommandError(const CharGuildCmdReply& reply, uint16_t error)
{
    switch (error)
    {
    case 2:
    case 3:
    case 4:
    case 5:
        Box(TableText(Text::CommandFailedFirst + error - 2));
        break;
    case 6: {
        const CCharDataManager& records = GetCharDataMgr();
        if (reply.command == GuildCommand::Invite && reply.subjectId == OwnCharacterId())
        {
            const CharData* inviter = records.GetCharData(reply.value);
            Box(Format(TableText(Text::InvitedOtherNation), SubjectName(inviter, reply.subjectName),
                       reply.subjectName));
            break;
        }
        const CharData* subject = records.GetCharData(reply.subjectId);
        const int nation = subject ? subject->identity.nation : 0;
        const int nationText = nation == 1   ? kFirstNationInLinesText
                               : nation == 2 ? NationNameText(2)
                                             : NationNameText(3);
        Box(Format(TableText(Text::OtherNation), SubjectName(subject, reply.subjectName), TableText(nationText)));
        break;
    }
    case 9:
        Box(TableText(Text::CommandError9));
        break;
    case 14:
        Chat(Format(TableText(Text::CommandError14), reply.subjectName), ChatType::kGuildNews);
        break;
    default:
        break;
    }
}

void Joined(const CharGuildCmdReply& reply, CharData* record, bool own)
{
    const std::string name = SubjectName(record, reply.subjectName);
    switch (reply.value)
    {
    case GuildRank::kMaster:
        Chat(Format(TableText(Text::Founded), name), ChatType::kGuildNews);
        if (record)
            record->standing.guildId = reply.guildId;
        GetOwnGuildStanding().rank = GuildRank::kMaster;
        ShowOwnGuild();
        if (CGuildPanel3* safe = SafePanel())
            safe->Refresh();
        break;
    case GuildRank::kMember:
        if (record)
            Chat(Format(TableText(Text::JoinedAsMember), record->name, reply.guildName), ChatType::kGuildJoined);
        else
            Chat(Format(TableText(Text::JoinedUnknown), reply.subjectName), ChatType::kGuildJoined);
        if (record)
            record->standing.guildId = reply.guildId;
        break;
    case GuildRank::kApplicant:
        Chat(Format(TableText(Text::Applied), name), ChatType::kGuildApplicant);
        if (record)
            record->standing.guildId = reply.guildId | kGuildPendingFlag;
        SetMemberRank(reply.subjectId, GuildRank::kApplicant);
        if (own)
        {
            SetOwnGuild(reply.guildId | kGuildPendingFlag);
            SendMemberInfo(reply.guildId);
        }
        UpdateListButtons();
        return;
    default:
        return;
    }
    if (own)
    {
        SetOwnGuild(reply.guildId);
        SendMemberInfo(reply.guildId);
    }
}

void MemberLeft(const CharGuildCmdReply& reply, CharData* record, bool own)
{
    const CGuildMemberPanel* members = MemberPanel();
    const int rank = members ? members->GetMemberRank(reply.subjectId) : -1;
    const int text = rank == GuildRank::kApplicant ? Text::ApplicantLeft : Text::Left;
    Chat(Format(TableText(text), SubjectName(record, reply.subjectName)), ChatType::kNotice);
    if (record)
        record->standing.guildId = 0;
    if (own)
        LeaveOwnGuild(reply.guildId, false);
    if (CGuildMemberPanel* panel = MemberPanel())
        panel->RefreshRows();
    UpdateListButtons();
}

void ChangeRank(const CharGuildCmdReply& reply, CharData* record, bool own)
{
    SetMemberRank(reply.subjectId, static_cast<uint8_t>(reply.value));
    Chat(Format(TableText(Text::RankChanged), SubjectName(record, reply.subjectName), GuildRankTitle(reply.value)),
         ChatType::kGuildNews);
    if (record)
        record->standing.guildId = reply.guildId;
    if (own)
    {
        SetOwnGuild(reply.guildId);
        SelectOwnGuild();
        SendMemberInfo(reply.guildId);
    }
}

void AffiliateRequested(const CharGuildCmdReply& reply, bool own)
{
    if (own)
    {
        if (TAVCreature* creature = GetCreatureMgr().GetCreature(OwnCharacterId()))
            creature->marks.guildState = 2;
        SetOwnGuild(reply.guildId | kGuildPendingFlag);
        Chat(Format(TableText(Text::AffiliateOwn), reply.guildName), ChatType::kInfo);
        UpdateListButtons();
        SendMemberInfo(reply.guildId);
    }
    else if (IsOwnRankHigh())
        Chat(Format(TableText(Text::AffiliateOther), reply.subjectName), ChatType::kInfo);
}

void AffiliateAccepted(const CharGuildCmdReply& reply, CharData* record, bool own)
{
    CGuildPanel4* affiliates = AffiliatePanel();
    if (affiliates)
    {
        affiliates->SetEntryRank(reply.subjectId, static_cast<uint8_t>(reply.value));
        affiliates->SetEntryState(reply.subjectId, 1);
    }
    if (record)
        record->standing.guildId = reply.guildId;
    if (own)
    {
        if (TAVCreature* creature = GetCreatureMgr().GetCreature(OwnCharacterId()))
            creature->marks.guildState = 1;
        SetOwnGuild(reply.guildId);
        SelectOwnGuild();
        Chat(Format(TableText(Text::AffiliateJoinedOwn), reply.guildName, reply.guildName), ChatType::kGuildJoined);
        SendMemberInfo(reply.guildId);
    }
    else if (IsOwnRankHigh())
    {
        const int level = affiliates ? affiliates->GetEntryLevel(reply.subjectId) : 1;
        const uint16_t classId = affiliates ? affiliates->GetEntryClass(reply.subjectId) : 0;
        Chat(Format(TableText(Text::AffiliateJoinedOther), level, GetClassNameText(classId), reply.subjectName),
             ChatType::kGuildJoined);
    }
}

void AffiliateEnded(const CharGuildCmdReply& reply, CharData* record, bool own)
{
    if (own)
    {
        TAVCreature* creature = GetCreatureMgr().GetCreature(OwnCharacterId());
        if (creature && record)
        {
            if (creature->marks.guildState == 2)
                Chat(Format(TableText(Text::AffiliateEndedFirst), reply.guildName), ChatType::kNotice);
            else if (creature->marks.guildState == 1)
                Chat(Format(TableText(Text::AffiliateEndedSecond), reply.guildName), ChatType::kNotice);
            record->standing.guildId = 0;
            creature->marks.guildState = 0;
        }
        LeaveOwnGuild(reply.guildId, true);
        UpdateListButtons();
    }
    else
    {
        TAVCreature* creature = GetCreatureMgr().GetCreature(reply.subjectId);
        const uint32_t state = creature ? creature->marks.guildState : reply.value;
        if (state == 1)
            Chat(Format(TableText(Text::AffiliateOtherEndedFirst), reply.subjectName), ChatType::kNotice);
        else if (state == 2 && IsOwnRankHigh())
            Chat(Format(TableText(Text::AffiliateOtherEndedSecond), reply.subjectName), ChatType::kNotice);
        if (creature && record)
        {
            record->standing.guildId = 0;
            creature->marks.guildState = 0;
        }
    }
    if (CGuildPanel4* affiliates = AffiliatePanel())
        affiliates->RefreshList();
}

void AskAffiliateConfirmation(const CharGuildCmdReply& reply)
{
    CGameProcess* process = GetGameProcess();
    if (!process)
        return;
    process->questions.guild = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(Format(TableText(Text::AffiliateQuestion), reply.guildName, reply.guildName), MessageBoxStyle::kYesNo);
    box.answer = &process->questions.guild;
}

/// A question whose answer the application's update turns into a relation request.
void AskRelation(std::string_view text, int32_t& answer)
{
    answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, MessageBoxStyle::kYesNo);
    box.answer = &answer;
}

void ApplyRelation(const CharGuildListReply& reply)
{
    const uint32_t own = OwnGuild() & kGuildIdMask;
    const uint32_t first = reply.firstGuildId & kGuildIdMask;
    const uint32_t second = reply.secondGuildId & kGuildIdMask;
    if (own == 0 || reply.kind >= kRelationLines.size() || (own != first && own != second))
        return;
    const bool ownActed = own == first;
    ChangeGuilds([&](auto& guilds) { guilds.ApplyRelationResult(ownActed ? second : first, reply.kind, ownActed); });
    const RelationLine& line = kRelationLines[reply.kind];
    const std::string text =
        reply.kind == 3
            ? Format(TableText(ownActed ? line.firstText : line.secondText), reply.firstName, reply.firstName)
            : Format(TableText(ownActed ? line.firstText : line.secondText), reply.firstName);
    if (CChatDlg* chat = GetChatDlg())
        chat->AddWrappedLines(text, OwnCharacterId(), ownActed ? line.firstType : line.secondType);
}
} // namespace

bool ParseCharCreateGuild(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCreateGuildReply> reply = Keep(ReadCharCreateGuild(packet));
    switch (reply.error)
    {
    case 0:
        if (reply->founderId == OwnCharacterId())
            SetOwnGuild(reply->guildId);
        else if (reply->founderId == 0)
        {
            FullGuildRecord record{};
            record.head.id = reply->guildId;
            record.head.nation = reply->nation;
            record.head.name.Assign(reply->name);
            ChangeGuilds([&](auto& guilds) { guilds.AddOrUpdateGuild(record); });
        }
        return true;
    case 3:
        ChangeGuilds([&](auto& guilds) { guilds.RemoveGuild(reply->guildId); });
        return true;
    case 2:
        Chat(TableText(Text::FoundingRefused), ChatType::kNotice);
        return false;
    case 4:
        Chat(TableText(Text::FoundingFailed), ChatType::kNotice);
        return false;
    default:
        return false;
    }
}

bool ParseCharGuildCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildCmdReply> reply = Keep(ReadCharGuildCmd(packet));
    if (!reply.Succeeded())
    {
        CommandError(reply.body, reply.error);
        return true;
    }
    const bool own = reply->subjectId == OwnCharacterId();
    CharData* record = GetCharDataMgr().GetCharData(reply->subjectId);
    switch (reply->command)
    {
    case GuildCommand::Invite:
        GetSocialRequestState().SetGuildInvitation(GuildInvitation::kWaiting, reply->guildId, reply->value);
        break;
    case GuildCommand::Joined:
        Joined(reply.body, record, own);
        break;
    case GuildCommand::Refuse:
        Chat(Format(TableText(Text::Refused), SubjectName(record, reply->subjectName)), ChatType::kNotice);
        break;
    case GuildCommand::Remove:
        MemberLeft(reply.body, record, own);
        break;
    case GuildCommand::SetRank:
        ChangeRank(reply.body, record, own);
        break;
    case GuildCommand::Presence:
        if (!own)
            Chat(Format(TableText(reply->value != 0 ? Text::CameOnline : Text::WentOffline), reply->subjectName),
                 ChatType::kMemberNews);
        break;
    case GuildCommand::AffiliateApply:
    case GuildCommand::AffiliateInvite:
        AffiliateRequested(reply.body, own);
        break;
    case GuildCommand::AffiliateAccept:
        AffiliateAccepted(reply.body, record, own);
        break;
    case GuildCommand::AffiliateRemove:
    case GuildCommand::AffiliateLeave:
        AffiliateEnded(reply.body, record, own);
        break;
    case GuildCommand::AffiliateConfirm:
        AskAffiliateConfirmation(reply.body);
        break;
    default:
        break;
    }
    if (CGuildMemberPanel* members = MemberPanel())
        members->UpdateButtons();
    return true;
}

bool ParseCharGuildMark(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildMarkReply> reply = Keep(ReadCharGuildMark(packet));
    if (!reply.Succeeded())
    {
        if (reply->characterId == OwnCharacterId())
            BoxOf(reply.error, 2, kMarkErrors);
        return false;
    }
    if (CGuildListPanel* list = ListPanel())
        list->SetGuildMark(reply->guildId, reply->mark, reply->safeGold);
    else
        GetGuildTable().SetGuildMark(reply->guildId, reply->mark);
    SelectOwnGuild();
    ShowOwnGuild();
    return true;
}

bool ParseCharGuildRight(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildRightReply> reply = Keep(ReadCharGuildRight(packet));
    if (!reply.Succeeded())
        return false;
    if (CGuildListPanel* list = ListPanel())
        list->SetGuildLevel(reply->guildId, reply->level, reply->safeGold);
    else
        GetGuildTable().SetGuildLevel(reply->guildId, reply->level);
    SelectOwnGuild();
    ShowOwnGuild();
    return true;
}

bool ParseCharGuildLevel(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildLevelReply> reply = Keep(ReadCharGuildLevel(packet));
    if (!reply.Succeeded())
    {
        if (reply.error >= 2 && reply.error <= 4)
            Box(TableText(Text::NationRefusedFirst + reply.error - 2));
        return false;
    }
    ChangeGuilds([&](auto& guilds) { guilds.SetGuildNation(reply->guildId, reply->nation); });
    if (reply->guildId == (OwnGuild() & kGuildIdMask) && reply->guildId != 0)
        Chat(Format(TableText(Text::NationTax), 100), ChatType::kNotice);
    if (CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply->guildId))
        castle->nation = reply->nation;
    return true;
}

bool ParseCharGuildSafe(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildSafeReply> reply = Keep(ReadCharGuildSafe(packet));
    CGameData* game = FindGameData();
    if (game)
        game->requests.guildSafe = 0;
    if (!reply.Succeeded())
    {
        BoxOf(reply.error, 2, kSafeErrors);
        return false;
    }
    if (CGuildPanel3* safe = SafePanel())
        safe->OnSafeResult(reply->actorId, reply->actorName, reply->safeGold, reply->actorGold, reply->action);
    else if (game && (reply->actorId == OwnCharacterId() || reply->action == GuildSafeAction::PayOut))
        game->status.character.gold = reply->actorGold;
    return true;
}

bool ParseCharGuildList(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildListReply> reply = Keep(ReadCharGuildList(packet));
    CGameData* game = FindGameData();
    switch (reply.error)
    {
    case 0:
        break;
    case 100:
        Box(TableText(Text::RelationQuestionNotice));
        if (game)
        {
            AskRelation(
                Format(TableText(Text::RelationQuestion), reply->secondName, reply->secondName, reply->firstName),
                game->answers.guildListA);
            game->answers.guildListAValues = {reply->secondGuildId, reply->value};
        }
        return false;
    case 101:
        if (game)
        {
            AskRelation(TableText(Text::RelationSecondQuestion), game->answers.guildListB);
            game->answers.guildListBValue = reply->firstGuildId;
        }
        return false;
    default:
        if (reply.error >= 2 && reply.error <= 16)
            Box(TableText(Text::RelationErrorFirst + reply.error - 2));
        return false;
    }

    std::set<uint32_t> missing;
    for (const uint32_t id : {reply->firstGuildId & kGuildIdMask, reply->secondGuildId & kGuildIdMask})
        if (id != 0 && !GetGuildTable().HasGuild(static_cast<int32_t>(id)))
            missing.insert(id);
    ApplyRelation(reply.body);
    if (!missing.empty())
    {
        if (CGuildListPanel* list = ListPanel())
            list->RequestMissingGuilds(std::move(missing));
        else
            GetGuildTable().RequestMissingGuilds(GuildLink(), OwnCharacterId(), missing);
    }
    CGuildDlg* window = GetGuildDlg();
    if (window && window->GetHostilityDlg().IsVisible() && OwnGuild() != 0)
    {
        window->GetHostilityDlg().SetGuildId(OwnGuild());
        window->GetHostilityDlg().Request();
    }
    return false;
}

bool ParseCharGuildListById(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildListByIdReply> reply = Keep(ReadCharGuildListById(packet));
    if (!reply.Succeeded())
        return false;
    if (CGuildListPanel* list = ListPanel())
        list->OnGuildList(reply->sortKind, reply->page, reply->heads, reply->guilds);
    else
    {
        for (const GuildHead& head : reply->heads)
            GetGuildTable().ApplyHead(head);
        for (const FullGuildRecord& guild : reply->guilds)
            GetGuildTable().AddOrUpdateGuild(guild);
    }
    return true;
}

bool ParseCharMyGuildInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharMyGuildInfoReply> reply = Keep(ReadCharMyGuildInfo(packet));
    if (!reply.Succeeded())
        return false;
    if (CGuildDlg* window = GetGuildDlg())
        window->GetInfoDlg().SetGuildInfo(reply->rights, 0);
    else
        GetOwnGuildStanding().rights = reply->rights;
    Chat(TableText(Text::RightsSaved), ChatType::kGuildNews);
    return true;
}

bool ParseCharGuildInfoUpdate(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildInfoUpdateReply> reply = Keep(ReadCharGuildInfoUpdate(packet));
    if (!reply.Succeeded())
        return false;
    OwnGuildStanding& standing = GetOwnGuildStanding();
    standing.rank = reply->ownRank;
    if (CGuildDlg* window = GetGuildDlg())
        window->GetInfoDlg().SetGuildInfo(reply->rights, reply->ownRank);
    else
        standing.rights = reply->rights;
    if (CGuildPanel3* safe = SafePanel())
        safe->SetSafeGold(reply->safeGold);
    const uint32_t own = OwnGuild() & kGuildIdMask;
    if (own != 0 && !GetGuildTable().HasGuild(static_cast<int32_t>(own)))
    {
        const GuildHead head{.id = own};
        SendCharGuildListById(GuildLink(), OwnCharacterId(), kGuildSortById, 0, std::span(&head, 1));
    }
    return true;
}

bool ParseCharGuildMemberList(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildMemberListReply> reply = Keep(ReadCharGuildMemberList(packet));
    if (!reply.Succeeded())
        return false;
    if (reply->list == GuildMemberListKind::Members)
    {
        if (CGuildMemberPanel* members = MemberPanel())
            members->SetList(reply->sortKind, reply->page, reply->totalCount, reply->members);
    }
    else if (reply->list == GuildMemberListKind::Affiliates)
    {
        if (CGuildPanel4* affiliates = AffiliatePanel())
            affiliates->SetList(reply->sortKind, reply->page, reply->totalCount, reply->members);
    }
    return true;
}

bool ParseCharGuildHostility(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildHostilityReply> reply = Keep(ReadCharGuildHostility(packet));
    if (!reply.Succeeded())
        return false;
    if (CGuildDlg* window = GetGuildDlg())
        window->GetHostilityDlg().SetList(reply->page, reply->totalCount, reply->firstName, reply->secondName,
                                          reply->entries);
    return true;
}

bool ParseCharGuildMemberInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharGuildMemberInfoReply> reply = Keep(ReadCharGuildMemberInfo(packet));
    if (!reply.Succeeded())
        return false;
    std::vector<GuildRelationEntry> entries;
    entries.reserve(reply->entries.size());
    for (const GuildRelationRecord& record : reply->entries)
        entries.push_back({.guildId = record.guildId, .relations = record.relations});
    ChangeGuilds([&](auto& guilds) { guilds.SetRelations(entries); });
    return true;
}
