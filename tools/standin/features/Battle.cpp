// The battle-ground rooms, results and exchange, and joining the wars:
//
//     room list     four rooms; the second opens and closes from one list to the next
//     results       three games
//     entering      refused: the rooms are for show
//     exchange      a quote for each reward, and the exchange itself, from 500 battle points
//
// Joining a war and the castle's rights are confirmed as they were asked.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

namespace standin
{
namespace
{
constexpr uint8_t kRoomCount = 4;
constexpr uint16_t kRoomRefused = 2;
constexpr uint8_t kQuote = 1;
constexpr uint8_t kDone = 3;
constexpr uint32_t kRewardPerPoint = 10;

struct BattleState
{
    uint32_t points = 500;
    uint32_t rewards[7] = {};
    uint32_t roomLists = 0;
};

void AnswerRoomList(CConnection& client, const Request& /*request*/)
{
    BattleState& state = client.Server().State<BattleState>();
    const bool secondOpen = state.roomLists++ % 2 == 0;
    CByteWriter out;
    out.U8(1).U8(kRoomCount);
    for (uint8_t room = 0; room < kRoomCount; ++room)
    {
        const bool open = room == 1 ? secondOpen : room != 3;
        out.U8(open ? 1 : 0)
            .U8(room % 2)
            .U8(static_cast<uint8_t>(10 * (room + 1)))
            .U8(static_cast<uint8_t>(5 + 7 * room));
        out.U16(static_cast<uint16_t>(20 + room)).U8(room).U8(static_cast<uint8_t>(room + 1));
        out.U16(static_cast<uint16_t>(3 * room)).U16(static_cast<uint16_t>(2 * room));
    }
    client.Send({Command::CharBGRoomList, out.Take()});
}

void AnswerResult(CConnection& client, const Request& /*request*/)
{
    CByteWriter out;
    out.U8(1).U8(3);
    for (uint8_t game = 0; game < 3; ++game)
        out.U8(game)
            .U8(0)
            .U8(0)
            .U8(0)
            .U16(0)
            .U16(static_cast<uint16_t>(10 + game))
            .U16(static_cast<uint16_t>(12 - game));
    client.Send({Command::CharBGResult, out.Take()});
}

void AnswerMoveZone(CConnection& client, const Request& /*request*/)
{
    Packet refusal{Command::CharBGMoveZone, Bytes(4)};
    refusal.error = kRoomRefused;
    client.Send(refusal);
}

void SendExchange(CConnection& client, uint8_t kind, uint8_t step)
{
    const BattleState& state = client.Server().State<BattleState>();
    CByteWriter out;
    out.U32(0).U8(kind).U8(step).U32(state.rewards[kind]).U32(state.points);
    client.Send({Command::CharBGExchange, out.Take()});
}

void AnswerCommand(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(8);
    const uint8_t kind = in.U8();
    if (kind >= 1 && kind <= 6)
        SendExchange(client, kind, kQuote);
}

void AnswerExchange(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(4);
    const uint8_t kind = in.U8();
    in.Skip(5);
    const uint32_t amount = in.U32();
    BattleState& state = client.Server().State<BattleState>();
    if (kind < 1 || kind > 6 || amount > state.points)
        return;
    state.points -= amount;
    state.rewards[kind] += amount * kRewardPerPoint;
    SendExchange(client, kind, kDone);
}

void AnswerCastleNotice(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t kind = in.U8();
    const uint8_t value = in.U8();
    CByteWriter out;
    out.U32(character).U8(kind).U8(value);
    client.Send({Command::CharCastleNotice, out.Take()});
}

void AnswerCastleRight(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t castle = in.U32();
    CByteWriter out;
    out.U32(character).U32(castle);
    for (int right = 0; right < 10; ++right)
        out.U8(in.U8());
    client.Send({Command::CharCastleRight, out.Take()});
}
} // namespace

void AddBattle(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharBGRoomList, AnswerRoomList);
    responders.Add(Service::Game, Command::CharBGResult, AnswerResult);
    responders.Add(Service::Game, Command::CharBGMoveZone, AnswerMoveZone);
    responders.Add(Service::Game, Command::CharBGCommand, AnswerCommand);
    responders.Add(Service::Game, Command::CharBGExchange, AnswerExchange);
    responders.Add(Service::Game, Command::CharCastleNotice, AnswerCastleNotice);
    responders.Add(Service::Game, Command::CharCastleRight, AnswerCastleRight);
}
} // namespace standin
