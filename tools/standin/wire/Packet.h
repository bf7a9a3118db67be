#pragma once

#include "client/net/protocol/Command.h"
#include "common/base/Bytes.h"

#include <optional>

namespace standin
{
/// A packet for the client, before it is encoded.
struct Packet
{
    Command command{};
    Bytes body;
    uint16_t error = 0; ///< Header offset 8.
    uint16_t secondValue = 0;

    /// For the packets that carry one 32-bit value in place of the two 16-bit ones.
    static Packet WithLongValue(Command command, Bytes body, uint32_t value);
};

struct Encoding
{
    bool scramble = true;
    bool compress = false;
    /// A fresh key when there is none. With one that the scrambler refuses, the body goes out plain but flagged.
    std::optional<uint32_t> key;
};

/// The packet as it goes on the wire. A body that only fits a packet compressed is fine, so that a test can send one
/// that expands too far; throws when the result itself is too long.
Bytes Encode(const Packet& packet, const Encoding& encoding = {});

/// Several packets in one. They lose their header values on the way, so a move, which needs them, throws.
Packet Container(std::span<const Packet> packets);
} // namespace standin
