/*
 * Decodes the castle replies and builds the requests for commands, rights and jewels. Most fields
 * are read one after another in the order of the initializers, while `At` and `Past` step over
 * bytes that are not kept. The fixed-size parts, taxes and jewel counts, take their lengths from
 * the header's constants; only the mineral list carries a count of its own.
 */
#include "client/net/protocol/CastlePackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

CastleTaxRecord ReadCastleTaxRecord(CReplyReader& in)
{
    // One record takes 11 bytes: kind, rate, four skipped bytes, the collected amount and the
    // flag. Without the skip the amount would be read from the wrong bytes, and the records after
    // it would shift too.
    return {
        .kind = in.U8(),
        .ratePercent = in.U8(),
        .collected = in.Past(4).U32(),
        .changeable = in.U8() == 1,
    };
}

} // namespace

Reply<CharCastleInfoReply> ReadCharCastleInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    // The nine jewel counts, the rights and the five tax records have no count before them, so all
    // must be present even for a castle without jewels or taxes.
    return in.Finish(CharCastleInfoReply{
        .castleId = in.U32(),
        .nation = in.U8(),
        .secondByte = in.U8(),
        .castleIndex = in.U8(),
        .level = in.U8(),
        .state = in.U8(),
        .gradeValue = in.U16(),
        .valueWord = in.U32(),
        .position = in.Point(),
        .jewelPrototypeId = in.U16(),
        .jewelCounts = in.Array<uint8_t, kCastleJewelSlotCount>(),
        .rights = ReadHoldingRights(in),
        .taxes = in.Records<kCastleTaxCount>(ReadCastleTaxRecord),
    });
}

bool SendCharCastleCmd(CRequestSink& link, const CharCastleCmdRequest& request)
{
    // A request without a character is dropped before anything is written, and the caller sees
    // false.
    if (request.characterId == 0)
        return false;
    // Here the zero byte follows the two values, again in the place of the reply's stage; the camp
    // command has it before them.
    return CRequestWriter(Command::CharCastleCmd)
        .U32(request.characterId)
        .U32(request.castleId)
        .U32(request.objectId)
        .U32(request.firstValue)
        .U32(request.secondValue)
        .Zeros(1)
        .Enum(request.command)
        .Send(link);
}

Reply<CharCastleCmdReply> ReadCharCastleCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCastleCmdReply{
        .castleId = in.At(16).U32(),
        .objectId = in.U32(),
        .firstValue = in.U32(),
        .secondValue = in.U32(),
        .stage = in.U8(),
        .command = in.Value<CastleCommand>(),
    });
}

bool SendCharCastleRight(CRequestSink& link, CreatureId characterId, uint32_t castleId, const HoldingRights& rights)
{
    return CRequestWriter(Command::CharCastleRight).U32(characterId).U32(castleId).Bytes(rights).Send(link);
}

Reply<CharCastleRightReply> ReadCharCastleRight(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCastleRightReply{.castleId = in.At(16).U32(), .rights = ReadHoldingRights(in)});
}

Reply<CharCastleUpgradeInfoReply> ReadCharCastleUpgradeInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    // The five amounts stand in one run from position 36, one for each tax record.
    return in.Finish(CharCastleUpgradeInfoReply{
        .castleId = in.U32(),
        .collected = in.At(36).Array<uint32_t, kCastleTaxCount>(),
    });
}

Reply<CharCastleStateReply> ReadCharCastleState(PacketBytes packet)
{
    CReplyReader in(packet);
    // The state is at position 17, one byte past a direct continuation is not assumed here; the
    // grade value follows it without a jump.
    return in.Finish(CharCastleStateReply{.castleId = in.U32(), .state = in.At(17).U8(), .gradeValue = in.U16()});
}

bool SendCharTakeCastleJewel(CRequestSink& link, const CharTakeCastleJewelRequest& request)
{
    return CRequestWriter(Command::CharTakeCastleJewel)
        .U32(request.characterId)
        .U32(request.castleId)
        .Enum(request.direction)
        .U16(request.prototypeId)
        .U8(request.slot)
        .U8(request.count)
        .U16(request.item)
        .Send(link);
}

Reply<CharTakeCastleJewelReply> ReadCharTakeCastleJewel(PacketBytes packet)
{
    CReplyReader in(packet);
    // The slot is handed on as received, without a check against `kCastleJewelSlotCount`.
    return in.Finish(CharTakeCastleJewelReply{
        .actorId = in.U32(),
        .castleId = in.U32(),
        .direction = in.Value<StockDirection>(),
        .prototypeId = in.U16(),
        .slot = in.U8(),
        .count = in.U8(),
        .item = in.U16(),
    });
}

Reply<CharCastleMineralReply> ReadCharCastleMineral(PacketBytes packet)
{
    CReplyReader in(packet);
    CharCastleMineralReply reply;
    reply.castleId = in.U32();
    // The count at position 17 must be read before the jump to 20, where the records start; the
    // bytes at 18 and 19 are left unread.
    const size_t count = in.At(17).U8();
    reply.minerals = in.At(20).Records(count, ReadMineralRecord);
    return in.Finish(std::move(reply));
}
