/*
 * Packs the channel, the zone and the game service's address into one reply body.
 */
#include "tools/standin/ServerZone.h"

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

namespace standin
{
Bytes ServerZoneBody(const CServer& server, uint8_t channel, uint8_t zone)
{
    const PeerAddress game = server.Address(Service::Game);
    CByteWriter out;
    out.U32(uint32_t{channel} << 16 | uint32_t{zone} << 24);
    // The port goes out high byte first: 10400 becomes 0x28, then 0xA0.
    out.U16(2)
        .U8(static_cast<uint8_t>(game.port >> 8))
        .U8(static_cast<uint8_t>(game.port))
        .Bytes(game.address)
        .Zeros(8);
    return out.Take();
}
} // namespace standin
