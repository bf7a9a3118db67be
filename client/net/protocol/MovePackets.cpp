/*
 * Converts movement between floats and the packed integers of the wire, in both directions.
 * PackCharPosition() is called first, and its result goes to SendCharMove(), which does no scaling
 * of its own. The parsers undo the scaling while reading, so handlers get metres and radians.
 */
#include "client/net/protocol/MovePackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kDegreesPerRadian = 57.29579f;
constexpr float kSpeedScale = 1000.0f;

// Goes through a signed integer, because converting a negative float straight to an unsigned one
// is undefined: -1.5 becomes -1, then 0xFFFFFFFF, and the caller's cast keeps the low bits. A NaN
// or a value too large fails the comparison and gives 0.
uint32_t Truncate(float value)
{
    constexpr float kIntegerRange = 2147483648.0f;
    return std::abs(value) < kIntegerRange ? static_cast<uint32_t>(static_cast<int32_t>(value)) : 0;
}

void WritePackedPosition(CRequestWriter& out, const PackedPosition& position)
{
    out.U16(position.x).U16(position.y).U16(position.z).U8(position.direction).U8(position.speed);
}

} // namespace

PackedPosition PackCharPosition(float x, float y, float z, float direction, float speed)
{
    // A full turn must come off before halving, as a byte holds more than the 180 steps of a
    // circle: 7 radians are about 401 degrees, then 41, then step 20.
    float degrees = direction * kDegreesPerRadian;
    if (degrees >= 360.0f)
        degrees = std::fmod(degrees, 360.0f);
    return {
        .x = static_cast<uint16_t>(Truncate(x * kTenthsPerMetre)),
        .y = static_cast<uint16_t>(Truncate(y * kTenthsPerMetre)),
        .z = static_cast<uint16_t>(Truncate(z * kTenthsPerMetre)),
        .direction = static_cast<uint8_t>(Truncate(degrees / 2.0f)),
        .speed = static_cast<uint8_t>(std::min<uint32_t>(Truncate(speed * kSpeedScale), 255)),
    };
}

bool SendCharMove(CRequestSink& link, CreatureId characterId, const PackedPosition& position, uint8_t upperAction,
                  uint8_t lowerAction)
{
    if (characterId == 0)
        return false;
    // The id travels through Send() and not in the body, which starts with the position.
    return CRequestWriter(Command::CharMove)
        .Record(WritePackedPosition, position)
        .U8(upperAction)
        .U8(lowerAction)
        .Send(link, characterId);
}

Reply<CharMoveReply> ReadCharMove(PacketBytes packet)
{
    CReplyReader in(packet);
    // TakeHeaderValue() clears the header value before Finish() reads the error word from it.
    // Otherwise the creature's id would be reported as an error.
    return in.Finish(CharMoveReply{
        .creatureId = in.TakeHeaderValue(),
        .position = in.PackedPoint(),
        .direction = in.PackedDirection(),
        .upperAction = in.At(20).U8(),
        .lowerAction = in.U8(),
    });
}

Reply<CharMonsterMoveReply> ReadCharMonsterMove(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharMonsterMoveReply{
        .creatureId = in.U32(),
        .position = in.PackedPoint(),
        .direction = in.PackedDirection(),
        .speed = in.U8() / kSpeedScale,
        .action = in.U8(),
        .stepCount = in.U8(),
    });
}
