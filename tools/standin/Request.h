#pragma once

#include "client/net/protocol/Command.h"
#include "common/base/ByteReader.h"
#include "common/net/framing/PacketHeader.h"
#include "tools/standin/Service.h"

namespace standin
{
/// A packet that a client sent, unscrambled.
struct Request
{
    Service service{};
    Command command{};
    PacketHeader header;
    /// The whole packet, header included.
    Bytes packet;

    Bytes Body() const { return ToBytes(ByteView(packet).subspan(kPacketHeaderSize)); }

    /// Stands at the body; its positions count from the start of the packet.
    CByteReader Reader() const
    {
        CByteReader in(packet);
        in.Skip(kPacketHeaderSize);
        return in;
    }
};
} // namespace standin
