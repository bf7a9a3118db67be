#include "common/net/framing/PacketHeader.h"

#include "common/base/ByteReader.h"
#include "common/base/PacketScrambler.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace
{
constexpr uint8_t Byte(uint32_t value, int index)
{
    return static_cast<uint8_t>(value >> 8 * index);
}

MutableByteView AfterMarker(MutableByteView packet)
{
    return packet.subspan(1, kPacketHeaderSize - 1);
}
} // namespace

std::optional<PacketHeader> ReadPacketHeader(ByteView bytes)
{
    CByteReader in(bytes);
    if (in.U8() != kPacketMarker)
        return std::nullopt;

    const PacketHeader header{.command = in.U8(),
                              .lengthWord = in.U16(),
                              .bodyKey = in.U32(),
                              .firstValue = in.U16(),
                              .secondValue = in.U16()};
    if (!in.Ok() || header.Length() < kPacketHeaderSize)
        return std::nullopt;
    return header;
}

void WritePacketHeader(MutableByteView packet, const PacketHeader& header)
{
    assert(packet.size() >= kPacketHeaderSize);
    const std::array<uint8_t, kPacketHeaderSize> bytes{kPacketMarker,
                                                       header.command,
                                                       Byte(header.lengthWord, 0),
                                                       Byte(header.lengthWord, 1),
                                                       Byte(header.bodyKey, 0),
                                                       Byte(header.bodyKey, 1),
                                                       Byte(header.bodyKey, 2),
                                                       Byte(header.bodyKey, 3),
                                                       Byte(header.firstValue, 0),
                                                       Byte(header.firstValue, 1),
                                                       Byte(header.secondValue, 0),
                                                       Byte(header.secondValue, 1)};
    std::copy(bytes.begin(), bytes.end(), packet.begin());
}

void InitPacketHeader(MutableByteView packet, uint16_t length, uint8_t command, uint16_t secondValue,
                      uint16_t firstValue)
{
    WritePacketHeader(packet,
                      {.command = command, .lengthWord = length, .firstValue = firstValue, .secondValue = secondValue});
}

std::optional<PacketHeader> ReadWireHeader(ByteView bytes)
{
    if (bytes.size() < kPacketHeaderSize)
        return std::nullopt;

    std::array<uint8_t, kPacketHeaderSize> plain;
    const auto header = bytes.first<kPacketHeaderSize>();
    std::copy(header.begin(), header.end(), plain.begin());
    CPacketScrambler::UnscrambleHeader(AfterMarker(plain));
    return ReadPacketHeader(plain);
}

void WriteWireHeader(MutableByteView packet, const PacketHeader& header)
{
    WritePacketHeader(packet, header);
    CPacketScrambler::ScrambleHeader(AfterMarker(packet));
}
