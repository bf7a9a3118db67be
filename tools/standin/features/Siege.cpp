// Castles, camps and siege weapons beside the character, staged by chat words:
//
//     siege castle     a castle (7) and its emblem        siege gate     a closed gate; "siege open" opens it
//     siege camp       a guild camp                        siege ram, siege catapult, siege dropship   a vehicle
//     siege war        the siege is announced: 10 minutes
//
// Boarding and leaving a siege weapon is confirmed for the character who asks.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <string>

namespace standin
{
namespace
{
constexpr uint32_t kCastleId = 7;
constexpr uint32_t kCampId = 9;
constexpr uint8_t kRefresh = 1;
constexpr uint8_t kUpdate = 2;
constexpr uint32_t kEveryGroup = 0x3F;
constexpr uint32_t kShapeGroup = 0x02;
constexpr uint8_t kBoard = 4;
constexpr uint8_t kLeave = 5;
constexpr size_t kSeatCount = 10;

struct Staged
{
    const char* word;
    uint32_t id;
    uint16_t kind;
    float east; ///< Metres beside the character.
    uint8_t state;
};

constexpr Staged kStaged[] = {
    {"siege castle", 0x10000001, 5000, 8, 0},    {"siege gate", 0x10000002, 5324, -8, 2},
    {"siege camp", 0x10000003, 5379, 12, 0},     {"siege ram", 0x10000004, 5596, 4, 0},
    {"siege catapult", 0x10000005, 5650, -4, 0}, {"siege dropship", 0x10000006, 5704, 0, 0},
};

uint16_t Tenths(float metres)
{
    return static_cast<uint16_t>(metres * 10.0f);
}

void SendObject(CConnection& client, const Staged& object)
{
    const WorldState& world = client.Server().State<WorldState>();
    const bool camp = object.kind == 5379;
    CByteWriter out;
    out.U32(object.id).U8(kRefresh).U32(kEveryGroup);
    out.U32(camp ? kCampId : kCastleId).U32(world.characterId).U32(0).U32(1);
    out.U16(object.kind).U8(0).U8(object.state).U8(0).U8(0);
    out.U32(20000).U32(20000);
    out.F32(0).U16(Tenths(world.own.x + object.east)).U16(Tenths(world.own.y)).U16(Tenths(world.own.z + 6));
    out.U8(0).U8(0);
    out.U8(0).Zeros(kSeatCount * 4);
    client.Send({Command::CharNewSiegeBroadCast, out.Take()});
}

void SendCastle(CConnection& client)
{
    CByteWriter out;
    out.U32(kCastleId).U8(1).U8(0).U8(0).U8(0).U8(1).U16(0).U32(0);
    out.F32(0).F32(0).F32(0).U16(0).Zeros(9).Zeros(10).Zeros(55);
    client.Send({Command::CharCastleInfo, out.Take()});
}

void SendCamp(CConnection& client)
{
    const WorldState& world = client.Server().State<WorldState>();
    CByteWriter out;
    out.U32(0).U32(0x10000003).U32(kCampId).U32(0).U32(20000).U16(5379).Zeros(2).U8(0).U8(0).U8(0).U8(1);
    out.Zeros(10).F32(world.own.x + 12).F32(world.own.y).F32(world.own.z + 6).U8(0);
    client.Send({Command::CharCreateCamp, out.Take()});
}

void OpenGate(CConnection& client)
{
    CByteWriter out;
    out.U32(kStaged[1].id).U8(kUpdate).U32(kShapeGroup).U16(5324).U8(0).U8(1).U8(0).U8(0);
    client.Send({Command::CharNewSiegeBroadCast, out.Take()});
}

void AnnounceSiege(CConnection& client)
{
    CByteWriter out;
    out.U8(2).U8(0).Zeros(2).Zeros(10);
    out.U8(1).U8(2).U32(0).U32(600).Zeros(30);
    client.Send({Command::CharWarState, out.Take()});
}

void AnswerChat(CConnection& client, const Request& request)
{
    const std::string text(reinterpret_cast<const char*>(request.packet.data()), request.packet.size());
    const auto said = [&](std::string_view word) { return text.find(word) != std::string::npos; };
    if (said("siege open"))
        return OpenGate(client);
    if (said("siege war"))
        return AnnounceSiege(client);
    for (const Staged& object : kStaged)
    {
        if (!said(object.word))
            continue;
        if (object.kind == 5000)
            SendCastle(client);
        if (object.kind == 5379)
            return SendCamp(client);
        return SendObject(client, object);
    }
}

/// Boarding and leaving are confirmed; the server says who sits where.
void AnswerSiegeArms(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t object = in.U32();
    in.Skip(5);
    const uint8_t command = in.U8();
    if (command != kBoard && command != kLeave)
        return;
    CByteWriter out;
    out.U32(character).U32(object).U8(0).U32(0).U8(command);
    client.Send({Command::CharSiegeArmsCmd, out.Take()});
}
} // namespace

void AddSiege(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharChat, AnswerChat);
    responders.Add(Service::Game, Command::CharSiegeArmsCmd, AnswerSiegeArms);
}
} // namespace standin
