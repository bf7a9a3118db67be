#include "common/net/framing/PacketFramer.h"

#include "common/base/Compression.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/framing/PacketHeader.h"

#include <cstring>

namespace
{
/// Fills an empty block with the plain form of a packet whose body is already unscrambled.
bool Unpack(PacketHeader header, ByteView body, CNetworkMsgBlock& block)
{
    const MutableByteView packet = block.FreeSpace();
    const MutableByteView plainBody = packet.subspan(kPacketHeaderSize);
    if (header.IsCompressed())
    {
        const std::optional<size_t> size = DecompressPacket(body, plainBody);
        if (!size)
            return false;
        header.lengthWord =
            static_cast<uint16_t>((header.lengthWord & ~kPacketLengthMask) | (kPacketHeaderSize + *size));
    }
    else
    {
        // memcpy: std::ranges::copy moves bytes from a span of const bytes one at a time.
        std::memcpy(plainBody.data(), body.data(), body.size());
    }

    WritePacketHeader(packet, header);
    block.AdvanceWrite(header.Length());
    return true;
}
} // namespace

std::optional<FramingError> CutPackets(CNetworkMsgBlock& stream, uint32_t handlerId, CMsgBlockQueue& packets)
{
    while (stream.Unread().size() >= kPacketHeaderSize)
    {
        const std::optional<PacketHeader> header = ReadWireHeader(stream.Unread());
        if (!header)
            return FramingError::BadHeader;
        const size_t length = header->Length();
        if (stream.Unread().size() < length)
            break;

        const MutableByteView body = stream.Unread().first(length).subspan(kPacketHeaderSize);
        if (header->IsScrambled() && !CPacketScrambler::UnscrambleBody(body, header->bodyKey))
            return FramingError::BadKey;

        const bool compressed = header->IsCompressed();
        MsgBlockPtr block = NewMessage(MsgType::Packet, handlerId, compressed ? kMaxPacketSize : length, stream.peer);
        if (!block)
            return compressed ? FramingError::NoBlockToDecompress : FramingError::NoBlockToEnqueue;
        if (!Unpack(*header, body, *block))
            return FramingError::BadCompression;

        packets.Push(std::move(block));
        stream.AdvanceRead(length);
    }
    return std::nullopt;
}
