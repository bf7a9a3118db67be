#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/EventMusic.h"
#include "client/engine/sound/Sound.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/QuestRotation.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/WarPackets.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel4.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

#include <array>

namespace
{
using namespace siege;

constexpr uint32_t kWarNoticeColour = 0xFFFFB400;
constexpr uint32_t kWarKindsFlags = 0x38;
constexpr uint32_t kSiegeFlag = 0x400;
constexpr uint8_t kSiegeFlagZone = 8;
constexpr uint32_t kWarLineInterval = 10000;
constexpr size_t kWarEndSoundBuffers = 5;

enum WarKind : size_t
{
    kFirstWar = 0,
    kSiegeWar = 1,
    kThirdWar = 2,
    kFifthWar = 4,
};

bool InSiegeZone(int32_t zone)
{
    return zone >= 16 && zone <= 18;
}

uint32_t Minutes(uint32_t seconds)
{
    return (seconds + 59) / 60;
}

void Notice(int text)
{
    AddNotice(TableText(text), kWarNoticeColour);
}

template <typename... Args>
void NoticeF(int text, const Args&... args)
{
    AddNotice(FormatTableText(text, args...), kWarNoticeColour);
}

std::string DataFile(const char* format)
{
    return Format(format, GetDataPaths().InstallFolder);
}

void PlaySound(const char* format)
{
    if (CSound* sound = CSoundMgr::GetInstance().GetSound(DataFile(format), kWarEndSoundBuffers))
        sound->Play();
}

RelationMode ModeForZone(int32_t zone, uint32_t flags)
{
    const CWarState& war = CWarState::GetInstance();
    switch (zone)
    {
    case 1:
    case 2:
    case 4:
    case 5:
        return RelationMode::Homeland;
    case kSiegeFlagZone:
        if (war.IsWarTime())
            return RelationMode::GuildWar;
        if ((flags & kWarKindsFlags) == kWarKindsFlags && war.IsKind2Active())
            return RelationMode::Siege;
        return RelationMode::Frontier;
    default:
        if (InSiegeZone(zone) && (flags & kSiegeFlag) != 0 && war.IsSiegeTime())
            return RelationMode::BattleGround;
        return RelationMode::Frontier;
    }
}

void FirstWarNotices(const WarRecord& record, bool siegeFlagZone)
{
    const uint32_t m = Minutes(record.seconds);
    switch (record.state)
    {
    case 0:
        if (siegeFlagZone)
            Notice(3834);
        break;
    case 1:
        NoticeF(3835, m);
        Notice(3836);
        break;
    case 2:
        NoticeF(3837, m, m);
        Notice(3838);
        break;
    case 3:
        if (siegeFlagZone)
            Notice(3839);
        break;
    case 4:
        NoticeF(3840, m);
        break;
    default:
        break;
    }
}

void SiegeWarNotices(const WarRecord& record, bool siegeZone)
{
    const uint32_t m = Minutes(record.seconds);
    switch (record.state)
    {
    case 0:
        Notice(3841);
        if (siegeZone)
            PlaySound("%s\\Sound\\WarEnd.mnd");
        break;
    case 1:
        NoticeF(3842, m);
        break;
    case 2:
        NoticeF(3843, m, m - 10, m);
        break;
    case 4:
        if (siegeZone)
        {
            NoticeF(3844, m);
            CEventMusic::GetInstance().Play(DataFile("%s\\Sound\\bgm\\WarReady.ogg"), false);
        }
        break;
    case 5:
        if (siegeZone)
        {
            Notice(3845);
            PlaySound("%s\\Sound\\WarStart.mnd");
        }
        break;
    default:
        break;
    }
}

void ThirdWarNotices(const CharWarStateReply& reply)
{
    const WarRecord& record = reply.wars[kThirdWar];
    const uint32_t m = Minutes(record.seconds);
    switch (record.state)
    {
    case 0:
        Notice(4065);
        for (const CastleWarRecord& entry : reply.castles)
        {
            const CCastle* castle = CCastleMgr::GetInstance().GetCastle(entry.castleId);
            if (castle && (castle->nation == 1 || castle->nation == 2))
                NoticeF(4096, TableText(castle->nation == 1 ? 3100 : 3101), castle->GetName());
        }
        Notice(4099);
        break;
    case 1:
        NoticeF(4097, m);
        NoticeF(4106, m);
        break;
    case 2:
        Notice(4066);
        break;
    case 3:
        NoticeF(4098, m);
        NoticeF(4107, m);
        break;
    default:
        break;
    }
}

void FifthWarNotices(const WarRecord& record)
{
    switch (record.state)
    {
    case 0:
        Notice(4401);
        break;
    case 1:
        NoticeF(4402, Minutes(record.seconds));
        break;
    case 2:
        Notice(4403);
        break;
    default:
        break;
    }
}

void ApplyWarState(const CharWarStateReply& reply)
{
    CWarState& war = CWarState::GetInstance();
    const bool wasReady = IsWarStateReady(war.GetWars()[kThirdWar].state);
    war.Update(reply.mode, reply.wars);
    const bool endedReady = reply.mode == 2 && wasReady && !IsWarStateReady(war.GetWars()[kThirdWar].state);
    for (const CastleWarRecord& entry : reply.castles)
    {
        CCastle* castle = CCastleMgr::GetInstance().GetCastle(entry.castleId);
        if (!castle)
            continue;
        castle->warValue = entry.warValue;
        if (endedReady)
            castle->SetAllTaxEntryFlags();
    }

    const CNetworkData& network = GetNetworkData();
    const int32_t zone = network.zone.zone;
    const uint32_t flags = network.account.flagWord;
    CRelationRules::GetInstance().SetMode(ModeForZone(zone, flags));
    if (reply.mode != 1 && reply.mode != 2)
        return;
    if (CGuildDlg* guild = GetGuildDlg())
    {
        if (guild->GetMemberPanel().IsVisible())
            guild->GetMemberPanel().UpdateButtons();
        if (guild->GetAffiliatePanel().IsVisible())
            guild->GetAffiliatePanel().Refresh();
    }
    // TODO(T): the siege time window's war and siege states, and the main button bar's war indicator.
    if (reply.mode != 2)
        return;

    if (reply.wars[kFirstWar].present)
        FirstWarNotices(reply.wars[kFirstWar], zone == kSiegeFlagZone);
    if ((flags & kSiegeFlag) != 0 && reply.wars[kSiegeWar].present)
        SiegeWarNotices(reply.wars[kSiegeWar], InSiegeZone(zone));
    if ((flags & kWarKindsFlags) == kWarKindsFlags && reply.wars[kThirdWar].present)
        ThirdWarNotices(reply);
    if (reply.wars[kFifthWar].present)
        FifthWarNotices(reply.wars[kFifthWar]);
}

/// The chat line of a war message, by its identifier; 0 for an identifier without one.
struct WarLine
{
    int text;
    int argument;
};

WarLine LineOf(uint32_t message)
{
    constexpr uint32_t kFirstBands[] = {4002, 4012, 4017, 4022, 4027, 4037, 4047, 4052, 4057, 4062};
    constexpr WarLine kBandLines[] = {{3591, 2233}, {3592, 2233}, {3591, 2264}, {3592, 2264}};
    for (const uint32_t first : kFirstBands)
        if (message >= first && message < first + 4)
            return kBandLines[message - first];
    constexpr WarLine kPairLines[] = {{4232, 2233}, {4233, 2233}, {4232, 2264}, {4233, 2264}};
    for (const uint32_t first : {4032u, 4067u})
        if (message >= first && message < first + 4)
            return kPairLines[message - first];
    return {0, 0};
}

void ApplyWarMessages(const CharWarMessageReply& reply)
{
    const uint8_t ownNation = GetGameData().account.nation;
    for (const WarMarkRecord& record : reply.marks)
    {
        // TODO(T): the large map window keeps the record under its key (the castle share's map markers).
        if (!record.alert || (record.nation != 0 && record.nation != ownNation))
            continue;
        std::optional<uint32_t>& last = CWarState::GetInstance().messageLineTimes[record.nation == 1 ? 0 : 1];
        const uint32_t now = TickCount();
        if (last && now - *last <= kWarLineInterval)
            continue;
        last = now;
        const WarLine line = LineOf(record.objectKind);
        // An identifier without a line ends the packet.
        if (line.text == 0)
            return;
        AddLine(FormatTableText(line.text, TableText(line.argument)), kNoteLine);
    }
}

} // namespace

bool ParseCharWarState(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharWarStateReply> reply = Keep(ReadCharWarState(packet));
    if (reply.Succeeded())
        ApplyWarState(reply.body);
    return false;
}

bool ParseCharMapMarker(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharMapMarkerReply> reply = Keep(ReadCharMapMarker(packet));
    if (reply.Succeeded())
        (reply->isRotationA ? GetQuestRotationA() : GetQuestRotationB()).Update(reply->mode, reply->record);
    return false;
}

bool ParseCharWarMessage(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharWarMessageReply> reply = Keep(ReadCharWarMessage(packet));
    if (reply.Succeeded())
        ApplyWarMessages(reply.body);
    return false;
}
