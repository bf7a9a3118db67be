/*
 * Writes the requests for trading and repairing and reads the answers to them, along with the
 * information about an NPC. Requests with a zero id are refused before a writer exists, so nothing
 * reaches the link. Replies are read strictly forwards, and a length read early can govern bytes
 * that come much later.
 */
#include "client/net/protocol/ShopPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

bool SendCharTradeItem(CRequestSink& link, const CharTradeItemRequest& request)
{
    // A record of 58 bytes passes and one of 59 is refused. This bound also keeps the later cast
    // of the length to 16 bits exact.
    if (request.characterId == 0 || request.item.size() > kMaxTradeItemSize)
        return false;
    return CRequestWriter(Command::CharTradeItem)
        .U32(request.characterId)
        .U32(request.partnerId)
        .Enum(request.kind)
        .U16(request.prototypeId)
        .U16(request.source)
        .U16(request.target)
        .U8(request.count)
        .U16(request.paymentItem)
        .U16(static_cast<uint16_t>(request.item.size()))
        .Bytes(request.item)
        .Send(link);
}

Reply<CharTradeItemReply> ReadCharTradeItem(PacketBytes packet)
{
    CReplyReader in(packet);
    CharTradeItemReply reply;
    reply.characterId = in.U32();
    reply.gold = in.At(20).U32();
    reply.mileage = in.U32();
    reply.paymentItem = in.U16();
    // The length of the bought item comes before the sold item and the count, but its bytes come
    // after them, so it is held until the last read.
    const size_t size = in.U16();
    reply.soldItem = in.U16();
    reply.count = in.U8();
    reply.boughtItem = in.ItemRecords(size);
    return in.Finish(std::move(reply));
}

bool SendCharRepairItem(CRequestSink& link, CreatureId npcId, ItemPosWord item)
{
    if (npcId == 0)
        return false;
    // The four zero bytes put the item word 8 bytes into the body, behind the NPC id.
    return CRequestWriter(Command::CharRepairItem).U32(npcId).Zeros(4).U16(item).Send(link);
}

Reply<CharRepairItemReply> ReadCharRepairItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharRepairItemReply{.characterId = in.U32(), .price = in.U32(), .item = in.U16()});
}

bool SendCharRepairAllItem(CRequestSink& link, CreatureId npcId)
{
    if (npcId == 0)
        return false;
    return CRequestWriter(Command::CharRepairAllItem).U32(npcId).Zeros(4).Send(link);
}

Reply<CharRepairAllItemReply> ReadCharRepairAllItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharRepairAllItemReply{.characterId = in.U32(), .price = in.U32()});
}

Reply<CharNPCInfoReply> ReadCharNPCInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharNPCInfoReply reply;
    reply.npcId = in.At(16).U32();
    reply.value = in.U32();
    const size_t unusedCount = in.At(26).U8();
    // An entry takes 2 + 1 = 3 bytes, so a count of 5 moves the reader on by 15. The entries
    // themselves are not kept.
    in.Past(unusedCount * (sizeof(uint16_t) + sizeof(uint8_t)));
    return in.Finish(std::move(reply));
}
