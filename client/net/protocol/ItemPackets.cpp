/*
 * Builds the item requests and decodes the item replies. A sender chains its fields in wire order
 * and returns what Send() reports; one that takes a character or user id returns false for 0
 * before it builds a packet. A parser fills its body while the argument of Finish() is evaluated,
 * so Finish() sees whether a read failed and then returns an empty body. Taking, swapping and
 * splitting share one reader and one writer for a move, which keeps both directions on the same
 * layout.
 */
#include "client/net/protocol/ItemPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

// Looks only at the low four bits of the place, which select the container: 0x0032 gives 2 and is
// accepted, 0x0023 gives 3 and is answered with NoRoom.
ItemGrantKind GrantAnswer(ItemPosWord place)
{
    constexpr uint16_t kContainerMask = 0x000F;
    constexpr uint16_t kInventory = 2;
    return (place & kContainerMask) == kInventory ? ItemGrantKind::Accepted : ItemGrantKind::NoRoom;
}

} // namespace

ItemMove ReadItemMove(CReplyReader& in)
{
    // Braced initializers run from left to right, so the order of the members is the order on the
    // wire. Reordering them would misread the packet.
    return {.source = in.U16(), .target = in.U16(), .count = in.U8()};
}

void WriteItemMove(CRequestWriter& out, const ItemMove& move)
{
    out.U16(move.source).U16(move.target).U8(move.count);
}

bool SendCharTakeItem(CRequestSink& link, CreatureId characterId, const ItemMove& move)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharTakeItem).U32(characterId).Record(WriteItemMove, move).Send(link);
}

Reply<CharTakeItemReply> ReadCharTakeItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharTakeItemReply{.characterId = in.U32(), .move = ReadItemMove(in)});
}

bool SendCharSwapItem(CRequestSink& link, CreatureId characterId, const ItemMove& first, const ItemMove& second)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharSwapItem)
        .U32(characterId)
        .Record(WriteItemMove, first)
        .Record(WriteItemMove, second)
        .Send(link);
}

Reply<CharSwapItemReply> ReadCharSwapItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSwapItemReply{.characterId = in.U32(), .first = ReadItemMove(in), .second = ReadItemMove(in)});
}

bool SendCharSplitItem(CRequestSink& link, CreatureId characterId, const ItemMove& move)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharSplitItem).U32(characterId).Record(WriteItemMove, move).Send(link);
}

Reply<CharSplitItemReply> ReadCharSplitItem(PacketBytes packet)
{
    CReplyReader in(packet);
    // The byte behind the move is the size of the item data in bytes, not a number of items. It is
    // read before ItemRecords() takes that many bytes.
    return in.Finish(
        CharSplitItemReply{.characterId = in.U32(), .move = ReadItemMove(in), .newItem = in.ItemRecords(in.U8())});
}

bool SendCharUseItem(CRequestSink& link, CreatureId userId, CreatureId targetId, ItemPosWord item)
{
    if (userId == 0 || targetId == 0)
        return false;
    return CRequestWriter(Command::CharUseItem).U32(userId).U32(targetId).U16(item).Zeros(1).Send(link);
}

bool SendCharUseCashItem(CRequestSink& link, CreatureId userId, CreatureId targetId, ItemPosWord item)
{
    if (userId == 0 || targetId == 0)
        return false;
    return CRequestWriter(Command::CharUseCashItem).U32(userId).U32(targetId).U16(item).Zeros(1).Send(link);
}

Reply<CharUseItemReply> ReadCharUseItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharUseItemReply{
        .userId = in.U32(),
        .targetId = in.U32(),
        .item = in.U16(),
        .remainingCount = in.U8(),
    });
}

bool SendCharQuickSlotMove(CRequestSink& link, const CharQuickSlotMoveRequest& request)
{
    // Names no character, so there is no id to check, and a request of zeros is sent as well.
    return CRequestWriter(Command::CharQuickSlotMove)
        .U16(request.source)
        .U16(request.target)
        .U8(request.swapFlag)
        .U16(request.id)
        .U8(request.grade)
        .U8(request.level)
        .Send(link);
}

Reply<CharQuickSlotMoveReply> ReadCharQuickSlotMove(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharQuickSlotMoveReply{.source = in.U16(), .target = in.U16(), .swapFlag = in.U8()});
}

Reply<CharDisappearItemReply> ReadCharDisappearItem(PacketBytes packet)
{
    CReplyReader in(packet);
    // The offset counts from the start of the header. Only a flag of exactly 1 counts as
    // announced; 2 reads as false.
    return in.Finish(
        CharDisappearItemReply{.item = in.At(16).U16(), .remainingCount = in.U8(), .announced = in.U8() == 1});
}

bool SendCharItemGrant(CRequestSink& link, CreatureId characterId, uint64_t grantId, uint16_t prototypeId,
                       ItemPosWord place)
{
    if (characterId == 0)
        return false;
    // The grant id comes before the character, unlike the order of the parameters. The answer is
    // derived from the same place that is sent, so the two cannot disagree.
    return CRequestWriter(Command::CharItemGrant)
        .U64(grantId)
        .U32(characterId)
        .U16(prototypeId)
        .Zeros(1)
        .U16(place)
        .Enum(GrantAnswer(place))
        .Send(link);
}

Reply<CharItemGrantReply> ReadCharItemGrant(PacketBytes packet)
{
    CReplyReader in(packet);
    // The count is followed by bytes that are skipped, hence the jump to the kind.
    return in.Finish(CharItemGrantReply{
        .grantId = in.U64(),
        .characterId = in.U32(),
        .prototypeId = in.U16(),
        .count = in.U8(),
        .kind = in.At(29).Value<ItemGrantKind>(),
    });
}
