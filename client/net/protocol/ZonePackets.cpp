/*
 * Sends moves between zones and jumps within them, and decodes the answers, including the address
 * of the game server to use. Coordinates pass through unscaled, in metres.
 */
#include "client/net/protocol/ZonePackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

// Consumes the 16 bytes of an IPv4 socket address: family, port, address and 8 bytes of padding.
PeerAddress ReadSocketAddress(CReplyReader& in)
{
    PeerAddress peer;
    in.Past(2); // The address family.
    const auto port = in.Array<uint8_t, 2>();
    // The port comes high byte first, so bytes 0x1F and 0x90 give 31*256 + 144 = 8080.
    peer.port = static_cast<uint16_t>(port[0] << 8 | port[1]);
    peer.address = in.Array<uint8_t, 4>();
    in.Past(8);
    return peer;
}

} // namespace

bool SendCharMoveZone(CRequestSink& link, uint8_t zone, uint8_t channel, const CVector3& position)
{
    return CRequestWriter(Command::CharMoveZone).Point(position).U8(zone).U8(channel).Send(link);
}

Reply<CharMoveZoneReply> ReadCharMoveZone(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharMoveZoneReply{.channels = in.Array<uint16_t, kChannelCount>(), .zone = in.U8()});
}

bool SendCharServerZone(CRequestSink& link, uint8_t zone, int8_t channel)
{
    // The cast extends the sign: channel 3 goes out as 0x0003, but -1 as 0xFFFF.
    return CRequestWriter(Command::CharServerZone).U16(static_cast<uint16_t>(channel)).U8(zone).Send(link);
}

Reply<CharServerZoneReply> ReadCharServerZone(PacketBytes packet)
{
    CReplyReader in(packet);
    // A place of 0x02010000 means zone 2, channel 1. It must be read before the address.
    return in.Finish(CharServerZoneReply{.place = {in.U32()}, .gameServer = ReadSocketAddress(in)});
}

bool SendCharWarp(CRequestSink& link, CreatureId characterId, WarpKind kind, const CVector3& position)
{
    if (characterId == 0)
        return false;
    // The zero byte stands where the reply has its zone.
    return CRequestWriter(Command::CharWarp).Point(position).Zeros(1).U32(characterId).Enum(kind).Send(link);
}

Reply<CharWarpReply> ReadCharWarp(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharWarpReply{
        .position = in.Point(),
        .zone = in.U8(),
        .characterId = in.U32(),
        .kind = in.Value<WarpKind>(),
    });
}
