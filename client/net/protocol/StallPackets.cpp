/*
 * Opens, fills, enters and lists stalls by translating between structs and packet bytes. The
 * senders refuse character 0 but let an owner of 0 or an empty title through, because those values
 * mean leaving and closing. The item list is the only reply here whose size varies, and it has to
 * be read in sequence, since the prices take up whatever the items leave.
 */
#include "client/net/protocol/StallPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

bool SendCharStallOpen(CRequestSink& link, CreatureId characterId, std::string_view title)
{
    if (characterId == 0)
        return false;
    // The title always takes `kStallTitleSize` bytes, terminator included, so a longer one is cut
    // and an empty one still sends the whole field.
    return CRequestWriter(Command::CharStallOpen).U32(characterId).Text(title, kStallTitleSize).Send(link);
}

Reply<CharStallOpenReply> ReadCharStallOpen(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStallOpenReply{.characterId = in.U32(), .title = in.FixedText(kStallTitleSize)});
}

bool SendCharStallRegisterItem(CRequestSink& link, const CharStallRegisterItemRequest& request)
{
    if (request.characterId == 0)
        return false;
    // The 16 zeros follow the command, at the place where the reply carries the buyer's name.
    return CRequestWriter(Command::CharStallRegisterItem)
        .U32(request.characterId)
        .U32(request.ownerId)
        .Record(WriteItemMove, request.move)
        .U32(request.price)
        .Enum(request.command)
        .Zeros(16)
        .Send(link);
}

Reply<CharStallRegisterItemReply> ReadCharStallRegisterItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStallRegisterItemReply{
        .characterId = in.U32(),
        .ownerId = in.U32(),
        .move = ReadItemMove(in),
        .price = in.U32(),
        .command = in.Value<StallItemCommand>(),
        .buyerName = in.Name(),
    });
}

bool SendCharStallEnter(CRequestSink& link, CreatureId characterId, CreatureId ownerId)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharStallEnter).U32(characterId).U32(ownerId).Send(link);
}

Reply<CharStallEnterReply> ReadCharStallEnter(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStallEnterReply{.characterId = in.U32(), .ownerId = in.U32()});
}

Reply<CharStallItemInfoReply> ReadCharStallItemInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharStallItemInfoReply reply;
    reply.ownerId = in.U32();
    reply.customerIds = in.Array<CreatureId, kStallCustomerCount>();
    reply.taxPercent = in.At(60).U8();
    const size_t size = in.U32();
    const size_t itemCount = in.U8();
    reply.items = in.ItemRecords(size);
    // The number of prices comes from the bytes left, so the items must be read first. With 14
    // bytes left there are 3 prices; an item count of 3 is then accepted and one of 4 is not.
    // Prices beyond the item count are kept.
    reply.prices = in.Vector<uint32_t>(in.Remaining() / sizeof(uint32_t));
    in.Require(reply.prices.size() >= itemCount);
    return in.Finish(std::move(reply));
}
