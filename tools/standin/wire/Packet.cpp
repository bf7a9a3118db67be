/*
 * Builds the bytes that go on the wire from a packet, and packs several packets into the body of
 * one. A container is itself an ordinary packet, so it still has to pass through the encoding,
 * where its size is checked and it is compressed or scrambled as a whole.
 */
#include "tools/standin/wire/Packet.h"

#include "common/base/ByteWriter.h"
#include "common/base/Compression.h"
#include "common/base/PacketScrambler.h"
#include "common/net/framing/PacketHeader.h"

#include <stdexcept>

namespace standin
{
Packet Packet::WithLongValue(Command command, Bytes body, uint32_t value)
{
    // The low half goes first: 0x00012345 gives error 0x2345 and second value 0x0001.
    return {command, std::move(body), static_cast<uint16_t>(value), static_cast<uint16_t>(value >> 16)};
}

Bytes Encode(const Packet& packet, const Encoding& encoding)
{
    Bytes wire = encoding.compress ? CompressPacket(packet.body) : packet.body;
    if (wire.size() > kMaxPacketBodySize)
        throw std::length_error("the body does not fit a packet");

    // The length counts the header and the body as sent, so after compression. The flags below
    // share this word with it.
    PacketHeader header{.command = static_cast<uint8_t>(packet.command),
                        .lengthWord = static_cast<uint16_t>(kPacketHeaderSize + wire.size()),
                        .firstValue = packet.error,
                        .secondValue = packet.secondValue};
    if (encoding.compress)
        header.lengthWord |= kPacketCompressed;
    if (encoding.scramble)
    {
        header.lengthWord |= kPacketScrambled;
        header.bodyKey = encoding.key ? *encoding.key : CPacketScrambler::Instance().NextKey();
        ScrambleBody(wire, header.bodyKey);
    }

    // The header gets its room only now, so that scrambling touches the body alone.
    wire.insert(wire.begin(), kPacketHeaderSize, 0);
    WriteWireHeader(wire, header);
    return wire;
}

Packet Container(std::span<const Packet> packets)
{
    constexpr size_t kSubPacketHeadSize = 3;
    CByteWriter body;
    for (const Packet& packet : packets)
    {
        if (packet.command == Command::CharMove)
            throw std::invalid_argument("a move cannot travel in a container");
        // Each length includes its own three-byte head: a body of 5 bytes is written as 8.
        body.U16(static_cast<uint16_t>(kSubPacketHeadSize + packet.body.size()))
            .Value(packet.command)
            .Bytes(packet.body);
    }
    return {Command::Container, body.Take()};
}
} // namespace standin
