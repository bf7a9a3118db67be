#include "client/game/handlers/FriendHandlers.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/ReplyMessages.h"
#include "client/gamedata/StatusHost.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/FriendPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/community/ContactPanel.h"
#include "client/ui/largemap/LargeMapDlg.h"

#include <algorithm>
#include <utility>

namespace
{
enum class Text
{
    FriendAdded = 407,
    FriendRemoved = 408,
    FriendOnline = 409,
    FriendOffline = 410,
    RejectAdded = 411,
    RejectRemoved = 412,
    AddedBack = 413,
    OwnDropped = 414,
    AddedByOther = 2912,
    Rank = 363,
    NoRank = 369,
    Summary = 364,
    SummaryLoss = 477,
    SummaryGain = 478,
    Resurrection = 422,
    Consent = 423,
};

constexpr std::pair<uint16_t, int> kFriendErrorTexts[] = {{3, 3567}, {4, 2909}, {5, 2910}, {7, 2911}};

/// Which names a fame report's kind prints, in the order given.
enum class NameOrder : uint8_t
{
    First,
    Second,
    SecondFirst,
    FirstSecond,
};

struct FameNotice
{
    int text;
    NameOrder order;
};

/// Kinds 1 to 15.
constexpr FameNotice kFameNotices[] = {
    {2762, NameOrder::First},       {493, NameOrder::First},        {2763, NameOrder::First},
    {2794, NameOrder::SecondFirst}, {2765, NameOrder::Second},      {2764, NameOrder::Second},
    {487, NameOrder::Second},       {2766, NameOrder::Second},      {2795, NameOrder::FirstSecond},
    {2796, NameOrder::FirstSecond}, {2797, NameOrder::FirstSecond}, {2798, NameOrder::FirstSecond},
    {496, NameOrder::First},        {497, NameOrder::Second},       {498, NameOrder::FirstSecond},
};

std::string FormatFameNotice(const FameNotice& notice, const CharFameInfoReply& reply)
{
    switch (notice.order)
    {
    case NameOrder::First:
        return FormatTableText(notice.text, reply.firstName);
    case NameOrder::Second:
        return FormatTableText(notice.text, reply.secondName);
    case NameOrder::SecondFirst:
        return FormatTableText(notice.text, reply.secondName, reply.firstName);
    case NameOrder::FirstSecond:
        return FormatTableText(notice.text, reply.firstName, reply.secondName);
    }
    return {};
}

std::string RankText(uint8_t rank)
{
    return rank == 0 ? TableText(Text::NoRank) : FormatTableText(Text::Rank, static_cast<int>(rank));
}

/// The entry's values as the server reports them; its name and flags stay.
void TakeValues(FriendRecord& entry, const FriendRecord& reported)
{
    entry.value = reported.value;
    entry.classId = reported.classId;
    entry.level = reported.level;
    entry.presence = reported.presence;
}

bool IsPartyMember(const CCharStatus& status, CreatureId id)
{
    return status.IsPartyMember(id);
}

/// The community window's pages follow every change of the two lists: both pages are rebuilt, and the details that
/// show the entry are re-read or cleared.
void RefreshContactPanels(FriendChange change, const std::string& name)
{
    CFriendPanel* friends = GetFriendPanel();
    CRejectPanel* rejects = GetRejectPanel();
    if (!friends || !rejects)
        return;
    friends->RefreshPage();
    rejects->RefreshPage();
    switch (change)
    {
    case FriendChange::FriendRefreshed:
        friends->RefreshDetail(name);
        break;
    case FriendChange::RejectRefreshed:
    case FriendChange::RejectLoggedIn:
        rejects->RefreshDetail(name);
        break;
    case FriendChange::RejectBecameFriend:
    case FriendChange::FriendBecameReject:
        friends->ClearDetailFor(name);
        rejects->ClearDetailFor(name);
        break;
    case FriendChange::FriendRemoved:
    case FriendChange::FriendDropped:
    case FriendChange::FriendLoggedIn:
    case FriendChange::FriendLoggedOut:
        friends->ClearDetailFor(name);
        break;
    case FriendChange::RejectRemoved:
    case FriendChange::RejectLoggedOut:
        rejects->ClearDetailFor(name);
        break;
    default:
        break;
    }
}

void RunFriendChange(CCharStatus& status, const CharFriendAckReply& reply)
{
    const FriendRecord& entry = reply.entry;
    const std::string& name = entry.name;
    switch (reply.change)
    {
    case FriendChange::RejectBecameFriend:
        status.RemoveBan(entry.id);
        [[fallthrough]];
    case FriendChange::FriendAdded:
        status.AddFriend(entry);
        PrintChatLine(FormatTableText(Text::FriendAdded, name), ChatType::kInfo);
        break;
    case FriendChange::FriendRemoved:
        status.RemoveFriend(entry.id);
        PrintChatLine(FormatTableText(Text::FriendRemoved, name), ChatType::kInfo);
        break;
    case FriendChange::FriendDropped:
        if (entry.id == OwnCharacterId())
        {
            PrintChatLine(FormatTableText(Text::OwnDropped, name), ChatType::kInfo);
            break;
        }
        status.RemoveFriend(entry.id);
        PrintChatLine(FormatTableText(Text::FriendRemoved, name), ChatType::kInfo);
        break;
    case FriendChange::FriendBecameReject:
        status.RemoveFriend(entry.id);
        [[fallthrough]];
    case FriendChange::RejectAdded:
        status.AddBan(entry);
        PrintChatLine(FormatTableText(Text::RejectAdded, name), ChatType::kInfo);
        break;
    case FriendChange::RejectRemoved:
        status.RemoveBan(entry.id);
        PrintChatLine(FormatTableText(Text::RejectRemoved, name), ChatType::kInfo);
        break;
    case FriendChange::FriendLoggedIn:
        if (FriendRecord* known = status.FindFriend(entry.id))
            TakeValues(*known, entry);
        if (!IsPartyMember(status, entry.id))
            PrintChatLine(FormatTableText(Text::FriendOnline, name), ChatType::kInfo);
        break;
    case FriendChange::FriendLoggedOut:
        if (FriendRecord* known = status.FindFriend(entry.id))
        {
            known->presence = 0;
            if ((known->flags & CCommunityLists::kKeptValueFlag) == 0)
                known->value = 0;
        }
        if (!IsPartyMember(status, entry.id))
            PrintChatLine(FormatTableText(Text::FriendOffline, name), ChatType::kInfo);
        break;
    case FriendChange::FriendRefreshed:
        if (FriendRecord* known = status.FindFriend(entry.id))
        {
            TakeValues(*known, entry);
            known->flags |= CCommunityLists::kKeptValueFlag;
        }
        break;
    case FriendChange::RejectRefreshed:
    case FriendChange::RejectLoggedIn:
        if (FriendRecord* known = status.FindBan(entry.id))
            TakeValues(*known, entry);
        break;
    case FriendChange::RejectLoggedOut:
        if (FriendRecord* known = status.FindBan(entry.id))
            known->value = 0;
        break;
    default:
        break;
    }
    RefreshContactPanels(reply.change, name);
}

CCharStatus* FindStatus()
{
    CGameData* game = FindGameData();
    return game ? &game->status : nullptr;
}

int OwnHitPoints(const CGameData& game)
{
    if (const std::optional<OwnVitals> vitals = GetStatusHost().GetOwnVitals())
        return vitals->hitPoints;
    return game.status.character.hitPoints;
}
} // namespace

