/*
 * Decodes one broadcast pulse into lists of players, monsters and ground items.
 * `ReadCharBroadcast` reads the pulse, kind and content, then either lets `ReadCreatures` walk the
 * creature deltas or reads the field items. Each delta starts with an identifier and a mask whose
 * flags tell which fields follow. The records carry no length, so every field present must be
 * consumed exactly, or the next record starts at the wrong byte.
 */
#include "client/net/protocol/BroadcastPackets.h"

#include "client/net/protocol/FieldMask.h"
#include "client/net/protocol/ReplyReader.h"

#include <utility>

namespace
{

constexpr uint8_t kCreatureContent = 0;
constexpr uint8_t kFieldItemContent = 2;

CVector3 ReadPaddedPoint(CReplyReader& in)
{
    const CVector3 position = in.PackedPoint();
    in.Past(2);
    return position;
}

// Wraps `FixedText`, which needs a size, in the form that the mask's `Next` calls with the reader
// alone.
std::string ReadStallTitle(CReplyReader& in)
{
    return in.FixedText(kStallTitleSize);
}

BroadcastGuild ReadBroadcastGuild(CReplyReader& in)
{
    return {.id = in.U32(), .state = in.U8()};
}

BroadcastStanding ReadBroadcastStanding(CReplyReader& in)
{
    return {.fame = in.U32(), .mileage = in.U32()};
}

BroadcastLook ReadBroadcastLook(CReplyReader& in)
{
    BroadcastLook record;
    // All of the look is packed into one word; bits 11 to 13 and those from 20 up are ignored. For
    // example, 0x54321 gives hair 1, face 2, nation 3, race 1, sex 2, weapon set 1, and neither
    // peace mode nor riding.
    const uint32_t word = in.U32();
    record.hair = word & 0x0F;
    record.face = word >> 4 & 0x0F;
    record.nation = word >> 8 & 0x07;
    record.race = word >> 14 & 0x03;
    record.sex = (word >> 16 & 1) + 1;
    record.peaceMode = (word >> 17 & 1) != 0;
    record.weaponSet = word >> 18 & 1;
    record.riding = (word >> 19 & 1) != 0;
    return record;
}

BroadcastWarFlags ReadBroadcastWarFlags(CReplyReader& in)
{
    return {.second = in.U8(), .first = in.U8()};
}

PlayerDelta ReadPlayerDelta(CReplyReader& in)
{
    PlayerDelta record;
    record.id = in.U32();
    CFieldMask mask(in.U32());
    record.changed = mask.Any();
    // One flag covers two neighbouring parts, so the 16 parts use 8 flags. A set flag fills both
    // entries, and a clear one leaves both empty.
    for (size_t part = 0; part < kBroadcastEquipmentCount; part += 2)
    {
        if (mask.Next())
        {
            record.equipment[part] = in.U16();
            record.equipment[part + 1] = in.U16();
        }
    }
    // The `Next` calls take the flags in turn, so their order is the format: adding, dropping or
    // swapping one shifts all fields after it.
    record.name = mask.Next(in, &CReplyReader::Name);
    record.stallTitle = mask.Next(in, ReadStallTitle);
    record.guild = mask.Next(in, ReadBroadcastGuild);
    record.partyId = mask.Next(in, &CReplyReader::U32);
    record.standing = mask.Next(in, ReadBroadcastStanding);
    record.look = mask.Next(in, ReadBroadcastLook);
    record.classId = mask.Next(in, &CReplyReader::U8);
    record.level = mask.Next(in, &CReplyReader::U8);
    record.statusEffects = mask.NextStatusEffects(in);
    record.position = mask.Next(in, ReadPaddedPoint);
    record.hitPoints = mask.Next(in, &CReplyReader::U16);
    record.equipmentGrades = mask.Next(in, &CReplyReader::U16);
    record.warFlags = mask.Next(in, ReadBroadcastWarFlags);
    record.grade = mask.Next(in, &CReplyReader::U8);
    return record;
}

MonsterDelta ReadMonsterDelta(CReplyReader& in)
{
    MonsterDelta record;
    record.id = in.U32();
    CFieldMask mask(in.U8());
    record.changed = mask.Any();
    record.statusEffects = mask.NextStatusEffects(in);
    record.position = mask.Next(in, ReadPaddedPoint);
    record.hitPoints = mask.Next(in, &CReplyReader::U16);
    // This field is not kept, but its bytes must be passed to reach the next record.
    if (mask.Next())
        in.Past(4);
    return record;
}

template <typename Delta>
bool Append(CReplyReader& in, Delta (&read)(CReplyReader&), std::vector<Delta>& deltas)
{
    // A delta is stored only if the reader is still good after it, so a record cut short never
    // reaches the list. The result tells the caller whether to go on.
    Delta delta = read(in);
    if (in.Ok())
        deltas.push_back(std::move(delta));
    return in.Ok();
}

/// Reads through a copy of the reader, so that a broken record does not refuse the whole packet.
void ReadCreatures(CReplyReader in, CharBroadcastReply& reply)
{
    bool more = true;
    // A mask follows the identifier, so a rest no longer than an identifier cannot hold a record.
    while (more && in.Remaining() > sizeof(CreatureId))
    {
        // Peeks at the identifier through a temporary copy, because the delta readers read it
        // again themselves.
        const CreatureId id = CReplyReader(in).U32();
        if ((id & kMonsterIdBit) != 0)
            more = Append(in, ReadMonsterDelta, reply.monsters);
        else
            more = (id & (kNpcIdBit | kSiegeObjectIdBit)) == 0 && Append(in, ReadPlayerDelta, reply.players);
    }
}

} // namespace

Reply<CharBroadcastReply> ReadCharBroadcast(PacketBytes packet)
{
    CReplyReader in(packet);
    CharBroadcastReply reply{.pulse = in.U32(), .kind = in.Value<BroadcastKind>()};
    const uint8_t content = in.U8();
    reply.aboutCreatures = content == kCreatureContent;
    // The creatures are read from a copy, so `Finish` below judges only the reads of the header.
    if (reply.aboutCreatures)
        ReadCreatures(in, reply);
    else if (content == kFieldItemContent && reply.kind == BroadcastKind::Full)
        reply.fieldItems = in.Records(in.Remaining() / kFieldItemRecordSize, ReadFieldItemRecord);
    return in.Finish(std::move(reply));
}
