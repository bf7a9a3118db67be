/*
 * Declares the requests and replies for founding and running a guild. A caller sends through a
 * link and later passes the answering packet to the matching reader, which returns a Reply around
 * a plain struct. The readers fill these structs with designated initialisers, so the members
 * stand in the order in which the packet carries them. Reordering them means reordering the reads
 * as well.
 */
#pragma once

// Founding and running a guild.

#include "client/net/protocol/GuildRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <string>
#include <string_view>

// The name goes into a field of kGuildNameSize bytes.
bool SendCharCreateGuild(CRequestSink& link, CreatureId characterId, std::string_view name);

struct CharCreateGuildReply
{
    CreatureId founderId = 0;
    uint32_t guildId = 0;
    uint8_t nation = 0;
    std::string name{};
};
Reply<CharCreateGuildReply> ReadCharCreateGuild(PacketBytes packet);

// The numbers are the wire values in both directions, so an enumerator must keep its own; 4, 8 and
// 9 have no name here. The type is 16 bits wide, unlike the 8 of GuildSafeAction.
enum class GuildCommand : uint16_t
{
    Invite = 0,
    Joined = 1,
    Refuse = 2,
    Apply = 3,
    Remove = 5,
    SetRank = 6,
    Presence = 7,
    AffiliateApply = 10,
    AffiliateInvite = 11,
    AffiliateAccept = 12,
    AffiliateRemove = 13,
    AffiliateLeave = 14,
    AffiliateConfirm = 15,
};

/// `value` is the acting character, or the rank to give.
bool SendCharGuildCmd(CRequestSink& link, uint32_t guildId, CreatureId subjectId, uint32_t value, GuildCommand command);

struct CharGuildCmdReply
{
    uint32_t guildId = 0;
    CreatureId subjectId = 0;
    uint32_t value = 0; ///< The inviter, a rank or a flag, by command.
    std::string guildName{};
    std::string subjectName{};
    GuildCommand command{};
};
Reply<CharGuildCmdReply> ReadCharGuildCmd(PacketBytes packet);

// Sends the whole image, 433 bytes, even when `mark.present` is false.
bool SendCharGuildMark(CRequestSink& link, CreatureId characterId, uint32_t guildId, const GuildMarkImage& mark);

struct CharGuildMarkReply
{
    CreatureId characterId = 0;
    uint32_t guildId = 0;
    GuildMarkImage mark{};
    uint32_t safeGold = 0;
};
Reply<CharGuildMarkReply> ReadCharGuildMark(PacketBytes packet);

/// Asks for a new guild level.
bool SendCharGuildRight(CRequestSink& link, CreatureId characterId, uint8_t level);

/// The guild has a new level.
struct CharGuildRightReply
{
    uint32_t guildId = 0;
    uint8_t level = 0;
    uint32_t safeGold = 0;
};
Reply<CharGuildRightReply> ReadCharGuildRight(PacketBytes packet);

/// The guild has a new nation.
struct CharGuildLevelReply
{
    uint32_t guildId = 0;
    uint8_t nation = 0;
};
Reply<CharGuildLevelReply> ReadCharGuildLevel(PacketBytes packet);

// Replaces nothing piecemeal: all 50 rights go out at once, so start from the full current set to
// change one.
bool SendCharMyGuildInfo(CRequestSink& link, CreatureId characterId, const GuildRights& rights);

struct CharMyGuildInfoReply
{
    GuildRights rights{};
};
Reply<CharMyGuildInfoReply> ReadCharMyGuildInfo(PacketBytes packet);

struct CharGuildInfoUpdateReply
{
    uint32_t safeGold = 0;
    GuildRights rights{};
    uint8_t ownRank = 0;
};
Reply<CharGuildInfoUpdateReply> ReadCharGuildInfoUpdate(PacketBytes packet);

// These numbers too are sent and received as they stand.
enum class GuildSafeAction : uint8_t
{
    Withdraw = 0,
    Deposit = 1,
    PayOut = 2,
    Income = 5, ///< Only from the server.
};

bool SendCharGuildSafe(CRequestSink& link, CreatureId characterId, uint32_t amount, GuildSafeAction action);

// Carries no amount, although the request does; it brings the gold of the safe and of the actor
// instead.
struct CharGuildSafeReply
{
    CreatureId actorId = 0;
    uint32_t safeGold = 0;
    uint32_t actorGold = 0;
    GuildSafeAction action{};
    std::string actorName{};
};
Reply<CharGuildSafeReply> ReadCharGuildSafe(PacketBytes packet);
