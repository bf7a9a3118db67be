/*
 * Reads the creation, the commands and the broadcasts of siege objects, and sends commands to
 * them. The broadcast is the involved one: its kind decides whether a mask word is present, and
 * the mask decides which groups follow. Small readers, one for a group, share the same reader
 * object, so each must consume exactly its own bytes for the next group to start in the right
 * place.
 */
#include "client/net/protocol/SiegePackets.h"

#include "client/net/protocol/FieldMask.h"
#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

SiegeOwnership ReadSiegeOwnership(CReplyReader& in)
{
    return {
        .homeId = in.U32(),
        .ownerId = in.U32(),
        .guildId = in.U32(),
        .nation = static_cast<uint8_t>(in.U32()),
    };
}

SiegeShape ReadSiegeShape(CReplyReader& in)
{
    return {
        .baseKind = in.U16(),
        .stage = in.U8(),
        .state = in.U8(),
        .upgradeStep = in.U8(),
        .secondUpgradeStep = in.U8(),
    };
}

SiegeHealth ReadSiegeHealth(CReplyReader& in)
{
    return {.hitPoints = in.U32(), .maxHitPoints = in.U32()};
}

SiegePlacement ReadSiegePlacement(CReplyReader& in)
{
    SiegePlacement record;
    record.initialDirection = in.Finite();
    record.position = in.PackedPoint();
    record.direction = in.PackedDirection();
    // One more byte belongs to this group; without this step the groups behind it would be read
    // one byte too early.
    in.Past(1);
    return record;
}

SiegeSeats ReadSiegeSeats(CReplyReader& in)
{
    return in.Array<CreatureId, kSiegeSeatCount>();
}

// Returns which groups to read. A refresh also carries the mask word, which must be consumed
// although its value is replaced by all ones. A kind other than refresh or update has no word to
// read and yields 0, so no group follows.
uint32_t ReadGroupMask(CReplyReader& in, SiegeBroadcastKind kind)
{
    if (kind != SiegeBroadcastKind::Refresh && kind != SiegeBroadcastKind::Update)
        return 0;
    const uint32_t mask = in.U32();
    return kind == SiegeBroadcastKind::Refresh ? UINT32_MAX : mask;
}

} // namespace

Reply<CharSiegeArmsCreateReply> ReadCharSiegeArmsCreate(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSiegeArmsCreateReply{
        .objectId = in.U32(),
        .ownerId = in.U32(),
        .baseKind = in.U16(),
        .nation = in.U8(),
        .hitPoints = in.U32(),
        .stage = in.At(29).U8(),
        .upgradeStep = in.U8(),
        .position = in.Point(),
    });
}

bool SendCharSiegeArmsCmd(CRequestSink& link, CreatureId characterId, CreatureId objectId, SiegeArmsCommand command)
{
    if (characterId == 0)
        return false;
    // The command byte lands 4 + 4 + 5 = 13 bytes into the body, behind the two ids and the zeros.
    return CRequestWriter(Command::CharSiegeArmsCmd).U32(characterId).U32(objectId).Zeros(5).Enum(command).Send(link);
}

Reply<CharSiegeArmsCmdReply> ReadCharSiegeArmsCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSiegeArmsCmdReply{
        .characterId = in.U32(),
        .objectId = in.U32(),
        .value = in.At(21).U32(),
        .command = in.Value<SiegeArmsCommand>(),
    });
}

Reply<CharNewSiegeBroadCastReply> ReadCharNewSiegeBroadCast(PacketBytes packet)
{
    CReplyReader in(packet);
    CharNewSiegeBroadCastReply reply;
    reply.objectId = in.U32();
    reply.kind = in.Value<SiegeBroadcastKind>();
    CFieldMask mask(ReadGroupMask(in, reply.kind));
    // These calls must stay in wire order, since a group that is present starts where the one
    // before it ended.
    reply.ownership = mask.Next(in, ReadSiegeOwnership);
    reply.shape = mask.Next(in, ReadSiegeShape);
    reply.health = mask.Next(in, ReadSiegeHealth);
    reply.placement = mask.Next(in, ReadSiegePlacement);
    reply.materialCount = mask.Next(in, &CReplyReader::U8);
    reply.seats = mask.Next(in, ReadSiegeSeats);
    return in.Finish(std::move(reply));
}
