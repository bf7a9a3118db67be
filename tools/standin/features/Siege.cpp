// Castles, camps and siege weapons beside the character, staged by chat words:
//
//     siege castle     a castle (7) and its emblem        siege gate     a closed gate; "siege open" opens it
//     siege camp       a guild camp                        siege ram, siege catapult, siege dropship   a vehicle
//     siege built ram  a ram just built, which waits for the character's word
//     siege wall ballista, siege wall catapult             a castle weapon of the character
//     siege war        the siege is announced: 10 minutes
//     siege leave      the character leaves what he rides
//
// The objects are the character's and his guild's, of his nation: a character without a guild finds them neutral, and
// their menus stay shut, as the relation rules have it in a home zone. Boarding and leaving a siege or castle weapon is
// confirmed for the character who asks.

#include "common/base/ByteWriter.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Guilds.h"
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
constexpr uint8_t kBoardCastleWeapon = 28;
constexpr uint8_t kLeaveCastleWeapon = 29;
constexpr size_t kSeatCount = 10;

/// The character looks south into the zone: the objects stand this far north of him, in front of the camera.
constexpr float kNorth = -8;

struct Staged
{
    const char* word;
    uint32_t id;
    uint16_t kind;
    float east; ///< Metres beside the character.
    uint8_t state;
    float north = kNorth;
    uint8_t stage = 0;
};

/// The vehicles stand just ahead, apart, where their menus fall on the open world between the windows.
constexpr float kVehicleNorth = -4;
constexpr uint8_t kWaitingStage = 5;

constexpr Staged kStaged[] = {
    {"siege castle", 0x10000001, 5000, 8, 0},
    {"siege gate", 0x10000002, 5324, -8, 2},
    {"siege camp", 0x10000003, 5379, 3, 0, kNorth - 4},
    {"siege ram", 0x10000004, 5596, 1, 0, kVehicleNorth},
    {"siege catapult", 0x10000005, 5650, -4, 0, kVehicleNorth},
    {"siege dropship", 0x10000006, 5704, 5, 0, kVehicleNorth + 2},
    {"siege wall ballista", 0x10000007, 5488, -3, 0, kVehicleNorth - 8},
    {"siege wall catapult", 0x10000008, 5542, -7, 0, kVehicleNorth - 6},
    {"siege built ram", 0x10000009, 5596, -4, 0, kVehicleNorth, kWaitingStage},
};

/// What the character rides, so that "siege leave" can take him off it.
struct SiegeSeat
{
    uint32_t vehicle = 0;
    bool castleWeapon = false;
};

uint16_t Tenths(float metres)
{
    return static_cast<uint16_t>(metres * 10.0f);
}

void SendObject(CConnection& client, const Staged& object)
{
    CServer& server = client.Server();
    const WorldState& world = server.State<WorldState>();
    const bool camp = object.kind == 5379;
    CByteWriter out;
    out.U32(object.id).U8(kRefresh).U32(kEveryGroup);
    out.U32(camp ? kCampId : kCastleId).U32(world.characterId).U32(GuildOf(server, world.characterId));
    out.U32(server.State<CharSelectState>().nation);
    out.U16(object.kind).U8(object.stage).U8(object.state).U8(0).U8(0);
    out.U32(20000).U32(20000);
    out.F32(0).U16(Tenths(world.own.x + object.east)).U16(Tenths(world.own.y)).U16(Tenths(world.own.z + object.north));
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

void SendCamp(CConnection& client, const Staged& camp)
{
    CServer& server = client.Server();
    const WorldState& world = server.State<WorldState>();
    CByteWriter out;
    out.U32(0).U32(camp.id).U32(kCampId).U32(GuildOf(server, world.characterId)).U32(20000).U16(camp.kind);
    out.Zeros(2).U8(0).U8(0).U8(0).U8(1);
    out.Zeros(10).F32(world.own.x + camp.east).F32(world.own.y).F32(world.own.z + camp.north).U8(0);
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

void SendCastleWeaponCommand(CConnection& client, uint32_t weapon, uint32_t rider, uint8_t command)
{
    CByteWriter out;
    out.U32(0).U32(kCastleId).U32(weapon).U32(rider).U32(0).U8(0).U8(command);
    client.Send({Command::CharCastleCmd, out.Take()});
}

void SendSiegeArmsCommand(CConnection& client, uint32_t rider, uint32_t vehicle, uint8_t command)
{
    CByteWriter out;
    out.U32(rider).U32(vehicle).U8(0).U32(0).U8(command);
    client.Send({Command::CharSiegeArmsCmd, out.Take()});
}

void Leave(CConnection& client)
{
    SiegeSeat& seat = client.Server().State<SiegeSeat>();
    if (seat.vehicle == 0)
        return;
    const uint32_t rider = client.Server().State<WorldState>().characterId;
    if (seat.castleWeapon)
        SendCastleWeaponCommand(client, seat.vehicle, rider, kLeaveCastleWeapon);
    else
        SendSiegeArmsCommand(client, rider, seat.vehicle, kLeave);
    seat = {};
}

void AnswerChat(CConnection& client, const Request& request)
{
    const std::string text(reinterpret_cast<const char*>(request.packet.data()), request.packet.size());
    const auto said = [&](std::string_view word) { return text.find(word) != std::string::npos; };
    if (said("siege open"))
        return OpenGate(client);
    if (said("siege war"))
        return AnnounceSiege(client);
    if (said("siege leave"))
        return Leave(client);
    for (const Staged& object : kStaged)
    {
        if (!said(object.word))
            continue;
        if (object.kind == 5000)
            SendCastle(client);
        if (object.kind == 5379)
            return SendCamp(client, object);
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
    client.Server().State<SiegeSeat>() = command == kBoard ? SiegeSeat{.vehicle = object} : SiegeSeat{};
    SendSiegeArmsCommand(client, character, object, command);
}

/// Boarding a castle weapon is confirmed likewise.
void AnswerCastleWeapon(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    in.Skip(4);
    const uint32_t weapon = in.U32();
    in.Skip(9);
    const uint8_t command = in.U8();
    if (!in.Ok() || command != kBoardCastleWeapon)
        return;
    client.Server().State<SiegeSeat>() = {.vehicle = weapon, .castleWeapon = true};
    SendCastleWeaponCommand(client, weapon, character, kBoardCastleWeapon);
}
} // namespace

void AddSiege(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharChat, AnswerChat);
    responders.Add(Service::Game, Command::CharSiegeArmsCmd, AnswerSiegeArms);
    responders.Add(Service::Game, Command::CharCastleCmd, AnswerCastleWeapon);
}
} // namespace standin
