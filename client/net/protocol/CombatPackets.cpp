/*
 * Turns attacks and casts into requests and their replies into structs. Small record helpers
 * describe the layouts that several packets share, and the send and read functions string them
 * together in wire order. The replies are filled in braced initializers, which the language
 * evaluates from left to right, so the order of the initializers is the order of the bytes.
 * Designators must also follow the declaration, so moving a field in a reply struct means changing
 * the layout.
 */
#include "client/net/protocol/CombatPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"
#include "common/base/Clock.h"

namespace
{

// One byte packs four values: bit 0 is the first flag, bits 1 to 3 the level, bits 4 to 6 the
// grade and bit 7 the second flag. 0xAB gives both flags set, level 5 and grade 2.
AttackRecord ReadAttackRecord(CReplyReader& in)
{
    AttackRecord record;
    record.attackId = in.U16();
    const uint8_t flags = in.U8();
    record.firstFlag = (flags & 0x01) != 0;
    record.level = flags >> 1 & 0x07;
    record.grade = flags >> 4 & 0x07;
    record.secondFlag = (flags & 0x80) != 0;
    record.chargeLevel = in.U8();
    record.targetPoint = in.Point();
    return record;
}

// The mirror of ReadAttackRecord; a change to one needs the same change in the other. The masks
// keep a large level or grade out of the neighbouring bits: level 9 goes out as 1.
void WriteAttackRecord(CRequestWriter& out, const AttackRecord& record)
{
    const int flags =
        record.firstFlag | (record.level & 0x07) << 1 | (record.grade & 0x07) << 4 | record.secondFlag << 7;
    out.U16(record.attackId).U8(static_cast<uint8_t>(flags)).U8(record.chargeLevel).Point(record.targetPoint);
}

// The block has a fixed size of 41 bytes: the count, then all ten slots, whether used or not.
void WriteAttackTargets(CRequestWriter& out, const AttackTargets& targets)
{
    out.U8(targets.count);
    for (const CreatureId id : targets.ids)
        out.U32(id);
}

// The four zero bytes are the gap that ReadCastObject steps over; with them the record has its 20
// bytes.
void WriteCastObject(CRequestWriter& out, const CastObject& cast)
{
    out.Point(cast.targetPoint).Zeros(4).U16(cast.attackId).U8(cast.weaponType).U8(cast.grade);
}

TargetResult ReadTargetResult(CReplyReader& in)
{
    return {
        .targetId = in.U32(),
        .maxHitPoints = in.U16(),
        .hitPoints = in.U16(),
        .maxMana = in.U16(),
        .mana = in.U16(),
        .manaGained = in.U16(),
        .amount = in.U16(),
        .judgement = in.U8(),
    };
}

CastObject ReadCastObject(CReplyReader& in)
{
    return {
        .targetPoint = in.Point(),
        .attackId = in.Past(4).U16(),
        .weaponType = in.U8(),
        .grade = in.U8(),
    };
}

} // namespace

// Only an attacker of 0 is refused. The time is handed to Send and is not a field of the request.
bool SendCharAttack(CRequestSink& link, const CharAttackRequest& request)
{
    if (request.attackerId == 0)
        return false;
    return CRequestWriter(Command::CharAttack)
        .Point(request.position)
        .F32(request.direction)
        .U32(request.attackerId)
        .Record(WriteAttackRecord, request.attack)
        .Record(WriteAttackTargets, request.targets)
        .Zeros(10)
        .Send(link, TickCount());
}

Reply<CharAttackReply> ReadCharAttack(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharAttackReply{
        .attackerId = in.U32(),
        .attack = ReadAttackRecord(in),
        .hitPoints = in.U16(),
        .mana = in.U16(),
        .manaGained = in.U16(),
        .judgement = in.U8(),
        .targets = in.Records(in.U8(), ReadTargetResult),
    });
}

Reply<CharAttackInfoReply> ReadCharAttackInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharAttackInfoReply{
        .attackerId = in.U32(),
        .attack = ReadAttackRecord(in),
        .targets = in.Records(in.U8(), ReadTargetResult),
    });
}

Reply<CharAttackedReply> ReadCharAttacked(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharAttackedReply{
        .attackerPosition = in.Point(),
        .attackerDirection = in.Finite(),
        .attackerId = in.U32(),
        .defenderId = in.U32(),
        .attack = ReadAttackRecord(in),
        .hitPoints = in.U16(),
        .mana = in.U16(),
        .manaGained = in.U16(),
        .judgement = in.U8(),
    });
}

bool SendCharCastObject(CRequestSink& link, CreatureId casterId, CreatureId targetId, const CastObject& cast)
{
    if (casterId == 0 || targetId == 0)
        return false;
    return CRequestWriter(Command::CharCastObject).Record(WriteCastObject, cast).U32(casterId).U32(targetId).Send(link);
}

Reply<CharCastObjectReply> ReadCharCastObject(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCastObjectReply{.cast = ReadCastObject(in), .casterId = in.U32(), .targetId = in.U32()});
}

Reply<CharEquipDurabilityReply> ReadCharEquipDurability(PacketBytes packet)
{
    CReplyReader in(packet);
    // Starts at byte 16 of the packet; what stands before it is not read.
    return in.Finish(CharEquipDurabilityReply{
        .equipmentSlot = in.At(16).U8(),
        .durability = in.U8(),
        .maxDurability = in.U8(),
    });
}
