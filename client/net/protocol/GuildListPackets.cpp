/*
 * Asks for pages of guilds, members and relations and decodes the answers. The guild list works as
 * a cache exchange: the request names the known guilds with their checksums, and the reply brings
 * short heads and full records. The senders cut guild identifiers down with kGuildIdMask, while
 * the readers store them as they arrive. Counts stand ahead of the arrays they describe, so they
 * must be read first.
 */
#include "client/net/protocol/GuildListPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

GuildHostilityRecord ReadGuildHostilityRecord(CReplyReader& in)
{
    return {.guildName = in.GuildName(), .relation = in.U8()};
}

GuildRelationRecord ReadGuildRelationRecord(CReplyReader& in)
{
    // Six bytes: the identifier, then our relation and theirs, one byte each.
    return {.guildId = in.U32(), .relations = ReadGuildRelations(in)};
}

} // namespace

bool SendCharGuildListById(CRequestSink& link, CreatureId characterId, uint8_t sortKind, uint8_t page,
                           std::span<const GuildHead> known)
{
    // The number of guilds travels in one byte, where 256 would turn into 0 while 256 pairs
    // followed. An empty span is accepted and sends a count of 0.
    if (known.size() > UINT8_MAX)
        return false;

    CRequestWriter out(Command::CharGuildListById);
    out.U32(characterId).U8(sortKind).U8(page).U8(static_cast<uint8_t>(known.size())).Zeros(1);
    // Adds 8 bytes for each guild. The checksum covers the whole stored `id`, not the masked one,
    // so masking the head itself beforehand could change the sum that the server compares.
    for (const GuildHead& guild : known)
        out.U32(guild.id & kGuildIdMask).U32(guild.Checksum());
    return out.Send(link);
}

Reply<CharGuildListByIdReply> ReadCharGuildListById(PacketBytes packet)
{
    CReplyReader in(packet);
    CharGuildListByIdReply reply;
    reply.sortKind = in.At(16).U8();
    reply.page = in.U8();
    // Both counts come before both arrays. With 3 heads and 1 full record, 3 * 41 + 476 = 599
    // bytes follow them.
    const size_t headCount = in.U8();
    const size_t fullCount = in.U8();
    reply.heads = in.Records(headCount, ReadGuildHead);
    reply.guilds = in.Records(fullCount, ReadFullGuildRecord);
    return in.Finish(std::move(reply));
}

bool SendCharGuildMemberList(CRequestSink& link, CreatureId characterId, GuildMemberListKind list, uint8_t sortKind,
                             uint8_t page)
{
    return CRequestWriter(Command::CharGuildMemberList)
        .U32(characterId)
        .Enum(list)
        .U8(sortKind)
        .U8(page)
        .Zeros(2)
        .Send(link);
}

Reply<CharGuildMemberListReply> ReadCharGuildMemberList(PacketBytes packet)
{
    CReplyReader in(packet);
    // The initialisers run in order, and the count byte in the last one is read before Records
    // starts, so the members begin right behind it.
    return in.Finish(CharGuildMemberListReply{
        .list = in.At(16).Value<GuildMemberListKind>(),
        .sortKind = in.U8(),
        .page = in.U8(),
        .totalCount = in.U8(),
        .members = in.Records(in.U8(), ReadGuildMemberRecord),
    });
}

bool SendCharGuildList(CRequestSink& link, const CharGuildListRequest& request)
{
    // The zeros fill the place after `kind`, where the reply has its two guild names.
    return CRequestWriter(Command::CharGuildList)
        .U32(request.characterId)
        .U32(request.ownGuildId & kGuildIdMask)
        .U32(request.otherGuildId & kGuildIdMask)
        .U32(request.value)
        .U8(request.kind)
        .Zeros(22)
        .Send(link);
}

Reply<CharGuildListReply> ReadCharGuildList(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharGuildListReply{
        .characterId = in.U32(),
        .firstGuildId = in.U32(),
        .secondGuildId = in.U32(),
        .value = in.U32(),
        .kind = in.U8(),
        .firstName = in.GuildName(),
        .secondName = in.GuildName(),
    });
}

bool SendCharGuildHostility(CRequestSink& link, CreatureId characterId, uint8_t page, PageDirection direction)
{
    // The direction is only sent; ReadCharGuildHostility passes over the byte behind the page.
    return CRequestWriter(Command::CharGuildHostility).U32(characterId).U8(page).Enum(direction).Zeros(25).Send(link);
}

Reply<CharGuildHostilityReply> ReadCharGuildHostility(PacketBytes packet)
{
    CReplyReader in(packet);
    CharGuildHostilityReply reply;
    reply.page = in.At(16).U8();
    // This is the number of entries in this packet, kept aside because the two names come before
    // them. `totalCount` is a separate figure, read from the next two bytes, 19 and 20.
    const size_t count = in.At(18).U8();
    reply.totalCount = in.U16();
    reply.firstName = in.GuildName();
    reply.secondName = in.GuildName();
    reply.entries = in.Records(count, ReadGuildHostilityRecord);
    return in.Finish(std::move(reply));
}

bool SendCharGuildMemberInfo(CRequestSink& link, CreatureId characterId, uint32_t guildId)
{
    return CRequestWriter(Command::CharGuildMemberInfo)
        .U32(characterId)
        .U32(guildId & kGuildIdMask)
        .Zeros(2)
        .Send(link);
}

Reply<CharGuildMemberInfoReply> ReadCharGuildMemberInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharGuildMemberInfoReply reply;
    // A 16-bit count, unlike the one-byte counts of the other lists here. The records start at 22,
    // and 3 of them take 18 bytes.
    const size_t count = in.At(20).U16();
    reply.entries = in.Records(count, ReadGuildRelationRecord);
    return in.Finish(std::move(reply));
}
