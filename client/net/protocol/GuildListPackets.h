#pragma once

// The lists of guilds and of members, and the relations between guilds.

#include "client/net/protocol/GuildRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <span>
#include <string>
#include <vector>

/// The sort kind that asks for guilds by identifier, to fill gaps in the client's table.
constexpr uint8_t kGuildSortById = 5;

/// Names the guilds that the client knows, so that the server sends only what changed. Refuses more than 255.
bool SendCharGuildListById(CRequestSink& link, CreatureId characterId, uint8_t sortKind, uint8_t page,
                           std::span<const GuildHead> known);

struct CharGuildListByIdReply
{
    uint8_t sortKind = 0;
    uint8_t page = 0;
    std::vector<GuildHead> heads{};
    std::vector<FullGuildRecord> guilds{};
};
Reply<CharGuildListByIdReply> ReadCharGuildListById(PacketBytes packet);

enum class GuildMemberListKind : uint8_t
{
    Members = 0,
    Affiliates = 1,
};

bool SendCharGuildMemberList(CRequestSink& link, CreatureId characterId, GuildMemberListKind list, uint8_t sortKind,
                             uint8_t page);

struct CharGuildMemberListReply
{
    GuildMemberListKind list{};
    uint8_t sortKind = 0;
    uint8_t page = 0;
    uint8_t totalCount = 0; ///< Over all pages.
    std::vector<GuildMemberRecord> members{};
};
Reply<CharGuildMemberListReply> ReadCharGuildMemberList(PacketBytes packet);

/// Changes the relation to another guild.
struct CharGuildListRequest
{
    CreatureId characterId = 0;
    uint32_t ownGuildId = 0;
    uint32_t otherGuildId = 0;
    uint32_t value = 0; ///< From the reply that kind 4 answers.
    uint8_t kind = 0;
};
bool SendCharGuildList(CRequestSink& link, const CharGuildListRequest& request);

/// The first guild changed its relation to the second.
struct CharGuildListReply
{
    CreatureId characterId = 0;
    uint32_t firstGuildId = 0;
    uint32_t secondGuildId = 0;
    uint32_t value = 0;
    uint8_t kind = 0;
    std::string firstName{};
    std::string secondName{};
};
Reply<CharGuildListReply> ReadCharGuildList(PacketBytes packet);

enum class PageDirection : uint8_t
{
    None = 0,
    Previous = 1,
    Next = 2,
};

bool SendCharGuildHostility(CRequestSink& link, CreatureId characterId, uint8_t page, PageDirection direction);

struct GuildHostilityRecord
{
    std::string guildName{};
    uint8_t relation = 0;
};

struct CharGuildHostilityReply
{
    uint8_t page = 0;
    uint16_t totalCount = 0;
    std::string firstName{};
    std::string secondName{};
    std::vector<GuildHostilityRecord> entries{};
};
Reply<CharGuildHostilityReply> ReadCharGuildHostility(PacketBytes packet);

/// Asks for the relations of a guild.
bool SendCharGuildMemberInfo(CRequestSink& link, CreatureId characterId, uint32_t guildId);

struct GuildRelationRecord
{
    uint32_t guildId = 0;
    GuildRelations relations{};
};

struct CharGuildMemberInfoReply
{
    std::vector<GuildRelationRecord> entries{};
};
Reply<CharGuildMemberInfoReply> ReadCharGuildMemberInfo(PacketBytes packet);
