// The input is a piece size followed by a stream in plain form. It is scrambled here as far as it has packets, so that
// mutations get past the header and the seeds hold for any key table.

#include "common/net/framing/PacketFramer.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>
#include <cstdlib>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Scramble(MutableByteView stream)
{
    while (const std::optional<PacketHeader> header = ReadPacketHeader(stream))
    {
        const MutableByteView packet = stream.first(std::min(header->Length(), stream.size()));
        WriteWireHeader(packet, *header);
        if (header->IsScrambled())
            ScrambleBody(packet.subspan(kPacketHeaderSize), header->bodyKey);
        stream = stream.subspan(packet.size());
    }
}

std::pair<std::vector<Bytes>, std::optional<FramingError>> Frame(ByteView wire, size_t pieceSize)
{
    CNetworkMsgBlock stream(std::min<size_t>(wire.size(), 0xFFFF));
    std::vector<Bytes> packets;
    std::optional<FramingError> error;
    while (!wire.empty() && !error)
    {
        const size_t size = std::min({pieceSize, wire.size(), stream.FreeSpace().size()});
        Check(size > 0 && stream.Append(wire.first(size)));
        wire = wire.subspan(size);

        CMsgBlockQueue cut;
        error = CutPackets(stream, 1, cut);
        stream.Compact();
        while (const MsgBlockPtr packet = cut.Pop())
        {
            Check(ReadPacketHeader(packet->Unread()).value().Length() == packet->Unread().size());
            packets.push_back(ToBytes(packet->Unread()));
        }
    }
    return {packets, error};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    Bytes wire(data + 1, data + size);
    Scramble(wire);
    Check(Frame(wire, data[0] + 1) == Frame(wire, wire.size()));
    return 0;
}
