/*
 * Decodes what the server tells about party members: one full record, a list of partial updates,
 * or a notice with names. The updates are the variable part, since a mask in each decides which
 * fields follow. A failed read anywhere refuses the whole reply, including updates that were
 * already decoded.
 */
#include "client/net/protocol/PartyMemberPackets.h"

#include "client/net/protocol/FieldMask.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/net/protocol/ReplyReader.h"

#include <utility>

namespace
{

// The id of 4 bytes and the mask of 2 that open each update.
constexpr size_t kUpdateHeadSize = 6;

PartyMemberUpdate ReadPartyMemberUpdate(CReplyReader& in)
{
    PartyMemberUpdate record;
    record.memberId = in.U32();
    CFieldMask mask(in.U16());
    // All these calls draw on one mask and one reader, so their order is part of the format.
    // Swapping two of them would assign values to the wrong fields.
    record.x = mask.Next(in, &CReplyReader::Finite);
    record.y = mask.Next(in, &CReplyReader::Finite);
    record.z = mask.Next(in, &CReplyReader::Finite);
    record.maxHitPoints = mask.Next(in, &CReplyReader::U16);
    record.maxMana = mask.Next(in, &CReplyReader::U16);
    record.hitPoints = mask.Next(in, &CReplyReader::U16);
    record.mana = mask.Next(in, &CReplyReader::U16);
    record.level = mask.Next(in, &CReplyReader::U8);
    record.classId = mask.Next(in, &CReplyReader::U8);
    record.statusEffects = mask.NextStatusEffects(in);
    return record;
}

} // namespace

Reply<CharPartyMemberInfoReply> ReadCharPartyMemberInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharPartyMemberInfoReply reply;
    reply.kind = in.At(16).Value<PartyMemberInfoKind>();
    reply.memberId = in.At(22).U32();
    reply.value = in.U32();
    reply.place = {in.U32()};
    reply.classId = in.U16();
    reply.level = in.U8();
    reply.name = in.Name();
    // Reads already fail on a packet that is too short; this refuses one with bytes left over.
    in.Require(in.AtEnd());
    return in.Finish(std::move(reply));
}

Reply<CharPartyMemberUpdateReply> ReadCharPartyMemberUpdate(PacketBytes packet)
{
    CReplyReader in(packet);
    CharPartyMemberUpdateReply reply;
    // Six bytes or fewer at the end cannot hold a head and a field, so they end the list. The size
    // check leaves updates beyond the tenth unread, without an error.
    while (in.Ok() && in.Remaining() > kUpdateHeadSize && reply.updates.size() < kMaxPartyMembers)
        reply.updates.push_back(ReadPartyMemberUpdate(in));
    return in.Finish(std::move(reply));
}

Reply<CharGuildInfoMessageReply> ReadCharGuildInfoMessage(PacketBytes packet)
{
    CReplyReader in(packet);
    // The last id ends at offset 35, so the jump to 39 passes over four bytes. The three names
    // then follow each other directly.
    return in.Finish(CharGuildInfoMessageReply{
        .kind = in.At(18).U8(),
        .hitPoints = in.U16(),
        .mana = in.U16(),
        .memberId = in.U32(),
        .partyId = in.U32(),
        .otherId = in.U32(),
        .memberName = in.At(39).Name(),
        .secondName = in.Name(),
        .thirdName = in.Name(),
    });
}
