/*
 * Builds the stock of packets that cuts and mutations start from. For the game link, GameLengths
 * joins the lengths listed here with the client's own command table, so a newly registered command
 * gets packets even without a line. Each of its entries then yields three bodies: one with the
 * pattern and two of a single value that begin with the given id. The authentication link has only
 * its list. SentPackets adds what the server has sent, without repeats. The order of the results
 * matters, since the mutator picks packets by index and a changed order gives a seed other shots.
 */
#include "tests/system/hostile/PacketCatalogue.h"

#include "client/game/handlers/CommandTable.h"
#include "client/game/link/GameLink.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>
#include <set>

namespace hostile
{
namespace
{
/// A command and the whole length of a packet that its reader takes, head included.
struct MadeLength
{
    Command command;
    // Must be at least kPacketHeaderSize: the body is made from the difference, which is unsigned
    // and would wrap to a huge size.
    size_t length;
};

// Lengths chosen for the pattern: long enough for the fields its reader takes, short enough that its counts fit.
constexpr MadeLength kGameLengths[] = {
    {Command::CharAdminCmd, 14},
    {Command::CharAttack, 74},
    {Command::CharAttackInfo, 50},
    {Command::CharAttacked, 59},
    {Command::CharAuthorizePanel, 33},
    {Command::CharAwardExp, 20},
    {Command::CharBGExchange, 26},
    {Command::CharBGMoveZone, 16},
    {Command::CharBGResult, 34},
    {Command::CharBGRoomList, 38},
    {Command::CharBillingTimeCheck, 26},
    {Command::CharBillingTimeoutInfo, 26},
    {Command::CharBroadcast, 58},
    {Command::CharCameraScript, 32},
    {Command::CharCampCmd, 30},
    {Command::CharCampRight, 30},
    {Command::CharCancelQuest, 18},
    {Command::CharCastObject, 40},
    {Command::CharCastleCmd, 34},
    {Command::CharCastleFlag, 13},
    {Command::CharCastleInfo, 115},
    {Command::CharCastleMineral, 28},
    {Command::CharCastleNotice, 18},
    {Command::CharCastleRight, 30},
    {Command::CharCastleState, 20},
    {Command::CharCastleTaxInfo, 33},
    {Command::CharCastleUpgradeInfo, 56},
    {Command::CharChangeName, 39},
    {Command::CharChat, 20},
    {Command::CharChatBan, 24},
    {Command::CharClassUpgrade, 34},
    {Command::CharControlOption, 18},
    {Command::CharCreateCamp, 63},
    {Command::CharCreateGuild, 32},
    {Command::CharDepositCmd, 19},
    {Command::CharDepositInfo, 62},
    {Command::CharDisappearItem, 20},
    {Command::CharDuelCmd, 21},
    {Command::CharEnchantInfo, 24},
    {Command::CharEndQuest, 19},
    {Command::CharEnhanceClose, 16},
    {Command::CharEquipDurability, 19},
    {Command::CharEventReward, 32},
    {Command::CharExchangeCmd, 21},
    {Command::CharExchangeItem, 38},
    {Command::CharFameInfo, 64},
    {Command::CharFieldItemAdd, 35},
    {Command::CharFieldItemRemove, 24},
    {Command::CharFriendAck, 44},
    {Command::CharFriendAdd, 32},
    {Command::CharFriendDB, 120},
    {Command::CharGuildCmd, 53},
    {Command::CharGuildHostility, 67},
    {Command::CharGuildInfoMessage, 87},
    {Command::CharGuildInfoUpdate, 67},
    {Command::CharGuildLevel, 17},
    {Command::CharGuildList, 51},
    {Command::CharGuildListById, 578},
    {Command::CharGuildMark, 457},
    {Command::CharGuildMemberInfo, 34},
    {Command::CharGuildMemberList, 97},
    {Command::CharGuildRight, 21},
    {Command::CharGuildSafe, 45},
    {Command::CharHPRegen, 20},
    {Command::CharIncreasePoint, 28},
    {Command::CharInstallGem, 41},
    {Command::CharItemCompound, 38},
    {Command::CharItemGrant, 30},
    {Command::CharItemOptionGraft, 43},
    {Command::CharKeyInfo, 152},
    {Command::CharLevelUp, 29},
    {Command::CharLogin, 741},
    {Command::CharMapMarker, 26},
    {Command::CharMonsterMove, 26},
    {Command::CharMove, 24},
    {Command::CharMoveZone, 23},
    {Command::CharMyGuildInfo, 66},
    {Command::CharNPCInfo, 33},
    {Command::CharNewSiegeBroadCast, 104},
    {Command::CharOperateTrigger, 22},
    {Command::CharOwnCreatureFlag, 18},
    {Command::CharPartyCmd, 81},
    {Command::CharPartyDuelInfo, 44},
    {Command::CharPartyFind, 72},
    {Command::CharPartyInfo, 461},
    {Command::CharPartyMemberInfo, 53},
    {Command::CharPartyMemberState, 21},
    {Command::CharPartyMemberUpdate, 64},
    {Command::CharPeaceMode, 18},
    {Command::CharPickUp, 46},
    {Command::CharPullDown, 37},
    {Command::CharQuestInfo, 62},
    {Command::CharQuickSlotMove, 17},
    {Command::CharRankingInfo, 63},
    {Command::CharRepairAllItem, 20},
    {Command::CharRepairItem, 22},
    {Command::CharRespawn, 44},
    {Command::CharRespawnAreaInfo, 26},
    {Command::CharRespawnInfo, 1619},
    {Command::CharRespawnQueue, 26},
    {Command::CharRespawnWaitCancel, 19},
    {Command::CharResultNotice, 22},
    {Command::CharRuneSocket, 42},
    {Command::CharServerZone, 32},
    {Command::CharSiegeArmsCmd, 26},
    {Command::CharSiegeArmsCreate, 43},
    {Command::CharSkillCreate, 19},
    {Command::CharSkillEffectInfo, 21},
    {Command::CharSkillErase, 22},
    {Command::CharSkillList, 176},
    {Command::CharSkillLock, 19},
    {Command::CharSkillUnLock, 22},
    {Command::CharSplitItem, 36},
    {Command::CharStallEnter, 20},
    {Command::CharStallItemInfo, 102},
    {Command::CharStallOpen, 48},
    {Command::CharStallRegisterItem, 46},
    {Command::CharStartQuest, 22},
    {Command::CharStateFlag, 13},
    {Command::CharStatueInfo, 26},
    {Command::CharStatusRetrain, 188},
    {Command::CharStatusRetrainItem, 194},
    {Command::CharSummon, 26},
    {Command::CharSwapItem, 26},
    {Command::CharTakeCastleJewel, 27},
    {Command::CharTakeItem, 21},
    {Command::CharTakeMaterial, 24},
    {Command::CharTradeItem, 49},
    {Command::CharTransferGold, 21},
    {Command::CharUpgradeItem, 43},
    {Command::CharUseCashItem, 23},
    {Command::CharUseItem, 23},
    {Command::CharWarMessage, 66},
    {Command::CharWarState, 76},
    {Command::CharWarp, 30},
    {Command::CharWhisper, 44},
    {Command::CharWorldWeaponInfo, 78},
    {Command::Ignored15, 16},
    {Command::Ignored36, 16},
    {Command::Ignored70, 16},
    {Command::Ignored126, 16},
    {Command::Ignored175, 16},
    {Command::Ignored183, 16},
};

// MadeAuthPackets reads this list alone, with no command table behind it to fill gaps: a reply
// without a line here gets no made packet. CharServerZone has a line in both lists because neither
// looks at the other.
constexpr MadeLength kAuthLengths[] = {
    {Command::AuthAccount, 18},          {Command::UserLogin, 488},
    {Command::CharSelect, 23},           {Command::CharCreate, 93},
    {Command::CharDelete, 20},           {Command::CharServerZone, 32},
    {Command::SelectAccountNation, 18},  {Command::AuthCharSlotUpdate, 56},
    {Command::AuthUnifiedCharInfo, 279}, {Command::AuthUnifiedCharSelect, 16},
};

/// The length for a command of the link's table that has no line above: room for the body of most replies, since a
/// reader takes no more than it reads. A reply that reads more, or whose counts the pattern overruns, needs its line.
constexpr size_t kUnlistedLength = 256;

/// The lines above, in their order, and then every other command of the link's table at the unlisted length.
std::vector<MadeLength> GameLengths()
{
    // Listed commands keep their place at the front, whether or not the client registers them.
    std::vector<MadeLength> lengths(std::begin(kGameLengths), std::end(kGameLengths));
    // Filled by the client's own registration, so the result follows the commands that the client
    // handles.
    CGameEventHandler table;
    RegisterAllProcesses(table);
    for (const CommandEntry& entry : table.GetTable())
    {
        const auto command = static_cast<Command>(entry.command);
        // Only the fixed list is searched, not what this loop has added. A listed command keeps
        // its chosen length and does not come in again at the unlisted one.
        if (std::ranges::none_of(kGameLengths, [&](const MadeLength& made) { return made.command == command; }))
            lengths.push_back({command, kUnlistedLength});
    }
    return lengths;
}

/// A body in which no byte is 0 and few equal their neighbours, so that counts and indexes stay small but not empty.
Bytes PatternBody(size_t length)
{
    Bytes body(length - kPacketHeaderSize);
    // The value follows from the offset in the whole packet, head included, so a given offset
    // holds the same value in bodies of different lengths. It runs from 1 to 113: offset 112 holds
    // 113, and offset 113 starts again at 1. The odd period keeps the pattern from repeating in
    // step with fields of 2, 4 or 8 bytes.
    for (size_t at = 0; at < body.size(); ++at)
        body[at] = static_cast<uint8_t>(1 + (kPacketHeaderSize + at) % 113);
    return body;
}

// Writes the value lowest byte first and drops what does not fit: 0x01020304 becomes 04 03 02 01,
// a body of one byte takes only the 04, and an empty body is left as it is.
void PutU32(Bytes& body, size_t at, uint32_t value)
{
    for (size_t byte = 0; byte < 4 && at + byte < body.size(); ++byte)
        body[at + byte] = static_cast<uint8_t>(value >> 8 * byte);
}
} // namespace

// Makes three packets for each entry of GameLengths, next to each other in the result. Only
// command and body are set; error and second value keep the defaults of the packet type.
std::vector<standin::Packet> MadeGamePackets(uint32_t ownId)
{
    std::vector<standin::Packet> packets;
    for (const MadeLength& made : GameLengths())
    {
        packets.push_back({.command = made.command, .body = PatternBody(made.length)});
        // Indexes, counts and kinds of 0 and 1 are valid for most fields, where the pattern's are often too large.
        for (const uint8_t filling : {uint8_t{0}, uint8_t{1}})
        {
            standin::Packet own{.command = made.command, .body = Bytes(made.length - kPacketHeaderSize, filling)};
            // A reader that takes a character id from the start of the body then finds the
            // client's own character when ownId is that character's id. The bytes after the first
            // four keep the filling.
            PutU32(own.body, 0, ownId);
            packets.push_back(std::move(own));
        }
    }
    return packets;
}

// One packet for each of the ten lines, with the pattern alone: there are no bodies of 0 or 1 here
// and no id is written.
std::vector<standin::Packet> MadeAuthPackets()
{
    std::vector<standin::Packet> packets;
    for (const MadeLength& made : kAuthLengths)
        packets.push_back({.command = made.command, .body = PatternBody(made.length)});
    return packets;
}

// Goes through the server's record in its order and keeps the first of equal packets. The result
// holds copies, so a caller may move packets out of it without touching the record, as the test's
// pool does.
std::vector<standin::Packet> SentPackets(const standin::CServer& server, standin::Service service)
{
    std::vector<standin::Packet> packets;
    // Command, body, error and second value together tell packets apart: the same body sent with
    // another error counts as a packet of its own.
    std::set<std::tuple<Command, Bytes, uint16_t, uint16_t>> seen;
    for (const standin::SentPacket& sent : server.SentPackets())
    {
        const standin::Packet& packet = sent.packet;
        // The service is tested first, so packets of the other link never enter the set and cannot
        // hide an equal one of this link. The insertion then reports whether the packet is new.
        // Without this test, repeats of one packet could fill the four places that the test's pool
        // gives each command.
        if (sent.service == service &&
            seen.insert({packet.command, packet.body, packet.error, packet.secondValue}).second)
            packets.push_back(packet);
    }
    return packets;
}
} // namespace hostile