bool ParseCharFriendAck(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharFriendAckReply> reply = Keep(ReadCharFriendAck(packet));
    if (!reply.Succeeded())
    {
        const auto text = std::ranges::find(kFriendErrorTexts, reply.error, &std::pair<uint16_t, int>::first);
        if (text != std::end(kFriendErrorTexts))
            PrintChatLine(TableText(text->second), ChatType::kInfo);
        return false;
    }
    CCharStatus* status = FindStatus();
    if (!status)
        return false;
    RunFriendChange(*status, reply.body);
    return true;
}

bool ParseCharFriendDB(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharFriendDBReply> reply = Keep(ReadCharFriendDB(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded() || !status)
        return false;
    const bool friends = reply->list == FriendListKind::Friends;
    for (const FriendRecord& entry : reply->entries)
    {
        if (friends)
            status->GetFriends().Add(entry);
        else
            status->AddBan(entry);
    }
    if (CContactPanel* page = friends ? static_cast<CContactPanel*>(GetFriendPanel()) : GetRejectPanel())
        page->RefreshPage();
    return true;
}

bool ParseCharFriendAdd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharFriendAddReply> reply = Keep(ReadCharFriendAdd(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded() || !status)
        return false;
    if (status->IsInFriendList(reply->characterId))
    {
        const CharData* own = GetCreatureMgr().GetCharDataMgr().GetOwnRecord();
        if (!own)
            return false;
        PrintChatLine(FormatTableText(Text::AddedBack, reply->name, own->name), ChatType::kInfo);
        return true;
    }
    PrintChatLine(FormatTableText(Text::AddedByOther, reply->name, reply->name), ChatType::kInfo);
    return true;
}

bool ParseCharFameInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharFameInfoReply> reply = Keep(ReadCharFameInfo(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    const uint8_t kind = reply->eventKind;
    if (kind >= 1 && kind <= std::size(kFameNotices))
        PrintChatLine(FormatFameNotice(kFameNotices[kind - 1], reply.body), ChatType::kInfo);

    const std::string first = RankText(reply->ranks[0]);
    const std::string second = RankText(reply->ranks[1]);
    CharacterProfile& profile = game->status.character.profile;
    // The differences are shown as the unsigned values wrap, as the counters themselves do.
    const auto fame = static_cast<int>(reply->fame);
    const auto mileage = static_cast<int>(reply->mileage);
    if (kind == 3)
        PrintChatLine(FormatTableText(Text::SummaryLoss, fame, static_cast<int>(profile.fame - reply->fame), mileage,
                                      first, second),
                      ChatType::kInfo);
    else if (kind == 8 || kind == 12)
        PrintChatLine(FormatTableText(Text::SummaryGain, fame, static_cast<int>(reply->fame - profile.fame), mileage,
                                      static_cast<int>(reply->mileage - profile.mileage), first, second),
                      ChatType::kInfo);
    else
        PrintChatLine(FormatTableText(Text::Summary, fame, mileage, first, second), ChatType::kInfo);

    profile.fame = reply->fame;
    profile.mileage = reply->mileage;
    if (CharData* own = GetCreatureMgr().GetCharDataMgr().GetOwnRecord())
        own->standing.fame = reply->fame;
    return true;
}

bool ParseCharAuthorizePanel(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharAuthorizePanelReply> reply = Keep(ReadCharAuthorizePanel(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    const bool dead = OwnHitPoints(*game) == 0;
    CMessageBox* box = nullptr;
    if (reply->kind == AuthorizeKind::Resurrection && dead)
    {
        if (GetGameProcess())
            if (CGameScene* scene = GetGameScene())
                if (CLargeMapDlg* map = scene->GetLargeMapDlg())
                {
                    map->ResetPointSelect(0);
                    map->Show(false);
                }
        box = &CMessageBox::Create();
        box->Show(FormatTableText(Text::Resurrection, reply->offererName), MessageBoxStyle::kYesNo);
    }
    else if (reply->kind == AuthorizeKind::WhileAlive && !dead)
    {
        game->SetWorldInputFlag(0);
        box = &CMessageBox::Create();
        box->Show(FormatTableText(Text::Consent, reply->offererName), MessageBoxStyle::kYesNo);
    }
    if (!box)
        return true;
    game->answers.authorizePanel = 0;
    game->answers.authorizePanelSubject = reply->offererId;
    game->answers.authorizePanelKind = static_cast<uint8_t>(reply->kind);
    box->answer = &game->answers.authorizePanel;
    return true;
}
