/*
 * Builds the requests and decodes the replies for the exchange between two players and for gold
 * moved between containers. A sender chains its fields on a CRequestWriter and hands them to the
 * link; a reader takes them off a CReplyReader, and Finish turns the filled struct into the Reply.
 * The order of these calls is the packet layout, so moving a line moves a field.
 */
#include "client/net/protocol/ExchangePackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

uint8_t PackContainers(GoldContainer source, GoldContainer target)
{
    // The source takes the low four bits and the target the high four: Purse (2) to Storage (9)
    // gives 0x92. The mask keeps the source out of the target's half.
    return static_cast<uint8_t>((static_cast<int>(source) & 0x0F) | static_cast<int>(target) << 4);
}

} // namespace

bool SendCharExchangeCmd(CRequestSink& link, CreatureId characterId, CreatureId partnerId, ExchangeCommand command)
{
    return CRequestWriter(Command::CharExchangeCmd).U32(characterId).U32(partnerId).Enum(command).Send(link);
}

Reply<CharExchangeCmdReply> ReadCharExchangeCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharExchangeCmdReply{
        .senderId = in.U32(),
        .partnerId = in.U32(),
        .command = in.Value<ExchangeCommand>(),
    });
}

Reply<CharExchangeItemReply> ReadCharExchangeItem(PacketBytes packet)
{
    CReplyReader in(packet);
    CharExchangeItemReply reply;
    // This word is a record size or a sum of gold, and `kind`, read after it, decides which. For a
    // Removal both uses below get 0.
    const uint32_t sizeOrGold = in.At(16).U32();
    reply.place = in.U16();
    reply.kind = in.Value<ExchangeOfferKind>();
    reply.count = in.U8();
    reply.gold = reply.kind == ExchangeOfferKind::Gold ? sizeOrGold : 0;
    reply.item = in.ItemRecords(reply.kind == ExchangeOfferKind::Item ? sizeOrGold : 0);
    return in.Finish(std::move(reply));
}

bool SendCharTransferGold(CRequestSink& link, CreatureId characterId, GoldContainer source, GoldContainer target,
                          uint32_t amount)
{
    return CRequestWriter(Command::CharTransferGold)
        .U32(characterId)
        .U32(amount)
        .U8(PackContainers(source, target))
        .Send(link);
}

Reply<CharTransferGoldReply> ReadCharTransferGold(PacketBytes packet)
{
    CReplyReader in(packet);
    CharTransferGoldReply reply;
    reply.characterId = in.U32();
    reply.amount = in.U32();
    const uint8_t containers = in.U8();
    // Undoes PackContainers: 0x92 gives 2, Purse, and then 9, Storage.
    reply.source = static_cast<GoldContainer>(containers & 0x0F);
    reply.target = static_cast<GoldContainer>(containers >> 4);
    return in.Finish(std::move(reply));
}
