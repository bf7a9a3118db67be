/*
 * Builds the battle ground requests and decodes their replies. Each Send function chains its
 * fields through a `CRequestWriter`; each Read function walks a `CReplyReader` over the packet and
 * hands the filled struct to `Finish`. Reads inside braces run from left to right, so the order of
 * the initializers is the order on the wire, and it must also match the order of the fields in the
 * header.
 */
#include "client/net/protocol/BattleGroundPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

constexpr uint8_t kOwnGame = 0;
constexpr uint8_t kAllGames = 1;
constexpr uint8_t kRequestedGameCount = 10;

/// A report on the player's own game is its first record, whatever the count says.
size_t ReadRecordCount(CReplyReader& in, bool ownGame)
{
    // The count byte is consumed in either case, which leaves the reader at the first record. For
    // the own game, a count of 7 becomes 1 when the error word is 0 and stays 7 otherwise.
    const size_t count = in.U8();
    return ownGame && in.ErrorWord() == 0 ? 1 : count;
}

BattleRoomRecord ReadBattleRoomRecord(CReplyReader& in)
{
    return {
        .open = in.Bool8(),
        .mode = in.U8(),
        .roomValue = in.U8(),
        .minutesLeft = in.U8(),
        .modeValue = in.U16(),
        .sideValues = in.Array<uint8_t, 2>(),
        .scores = in.Array<uint16_t, 2>(),
    };
}

BattleResultRecord ReadBattleResultRecord(CReplyReader& in)
{
    // `boardC` and `boardD` precede the wider `boardB` on the wire, hence the unusual order of the
    // fields.
    return {
        .outcome = in.U8(),
        .boardA = in.U8(),
        .boardC = in.U8(),
        .boardD = in.U8(),
        .boardB = in.U16(),
        .scores = in.Array<uint16_t, 2>(),
    };
}

} // namespace

bool SendCharBGRoomList(CRequestSink& link)
{
    return CRequestWriter(Command::CharBGRoomList).U8(kAllGames).U8(kRequestedGameCount).Send(link);
}

Reply<CharBGRoomListReply> ReadCharBGRoomList(PacketBytes packet)
{
    CReplyReader in(packet);
    CharBGRoomListReply reply{.ownGame = in.U8() == kOwnGame};
    // The byte that sets `ownGame` and then the count must be consumed before `Records` starts, as
    // the records follow them directly.
    reply.rooms = in.Records(ReadRecordCount(in, reply.ownGame), ReadBattleRoomRecord);
    return in.Finish(std::move(reply));
}

bool SendCharBGResult(CRequestSink& link)
{
    return CRequestWriter(Command::CharBGResult).U8(kAllGames).U8(kRequestedGameCount).Send(link);
}

Reply<CharBGResultReply> ReadCharBGResult(PacketBytes packet)
{
    CReplyReader in(packet);
    CharBGResultReply reply{.ownGame = in.U8() == kOwnGame};
    reply.results = in.Records(ReadRecordCount(in, reply.ownGame), ReadBattleResultRecord);
    return in.Finish(std::move(reply));
}

bool SendCharBGMoveZone(CRequestSink& link, uint16_t room, uint8_t entryMode)
{
    return CRequestWriter(Command::CharBGMoveZone).U16(room).U8(entryMode).Zeros(1).Send(link);
}

Reply<CharBGMoveZoneReply> ReadCharBGMoveZone(PacketBytes packet)
{
    CReplyReader in(packet);
    // Only the value 1 makes an observer. The zone is the next byte and relies on the observer
    // being read first.
    return in.Finish(CharBGMoveZoneReply{.observer = in.At(14).U8() == 1, .zone = in.U8()});
}

bool SendCharBGCommand(CRequestSink& link, CreatureId characterId, uint8_t rewardKind)
{
    return CRequestWriter(Command::CharBGCommand).U32(characterId).Zeros(4).U8(rewardKind).Send(link);
}

bool SendCharBGExchange(CRequestSink& link, CreatureId characterId, uint8_t rewardKind, uint32_t amount)
{
    // The four zero bytes keep the amount at its place behind the step.
    return CRequestWriter(Command::CharBGExchange)
        .U32(characterId)
        .U8(rewardKind)
        .Enum(BattleExchangeStep::Request)
        .Zeros(4)
        .U32(amount)
        .Send(link);
}

Reply<CharBGExchangeReply> ReadCharBGExchange(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharBGExchangeReply{
        .rewardKind = in.At(16).U8(),
        .step = in.Value<BattleExchangeStep>(),
        .rewardAmount = in.U32(),
        .mileage = in.U32(),
    });
}
