// Casting and coming back: a healing cast leaves its status effect on the caster, and the respawn points can be
// chosen and waited for.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
/// The acolytes' healing, which leaves regeneration behind.
constexpr uint16_t kMendSkill = 0x8401;
constexpr uint8_t kRegenerationEffect = 8;
constexpr uint16_t kRegenerationLevel = 20;
constexpr uint32_t kRegenerationSeconds = 30;

/// Two points beside the village, in metres.
struct RespawnPoint
{
    uint32_t id;
    CVector3 position;
};
// The reply takes its count from this table, so a further point needs only a further row.
constexpr RespawnPoint kRespawnPoints[] = {
    {101, {1400.0f, 10.0f, 1400.0f}},
    {102, {1440.0f, 10.0f, 1430.0f}},
};
constexpr uint16_t kWaiting = 3;
constexpr uint8_t kWaitSeconds = 5;

// The skill's id is at offset 16 and the caster at 20; what lies around them is read only to get
// past it. A cast of another skill gets no answer from here.
void AnswerCharCastObject(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.Bytes(16);
    const uint16_t id = in.U16();
    in.U8();
    in.U8();
    const uint32_t caster = in.U32();
    if (!in.Ok() || id != kMendSkill)
        return;
    CByteWriter out;
    // The effect goes to the caster named in the request; the cast's target is not looked at.
    out.U32(caster).U16(kRegenerationLevel).U8(kRegenerationEffect).U32(kRegenerationSeconds).U8(1);
    client.Send({.command = Command::CharEnchantInfo, .body = out.Take()});
}

void AnswerCharRespawnInfo(CConnection& client, const Request& /*request*/)
{
    CByteWriter out;
    // Seven bytes of head, then 16 for each point: 39 bytes with the two points above.
    out.U32(0).U8(static_cast<uint8_t>(std::size(kRespawnPoints))).U8(0).U8(0);
    for (const RespawnPoint& point : kRespawnPoints)
        out.U32(point.id).F32(point.position.x).F32(point.position.y).F32(point.position.z);
    client.Send({.command = Command::CharRespawnInfo, .body = out.Take()});
}

// The reply repeats the point that was asked for and tells the client to wait kWaitSeconds.
// Nothing is stored, so asking again gives the same wait, not what remains of it.
void AnswerCharRespawnAreaInfo(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t point = in.U32();
    CByteWriter out;
    out.U32(0).U32(point).U16(kWaiting).U8(0).U8(0).U8(kWaitSeconds).U8(1);
    client.Send({.command = Command::CharRespawnAreaInfo, .body = out.Take()});
}
} // namespace

void AddCasting(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharCastObject, AnswerCharCastObject);
    responders.Add(Service::Game, Command::CharRespawnInfo, AnswerCharRespawnInfo);
    responders.Add(Service::Game, Command::CharRespawnAreaInfo, AnswerCharRespawnAreaInfo);
}
} // namespace standin
