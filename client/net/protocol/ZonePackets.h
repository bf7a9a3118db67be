#pragma once

// Moves between zones, channels and game servers, and jumps inside a zone. Positions are in metres.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"
#include "common/net/framing/PeerAddress.h"

constexpr uint8_t kAnyChannel = 255;

bool SendCharMoveZone(CRequestSink& link, uint8_t zone, uint8_t channel, const CVector3& position);

struct CharMoveZoneReply
{
    ChannelValues channels{};
    uint8_t zone = 0;
};
Reply<CharMoveZoneReply> ReadCharMoveZone(PacketBytes packet);

/// Asks for the game server of a zone, on either link. `channel` indexes the `ChannelValues`.
bool SendCharServerZone(CRequestSink& link, uint8_t zone, int8_t channel);

struct CharServerZoneReply
{
    ZoneWord place{};
    PeerAddress gameServer{};
};
Reply<CharServerZoneReply> ReadCharServerZone(PacketBytes packet);

/// The popup command sends `Notice`, the castle, camp and siege handlers `Zone`.
enum class WarpKind : uint8_t
{
    Notice = 0,
    Zone = 1, ///< Places the character; zone 100 is entered first.
    Place = 2,
};

bool SendCharWarp(CRequestSink& link, CreatureId characterId, WarpKind kind, const CVector3& position);

struct CharWarpReply
{
    CVector3 position{};
    uint8_t zone = 0;
    CreatureId characterId = 0;
    WarpKind kind{};
};
Reply<CharWarpReply> ReadCharWarp(PacketBytes packet);
