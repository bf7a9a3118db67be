#pragma once

// The movement of characters and monsters.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

/// A position, direction and speed in the 8 bytes that movement packets spend on them.
struct PackedPosition
{
    uint16_t x = 0; ///< Tenths of a metre, as are `y` and `z`.
    uint16_t y = 0;
    uint16_t z = 0;
    uint8_t direction = 0; ///< Steps of two degrees.
    uint8_t speed = 0;     ///< Thousandths.

    bool operator==(const PackedPosition&) const = default;
};

/// Takes metres and radians, and truncates. A value outside its field wraps, except the speed, which stops at 255.
PackedPosition PackCharPosition(float x, float y, float z, float direction, float speed);

bool SendCharMove(CRequestSink& link, CreatureId characterId, const PackedPosition& position, uint8_t upperAction,
                  uint8_t lowerAction);

/// Has no error code, since the header carries the creature: the error is 0 unless the packet is refused.
struct CharMoveReply
{
    CreatureId creatureId = 0;
    CVector3 position{}; ///< Metres.
    float direction = 0; ///< Radians.
    uint8_t upperAction = 0;
    uint8_t lowerAction = 0;
};
Reply<CharMoveReply> ReadCharMove(PacketBytes packet);

struct CharMonsterMoveReply
{
    CreatureId creatureId = 0;
    CVector3 position{}; ///< Metres.
    float direction = 0; ///< Radians.
    float speed = 0;
    uint8_t action = 0;
    uint8_t stepCount = 0;
};
Reply<CharMonsterMoveReply> ReadCharMonsterMove(PacketBytes packet);
