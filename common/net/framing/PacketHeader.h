#pragma once

#include "common/base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

constexpr size_t kPacketHeaderSize = 12;
constexpr uint8_t kPacketMarker = 0xFF;

// The parts of the header's length word.
constexpr uint16_t kPacketLengthMask = 0x3FFF;
constexpr uint16_t kPacketCompressed = 0x4000;
constexpr uint16_t kPacketScrambled = 0x8000;

constexpr size_t kMaxPacketSize = kPacketLengthMask;
constexpr size_t kMaxPacketBodySize = kMaxPacketSize - kPacketHeaderSize;

/// The command of the ping that the network thread of every link sends by itself.
constexpr uint8_t kPingCommand = 89;

/// The plain form of the 12 bytes in front of every packet, in both directions and on every link.
struct PacketHeader
{
    uint8_t command = 0;
    /// A delivered packet keeps the flags that it arrived with, although its body is plain by then.
    uint16_t lengthWord = 0;
    uint32_t bodyKey = 0;
    /// At offset 8. In a reply it is the error code, 0 for success.
    uint16_t firstValue = 0;
    /// At offset 10.
    uint16_t secondValue = 0;

    /// The length of the whole packet, header included.
    size_t Length() const { return lengthWord & kPacketLengthMask; }
    bool IsScrambled() const { return (lengthWord & kPacketScrambled) != 0; }
    bool IsCompressed() const { return (lengthWord & kPacketCompressed) != 0; }

    /// Some packets carry one 32-bit value in place of the two 16-bit ones.
    uint32_t LongValue() const { return firstValue | static_cast<uint32_t>(secondValue) << 16; }
};

/// Decodes the first 12 bytes. Nothing when there are fewer, the marker is wrong or the length is below 12.
/// Whether `bytes` holds the whole packet is for the caller to check.
std::optional<PacketHeader> ReadPacketHeader(ByteView bytes);

/// Writes the marker and the fields over the first 12 bytes of `packet`, which must hold that many.
void WritePacketHeader(MutableByteView packet, const PacketHeader& header);

/// Writes the header of a plain packet: no flags and no key.
void InitPacketHeader(MutableByteView packet, uint16_t length, uint8_t command, uint16_t secondValue = 0,
                      uint16_t firstValue = 0);

/// Like `ReadPacketHeader` and `WritePacketHeader`, for the form on the wire: all but the marker is scrambled there.
std::optional<PacketHeader> ReadWireHeader(ByteView bytes);
void WriteWireHeader(MutableByteView packet, const PacketHeader& header);
