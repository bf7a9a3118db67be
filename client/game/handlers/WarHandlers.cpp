/*
 * Turns the server's war replies into what the player sees and hears: notices, chat lines, sounds,
 * map marks and window states. Each handler reads its packet, acts only on a successful reply and
 * returns false either way. A war state goes into the shared CWarState first, because the relation
 * mode, the siege windows and the buttons are then worked out from it. War messages use the same
 * object to hold back chat lines that follow too closely. Reports about camps and world weapons
 * choose their text by a kind number, and some also start a camp's timer or play an impact effect.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/EventMusic.h"
#include "client/engine/sound/Sound.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/NationNames.h"
#include "client/gamedata/war/QuestRotation.h"
#include "client/gamedata/war/WarState.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/WarPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel4.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/siege/SiegeTimeDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

#include <array>

namespace
{
using namespace siege;

constexpr uint32_t kBattleGroundsFeature = static_cast<uint32_t>(ServerFeature::BattleGrounds);
// In units of TickCount; the least gap between two war lines of the same group.
constexpr uint32_t kWarLineInterval = 10000;
constexpr size_t kWarEndSoundBuffers = 5;
/// World units in a metre of the wire.

enum WarKind : size_t
{
    // Positions in the lists of wars that the reply and CWarState hold. Index 3 is left out, so
    // the last value is 4.
    kFirstWar = 0,
    kSiegeWar = 1,
    kThirdWar = 2,
    kFifthWar = 4,
};

uint32_t Minutes(uint32_t seconds)
{
    // Rounds up, so that a war with seconds left never shows 0 minutes: 60 gives 1, 61 gives 2,
    // and only 0 gives 0. The 64-bit sum keeps the added 59 from wrapping.
    return static_cast<uint32_t>((uint64_t{seconds} + 59) / 60);
}

/// The gates close ten minutes before the siege; a siege announced later than that has them closed already.
uint32_t MinutesToGates(uint32_t minutes)
{
    return minutes > 10 ? minutes - 10 : 0;
}

void Notice(int text)
{
    AddNotice(TableText(text), NoticeColour::kNormal);
}

template <typename... Args>
void NoticeF(int text, const Args&... args)
{
    AddNotice(FormatTableText(text, args...), NoticeColour::kNormal);
}

std::string DataFile(const char* format)
{
    // The format must hold one %s, which takes the install folder.
    return Format(format, GetDataPaths().InstallFolder);
}

void PlaySound(const char* format)
{
    // A sound that cannot be had is skipped without a message.
    if (CSound* sound = CSoundMgr::GetInstance().GetSound(DataFile(format), kWarEndSoundBuffers))
        sound->Play();
}

// Decides how characters relate to each other in a zone. It reads the current CWarState, so that
// has to be updated before this is called.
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
    case kWarZone:
        // War time is checked first and wins even when the siege condition below holds as well.
        if (war.IsWarTime())
            return RelationMode::GuildWar;
        // All bits of kWarKindFeatures must be set; a mask with only some of them falls through to
        // the frontier mode.
        if ((flags & kWarKindFeatures) == kWarKindFeatures && war.IsKind2Active())
            return RelationMode::Siege;
        return RelationMode::Frontier;
    default:
        // The battle grounds need three things at once: the zone, the server's feature and a
        // running siege. If one is missing the zone counts as frontier.
        if (IsBattleGroundZone(zone) && (flags & kBattleGroundsFeature) != 0 && war.IsSiegeTime())
            return RelationMode::BattleGround;
        return RelationMode::Frontier;
    }
}

// States 0 and 3 are announced only in the war zone, the others everywhere. A state without a case
// says nothing.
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

// The end of the siege is announced everywhere, but its sound plays only in a battle ground, and
// states 4 and 5 are told only there.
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
        // With 1500 seconds left this shows 25 minutes, 15 until the gates close, and 25 again.
        NoticeF(3843, m, MinutesToGates(m), m);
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

// Takes the whole reply and not just its own record, because the notice of the end also goes
// through the castles.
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
            // The nation comes from the client's own castle data, not from the reply. Unknown
            // castles and those held by neither nation get no line.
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

// The order matters throughout: the old state is read, the new one stored, then castles, relations
// and windows follow, and the notices come last. Modes other than 1 and 2 stop before the windows,
// and only mode 2 gives notices.
void ApplyWarState(const CharWarStateReply& reply)
{
    CWarState& war = CWarState::GetInstance();
    // Has to be read before Update replaces the state, or the change from ready to not ready could
    // not be seen.
    const bool wasReady = IsWarStateReady(war.GetWars()[kThirdWar].state);
    war.Update(reply.mode, reply.wars);
    // True only for the step out of a ready state in mode 2; a second reply with the same state
    // finds wasReady false and does not set the castles' flags again.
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
    const uint32_t flags = network.GetFeatureMask();
    // Set for every mode of the reply, since the new war state can change who is an enemy in the
    // current zone.
    CRelationRules::GetInstance().SetMode(ModeForZone(zone, flags));
    if (reply.mode != 1 && reply.mode != 2)
        return;
    if (CGuildDlg* guild = GetGuildDlg())
    {
        // Hidden panels are left alone.
        if (guild->GetMemberPanel().IsVisible())
            guild->GetMemberPanel().UpdateButtons();
        if (guild->GetAffiliatePanel().IsVisible())
            guild->GetAffiliatePanel().Refresh();
    }
    const auto& wars = CWarState::GetInstance().GetWars();
    if (CSiegeTimeDlg* siegeTime = GetSiegeTimeDlg())
    {
        siegeTime->SetFirstWarState(wars[kFirstWar].state);
        siegeTime->SetSecondWarState(wars[kSiegeWar].state);
    }
    if (CGameScene* scene = GetGameScene())
        if (CDlgControl* buttonBar = scene->GetDlgControl())
            buttonBar->SetWarButton(CWarState::IsWarStateOn(wars[kFirstWar].state) ? 1
                                    : IsWarStateSiege(wars[kSiegeWar].state)       ? 2
                                                                                   : 0);
    // Mode 1 brings the state and the windows up to date without announcing anything.
    if (reply.mode != 2)
        return;

    // Only wars that are present in this reply are announced, not all that CWarState knows. The
    // siege and the third war also need their server features, while the first and the fifth do
    // not.
    if (reply.wars[kFirstWar].present)
        FirstWarNotices(reply.wars[kFirstWar], zone == kWarZone);
    if ((flags & kBattleGroundsFeature) != 0 && reply.wars[kSiegeWar].present)
        SiegeWarNotices(reply.wars[kSiegeWar], IsBattleGroundZone(zone));
    if ((flags & kWarKindFeatures) == kWarKindFeatures && reply.wars[kThirdWar].present)
        ThirdWarNotices(reply);
    if (reply.wars[kFifthWar].present)
        FifthWarNotices(reply.wars[kFifthWar]);
}

/// The chat line of a war message, by its identifier; 0 for an identifier without one.
struct WarLine
{
    // Both are numbers in the text table: the line, and the nation's name to be put into it. A
    // text of 0 means that there is no line.
    int text;
    int argument;
};

WarLine LineOf(uint32_t message)
{
    // Each number starts a band of four identifiers, and the distance from it picks the line. 4014
    // lies 2 into the band of 4012 and gives text 3591 with the second nation's name; 4016 lies
    // between two bands and gives nothing.
    constexpr uint32_t kFirstBands[] = {4002, 4012, 4017, 4022, 4027, 4037, 4047, 4052, 4057, 4062};
    constexpr WarLine kBandLines[] = {{3591, kNationNameTexts[0]},
                                      {3592, kNationNameTexts[0]},
                                      {3591, kNationNameTexts[1]},
                                      {3592, kNationNameTexts[1]}};
    for (const uint32_t first : kFirstBands)
        if (message >= first && message < first + 4)
            return kBandLines[message - first];
    constexpr WarLine kPairLines[] = {{4232, kNationNameTexts[0]},
                                      {4233, kNationNameTexts[0]},
                                      {4232, kNationNameTexts[1]},
                                      {4233, kNationNameTexts[1]}};
    // The same scheme for two bands with other texts: 4068 is 1 past 4067 and gives 4233 with the
    // first nation's name.
    for (const uint32_t first : {4032u, 4067u})
        if (message >= first && message < first + 4)
            return kPairLines[message - first];
    return {0, 0};
}

void ApplyWarMessages(const CharWarMessageReply& reply)
{
    const uint8_t ownNation = GetGameData().account.nation;
    CGameScene* scene = GetGameScene();
    CLargeMapDlg* map = scene ? scene->Get<CLargeMapDlg>() : nullptr;
    for (const WarMarkRecord& record : reply.marks)
    {
        // The map takes the mark before the conditions below are checked, so it is updated for
        // marks without an alert and for those of the other nation too.
        if (map)
            map->UpdateWarMark(record.key, record.entry);
        // A chat line is only for alerts that concern everyone, nation 0, or the player's own
        // nation.
        if (!record.alert || (record.nation != 0 && record.nation != ownNation))
            continue;
        // Two times are kept: one for nation 1, the other for everything else, nation 0 included.
        // A line in one group does not hold back the other.
        std::optional<uint32_t>& last = CWarState::GetInstance().messageLineTimes[record.nation == 1 ? 0 : 1];
        const uint32_t now = TickCount();
        // The unsigned difference stays right when the tick counter wraps. A gap of exactly 10000
        // is still held back; 10001 lets the line through. Before the first line there is no time
        // to compare with.
        if (last && now - *last <= kWarLineInterval)
            continue;
        last = now;
        const WarLine line = LineOf(record.objectKind);
        // An identifier without a line ends the packet.
        if (line.text == 0)
            return;
        AddLine(FormatTableText(line.text, TableText(line.argument)), ChatType::kInfo);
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
    // One packet serves two separate rotations, and the flag in the reply chooses which of them
    // takes the record.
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

namespace
{

std::string ZoneName(uint8_t zone)
{
    // Zones 16, 17 and 18 share one name. A zone that is not in the table gives the plain word
    // None, which does not come from the text table.
    constexpr std::pair<uint8_t, int> kZones[] = {{1, 1154}, {2, 1155},  {4, 1157},  {5, 1158},  {8, 1160},
                                                  {9, 1166}, {12, 2734}, {16, 1156}, {17, 1156}, {18, 1156}};
    for (const auto& [number, text] : kZones)
        if (number == zone)
            return TableText(text);
    return "None";
}

std::string WorldNationName(uint32_t nation)
{
    // The range is checked on the unsigned value before the cast, so a huge number cannot turn
    // into a negative nation. Anything above 3 gives an empty name.
    const int text = nation <= 3 ? NationNameText(static_cast<int32_t>(nation)) : 0;
    return text ? TableText(text) : std::string();
}

// A kind that is none of the three gives an empty name, which leaves a gap in the line but does
// not stop it.
std::string CampKindName(uint32_t kind)
{
    switch (kind)
    {
    case kCampKind:
        return TableText(3429);
    case kMiningCampKind:
        return TableText(3430);
    case kCampShopKind:
        return TableText(3431);
    default:
        return {};
    }
}

// The quieter of the two outlets, a line in the chat; WorldNotice below puts the text up as a
// notice in the war colour.
void WorldChat(const std::string& text)
{
    AddLine(text, ChatType::kWorld);
}

void WorldNotice(const std::string& text)
{
    AddNotice(text, NoticeColour::kWar);
}

void StartCampTimer(uint32_t campId)
{
    // A camp that the client does not know is passed over.
    if (CCampObject* camp = CCampMgr::GetInstance().GetCamp(campId))
        camp->StartTimer(true);
}

/// 3010 to 3012, or 3445 to 3447, by the variant 1 to 3.
void VariantLine(int first, uint8_t variant, const std::string& zone)
{
    // The variant counts from 1, so 3010 with variant 2 gives text 3011. Any other variant prints
    // nothing.
    if (variant >= 1 && variant <= 3)
        WorldChat(FormatTableText(first + variant - 1, zone));
}

void CampLine(const CharWorldWeaponInfoReply& reply, int worldWeaponText, int otherText, const std::string& zone)
{
    const CCampObject* camp = CCampMgr::GetInstance().GetCamp(reply.campId);
    // The kind of building is known only from its creature, reached through the camp. If either is
    // missing the line is left out, since the right text could not be chosen.
    const TAVCreature* creature = camp ? GetCreatureMgr().GetCreature(camp->creatureId) : nullptr;
    if (!creature)
        return;
    const uint16_t kind = creature->siege.kindCode;
    const int text = kind == kFirstWorldWeaponKind || kind == kSecondWorldWeaponKind ? worldWeaponText : otherText;
    WorldChat(FormatTableText(text, reply.secondName, zone, reply.firstValue));
}

// The reply's kind picks the text and with it the meaning of the other fields. The order of the
// arguments has to match the placeholders of each text, so it differs from case to case even where
// the same fields are used.
void ApplyWorldWeaponInfo(const CharWorldWeaponInfoReply& r)
{
    const std::string zn = ZoneName(r.zone);
    const std::string& n1 = r.firstName;
    const std::string& n2 = r.secondName;
    const std::string& g = r.guildName;
    const std::string x = WorldNationName(r.nation);
    switch (r.kind)
    {
    case 0:
        return WorldChat(FormatTableText(3000, n1, zn, r.firstNumber));
    case 1:
        return WorldChat(FormatTableText(3001, zn, r.firstNumber));
    case 2:
        // With a guild to name this is a notice, without one only a chat line with another text.
        // Kinds 11 and 15 do the same.
        return r.namesGuild ? WorldNotice(FormatTableText(3002, zn, g)) : WorldChat(FormatTableText(3003, zn));
    case 3:
        return WorldChat(FormatTableText(3004, n1, zn, r.firstNumber));
    case 4:
        return WorldChat(FormatTableText(3005, zn));
    case 5:
        return WorldChat(FormatTableText(3006, n2, zn, r.firstNumber));
    case 6:
        return WorldChat(FormatTableText(3007, zn));
    case 7:
        return WorldChat(FormatTableText(3008, n2, zn, r.firstNumber));
    case 8:
        return WorldChat(FormatTableText(3009, zn));
    case 9:
        return VariantLine(3010, r.variant, zn);
    case 10:
        return WorldChat(FormatTableText(3015, n2, zn, r.firstNumber));
    case 11:
        return r.namesGuild ? WorldNotice(FormatTableText(3016, g, zn))
                            : WorldChat(FormatTableText(3017, FormatThousands(r.secondValue), r.firstValue));
    case 12:
        // The second value comes before the first in this line, and the closing 5 is fixed, not
        // taken from the reply.
        return WorldChat(FormatTableText(3432, n2, zn, CampKindName(r.secondValue), CampKindName(r.firstValue), 5));
    case 13:
        return WorldChat(FormatTableText(3433, zn, CampKindName(r.firstValue)));
    case 14:
        WorldChat(FormatTableText(3018, zn));
        // Besides the line, this kind sets off the timer of the camp it names; kind 33 does the
        // same with its own text.
        return StartCampTimer(r.campId);
    case 15:
        return r.namesGuild ? WorldNotice(FormatTableText(3019, x, n2, g, zn))
                            : WorldChat(FormatTableText(3020, zn, r.firstValue));
    case 16:
        WorldChat(FormatTableText(3021, zn, x, g, r.firstValue));
        // Without a second number the other text is used, with a fixed 10.
        return WorldChat(r.secondNumber != 0 ? FormatTableText(3847, r.secondNumber) : FormatTableText(3846, 10));
    case 17:
        return WorldChat(FormatTableText(3434, zn));
    case 18:
        return WorldChat(FormatTableText(3435, zn, FormatThousands(r.firstValue)));
    case 19:
        return WorldNotice(FormatTableText(3436, g, n1, zn, r.firstNumber));
    case 20:
        return WorldNotice(FormatTableText(3437, zn, r.firstNumber));
    case 21:
        return WorldNotice(FormatTableText(3438, zn, x));
    case 22:
        return WorldNotice(FormatTableText(3439, g, n1, zn, r.firstNumber));
    case 23:
        return WorldNotice(FormatTableText(3440, zn));
    case 24:
        return WorldChat(FormatTableText(3441, n2, zn, r.firstNumber));
    case 25:
        return WorldChat(FormatTableText(3442, zn));
    case 26:
        return WorldChat(FormatTableText(3443, n2, zn, r.firstNumber));
    case 27:
        return WorldChat(FormatTableText(3444, zn));
    case 28:
        return VariantLine(3445, r.variant, zn);
    case 29:
        return WorldNotice(FormatTableText(3450, n2, zn, r.firstNumber));
    case 30:
        return WorldNotice(FormatTableText(3451, g, zn, x));
    case 31:
        return WorldChat(FormatTableText(3452, zn, x));
    case 32:
        return WorldNotice(FormatTableText(3453, zn, x));
    case 33:
        WorldChat(FormatTableText(3454, zn));
        return StartCampTimer(r.campId);
    case 34:
        return WorldNotice(FormatTableText(3455, x, n2, g, WorldNationName(r.firstValue)));
    case 35:
        // The notice goes out whatever the nation; the check below only limits the effect.
        WorldNotice(FormatTableText(3456, x, g, r.firstValue, r.secondValue, r.firstNumber));
        // The weapon lands only for the nation that V1 names: 7 the first, 5 the second.
        if (r.nation != (r.firstNumber == 7 ? 1 : r.firstNumber == 5 ? 2 : 0) || r.nation == 0)
            return;
        if (CWorldWeaponDlg* weapon = GetWorldWeaponDlg())
        {
            // The camp is set first, so that the dialog knows it when the effect starts. The reply
            // gives the place in metres, which are turned into world units here.
            weapon->SetCamp(r.campId);
            weapon->PlayImpactEffect(static_cast<float>(r.firstValue) * kMetresToWorld,
                                     static_cast<float>(r.secondValue) * kMetresToWorld);
        }
        return;
    case 36:
        // World weapons use the first text and other buildings the second; kind 37 does the same
        // with its own pair.
        return CampLine(r, 3079, 3072, zn);
    case 37:
        return CampLine(r, 3080, 3073, zn);
    case 38:
        return WorldChat(TableText(3848));
    // An unknown kind is ignored.
    default:
        return;
    }
}

} // namespace

bool ParseCharWorldWeaponInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharWorldWeaponInfoReply> reply = Keep(ReadCharWorldWeaponInfo(packet));
    if (reply.Succeeded())
        ApplyWorldWeaponInfo(reply.body);
    return false;
}
