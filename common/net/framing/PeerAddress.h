#pragma once

#include <array>
#include <cstdint>

/// One end of an IPv4 connection. common/net/SocketAddress.h converts it to and from text and socket addresses.
struct PeerAddress
{
    /// In the order of the dotted text, which is network order.
    std::array<uint8_t, 4> address{};
    /// In host order.
    uint16_t port = 0;

    bool operator==(const PeerAddress&) const = default;
};
