/*
 * Turns respawn calls into request bodies and respawn packets into reply structs. The senders
 * check the character id first, then chain a temporary writer that lives until `Send` has
 * returned. The readers take their fields from one moving position: `At` jumps to a fixed offset
 * and the next reads go on from there. Braced initialisers are evaluated from left to right, so
 * the order of the members is also the order on the wire.
 */
#include "client/net/protocol/RespawnPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

RespawnPointRecord ReadRespawnPointRecord(CReplyReader& in)
{
    return {.id = in.U32(), .position = in.Point()};
}

} // namespace

bool SendCharRespawn(CRequestSink& link, CreatureId characterId, RespawnKind kind, const CVector3& position,
                     uint32_t pointId)
{
    if (characterId == 0)
        return true;
    // The point id and the position are written whatever the kind is, so the body keeps one layout
    // of 4 + 1 + 4 + 12 = 21 bytes.
    return CRequestWriter(Command::CharRespawn).U32(characterId).Enum(kind).U32(pointId).Point(position).Send(link);
}

Reply<CharRespawnReply> ReadCharRespawn(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharRespawnReply{
        .position = in.Point(),
        .experience = in.U64(),
        .gold = in.U32(),
        .characterId = in.U32(),
        .hitPoints = in.U16(),
        .mana = in.U16(),
    });
}

Reply<CharRespawnQueueReply> ReadCharRespawnQueue(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharRespawnQueueReply{
        .place = in.At(16).U16(),
        .length = in.U16(),
        .remaining = in.U16(),
        .nationCounts = in.Array<uint16_t, 2>(),
    });
}

bool SendCharRespawnWaitCancel(CRequestSink& link, CreatureId characterId)
{
    // Character 0 gives false here, while the other senders of this group give true for it; a
    // caller cannot treat the results alike.
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharRespawnWaitCancel).U32(characterId).Send(link);
}

Reply<CharRespawnWaitCancelReply> ReadCharRespawnWaitCancel(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharRespawnWaitCancelReply{.pointIndex = in.At(16).U16(), .selectionDetail = in.U8()});
}

bool SendCharRespawnInfo(CRequestSink& link, CreatureId characterId)
{
    if (characterId == 0)
        return true;
    return CRequestWriter(Command::CharRespawnInfo).U32(characterId).Send(link);
}

Reply<CharRespawnInfoReply> ReadCharRespawnInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharRespawnInfoReply reply;
    const size_t count = in.At(16).U8();
    // The count is a single byte and can say up to 255, so the limit of 100 is what bounds the
    // list. The records start at offset 19, not directly behind the count at 16.
    reply.points = in.At(19).FirstRecords(count, kMaxRespawnPoints, ReadRespawnPointRecord);
    return in.Finish(std::move(reply));
}

bool SendCharRespawnAreaInfo(CRequestSink& link, CreatureId characterId, uint32_t pointId)
{
    if (characterId == 0)
        return true;
    return CRequestWriter(Command::CharRespawnAreaInfo).U32(characterId).U32(pointId).Send(link);
}

Reply<CharRespawnAreaInfoReply> ReadCharRespawnAreaInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharRespawnAreaInfoReply{
        .pointId = in.At(16).U32(),
        .waitingCount = in.U16(),
        .hours = in.U8(),
        .minutes = in.U8(),
        .seconds = in.U8(),
        .running = in.Bool8(),
    });
}
