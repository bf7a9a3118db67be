/*
 * Sends and decodes the packets for founding and running a guild: commands on members, the mark,
 * the level, the rights and the safe. Several requests share their layout with the reply and put
 * zeros where the reply has fields that the server fills. Those zeros keep the later fields in
 * place, so they cannot be dropped as padding. Guild identifiers are masked when sent and left as
 * they come when read.
 */
#include "client/net/protocol/GuildPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

void WriteGuildMarkImage(CRequestWriter& out, const GuildMarkImage& mark)
{
    // The pixels are written even when no mark is present, so the image always takes 1 + 216 * 2 =
    // 433 bytes, as ReadGuildMarkImage expects, and the fields behind it stay put.
    out.U8(mark.present ? kGuildMarkFlag : 0);
    for (const uint16_t pixel : mark.pixels)
        out.U16(pixel);
}

} // namespace

bool SendCharCreateGuild(CRequestSink& link, CreatureId characterId, std::string_view name)
{
    // The five zeros lie where the reply has `guildId` (4 bytes) and `nation` (1 byte), ahead of
    // the name.
    return CRequestWriter(Command::CharCreateGuild).U32(characterId).Zeros(5).Text(name, kGuildNameSize).Send(link);
}

Reply<CharCreateGuildReply> ReadCharCreateGuild(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCreateGuildReply{
        .founderId = in.U32(),
        .guildId = in.U32(),
        .nation = in.U8(),
        .name = in.GuildName(),
    });
}

bool SendCharGuildCmd(CRequestSink& link, uint32_t guildId, CreatureId subjectId, uint32_t value, GuildCommand command)
{
    // The 27 zeros stand between `value` and `command`, where the reply has the guild's and the
    // subject's names.
    return CRequestWriter(Command::CharGuildCmd)
        .U32(guildId & kGuildIdMask)
        .U32(subjectId)
        .U32(value)
        .Zeros(27)
        .Enum(command)
        .Send(link);
}

Reply<CharGuildCmdReply> ReadCharGuildCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharGuildCmdReply{
        .guildId = in.U32(),
        .subjectId = in.U32(),
        .value = in.U32(),
        .guildName = in.GuildName(),
        .subjectName = in.Name(),
        .command = in.Value<GuildCommand>(),
    });
}

bool SendCharGuildMark(CRequestSink& link, CreatureId characterId, uint32_t guildId, const GuildMarkImage& mark)
{
    // Record hands the writer to WriteGuildMarkImage in the middle of the chain. The last four
    // bytes are the place of `safeGold` in the reply.
    return CRequestWriter(Command::CharGuildMark)
        .U32(characterId)
        .U32(guildId & kGuildIdMask)
        .Record(WriteGuildMarkImage, mark)
        .Zeros(4)
        .Send(link);
}

Reply<CharGuildMarkReply> ReadCharGuildMark(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharGuildMarkReply{
        .characterId = in.U32(),
        .guildId = in.U32(),
        .mark = ReadGuildMarkImage(in),
        .safeGold = in.U32(),
    });
}

bool SendCharGuildRight(CRequestSink& link, CreatureId characterId, uint8_t level)
{
    return CRequestWriter(Command::CharGuildRight).U32(characterId).U8(level).Zeros(4).Send(link);
}

Reply<CharGuildRightReply> ReadCharGuildRight(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharGuildRightReply{.guildId = in.U32(), .level = in.U8(), .safeGold = in.U32()});
}

Reply<CharGuildLevelReply> ReadCharGuildLevel(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharGuildLevelReply{.guildId = in.U32(), .nation = in.U8()});
}

bool SendCharMyGuildInfo(CRequestSink& link, CreatureId characterId, const GuildRights& rights)
{
    return CRequestWriter(Command::CharMyGuildInfo).U32(characterId).Bytes(rights).Send(link);
}

Reply<CharMyGuildInfoReply> ReadCharMyGuildInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    // The rights begin at 16 here, while in CharGuildInfoUpdate they follow the gold of the safe.
    return in.Finish(CharMyGuildInfoReply{.rights = in.At(16).Array<uint8_t, kGuildRightCount>()});
}

Reply<CharGuildInfoUpdateReply> ReadCharGuildInfoUpdate(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharGuildInfoUpdateReply{
        .safeGold = in.U32(),
        .rights = in.Array<uint8_t, kGuildRightCount>(),
        .ownRank = in.U8(),
    });
}

bool SendCharGuildSafe(CRequestSink& link, CreatureId characterId, uint32_t amount, GuildSafeAction action)
{
    return CRequestWriter(Command::CharGuildSafe).U32(characterId).U32(amount).Enum(action).Send(link);
}

Reply<CharGuildSafeReply> ReadCharGuildSafe(PacketBytes packet)
{
    CReplyReader in(packet);
    // After the actor the reader jumps to 20, because what lies between is not kept. The safe's
    // gold is then at 20, the actor's at 24 and the action at 28.
    return in.Finish(CharGuildSafeReply{
        .actorId = in.U32(),
        .safeGold = in.At(20).U32(),
        .actorGold = in.U32(),
        .action = in.Value<GuildSafeAction>(),
        .actorName = in.Name(),
    });
}
