// The battle-ground rooms, results and exchange, and joining the wars:
//
//     room list     four rooms; the second opens and closes from one list to the next
//     results       three games
//     entering      refused, unless a test lets the rooms in: then an open room of the first mode leads into the
//                   battle zone 10, and the room's status follows
//     exchange      a quote for each reward, and the exchange itself, from 500 battle points
//
// Joining a war and the castle's rights are confirmed as they were asked.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/BattleState.h"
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
constexpr uint8_t kRoomListKind = 1;
constexpr uint8_t kOwnRoomKind = 0;
constexpr uint8_t kArenaMode = 0;
constexpr uint8_t kArenaZone = 10;

/// Room 0 is the first. The second opens and closes from one list to the next; the last is closed.
bool IsOpen(const BattleState& state, uint8_t room)
{
    return room == 1 ? state.roomLists % 2 == 1 : room != kRoomCount - 1;
}

uint8_t ModeOf(uint8_t room)
{
    return room % 2;
}

struct Room
{
    bool open;
    uint8_t mode;
    uint8_t level;
    uint8_t minutesLeft;
    uint16_t goal;
    uint8_t players[2];
    uint16_t scores[2];
};

Room RoomOf(const BattleState& state, uint8_t room)
{
    return {.open = IsOpen(state, room),
            .mode = ModeOf(room),
            .level = static_cast<uint8_t>(10 * (room + 1)),
            .minutesLeft = static_cast<uint8_t>(5 + 7 * room),
            .goal = static_cast<uint16_t>(20 + room),
            .players = {room, static_cast<uint8_t>(room + 1)},
            .scores = {static_cast<uint16_t>(3 * room), static_cast<uint16_t>(2 * room)}};
}

void WriteRoom(CByteWriter& out, const Room& room)
{
    out.U8(room.open ? 1 : 0).U8(room.mode).U8(room.level).U8(room.minutesLeft);
    out.U16(room.goal).U8(room.players[0]).U8(room.players[1]);
    out.U16(room.scores[0]).U16(room.scores[1]);
}

void AnswerRoomList(CConnection& client, const Request& /*request*/)
{
    BattleState& state = client.Server().State<BattleState>();
    ++state.roomLists;
    CByteWriter out;
    out.U8(kRoomListKind).U8(kRoomCount);
    for (uint8_t room = 0; room < kRoomCount; ++room)
        WriteRoom(out, RoomOf(state, room));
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

void AnswerMoveZone(CConnection& client, const Request& request)
{
    const BattleState& state = client.Server().State<BattleState>();
    CByteReader in = request.Reader();
    const uint16_t number = in.U16();
    const uint8_t watching = in.U8();
    // Rooms are numbered from 1; 0 asks to leave.
    const auto room = static_cast<uint8_t>(number - 1);
    if (!in.Ok() || !state.opensRooms || number == 0 || number > kRoomCount || !IsOpen(state, room) ||
        ModeOf(room) != kArenaMode)
    {
        Packet refusal{Command::CharBGMoveZone, Bytes(4)};
        refusal.error = kRoomRefused;
        return client.Send(refusal);
    }
    CByteWriter move;
    move.Zeros(2).U8(watching).U8(kArenaZone);
    client.Send({Command::CharBGMoveZone, move.Take()});
    // The game is under way when the character arrives.
    Room game = RoomOf(state, room);
    game.minutesLeft = 12;
    game.scores[0] = 7;
    game.scores[1] = 4;
    CByteWriter status;
    status.U8(kOwnRoomKind).U8(1);
    WriteRoom(status, game);
    client.Send({Command::CharBGRoomList, status.Take()});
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
