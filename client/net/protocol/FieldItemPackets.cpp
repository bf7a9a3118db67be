/*
 * Handles items on the ground: picking them up, dropping them, and the server's word that one has
 * appeared or gone. The record of a lying item has one reader function, which the replies for a
 * drop and for a new item share. Both senders turn down character 0 before they build a request.
 */
#include "client/net/protocol/FieldItemPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

FieldItemRecord ReadFieldItemRecord(CReplyReader& in)
{
    // Takes 8 + 4 + 3 * 2 + 1 = 19 bytes, which is kFieldItemRecordSize. ReadCharPullDown reads
    // `source` straight after this record, so a field added here would shift it.
    return {
        .id = in.U64(),
        .prototypeId = in.I32(),
        .x = in.U16(),
        .y = in.U16(),
        .z = in.U16(),
        .count = in.U8(),
    };
}

bool SendCharPickUp(CRequestSink& link, CreatureId characterId, uint64_t fieldItemId, ItemPosWord target)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharPickUp).U64(fieldItemId).U32(characterId).U16(target).Send(link);
}

Reply<CharPickUpReply> ReadCharPickUp(PacketBytes packet)
{
    CReplyReader in(packet);
    CharPickUpReply reply;
    reply.fieldItemId = in.U64();
    reply.characterId = in.U32();
    // Held back until `kind` is known, because the word is a sum of gold for Gold and the size of
    // the item record for Item. With another kind `gold` is 0 and no record bytes are asked for,
    // which leaves `count` to act on the stack at `target`.
    const uint32_t sizeOrGold = in.U32();
    reply.target = in.U16();
    reply.kind = in.Value<PickUpKind>();
    reply.count = in.U8();
    reply.gold = reply.kind == PickUpKind::Gold ? sizeOrGold : 0;
    reply.item = in.ItemRecords(reply.kind == PickUpKind::Item ? sizeOrGold : 0);
    return in.Finish(std::move(reply));
}

bool SendCharPullDown(CRequestSink& link, CreatureId characterId, ItemPosWord item, uint8_t count)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharPullDown).U32(characterId).U16(item).U8(count).Send(link);
}

Reply<CharPullDownReply> ReadCharPullDown(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharPullDownReply{
        .characterId = in.U32(),
        .dropped = ReadFieldItemRecord(in),
        .source = in.U16(),
    });
}

Reply<CharFieldItemAddReply> ReadCharFieldItemAdd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharFieldItemAddReply{.item = ReadFieldItemRecord(in.At(16))});
}

Reply<CharFieldItemRemoveReply> ReadCharFieldItemRemove(PacketBytes packet)
{
    CReplyReader in(packet, 24);
    return in.Finish(CharFieldItemRemoveReply{.fieldItemId = in.U64()});
}
