#include "common/net/SocketAddress.h"

#include <bit>

PeerAddress SetPeerAddress(const char* dottedText, uint16_t port)
{
    const uint32_t address = dottedText ? inet_addr(dottedText) : INADDR_ANY;
    return {.address = std::bit_cast<decltype(PeerAddress::address)>(address), .port = port};
}

std::string DottedText(const PeerAddress& peer)
{
    std::string text;
    for (const uint8_t part : peer.address)
        text += (text.empty() ? "" : ".") + std::to_string(part);
    return text;
}

sockaddr_in ToSocketAddress(const PeerAddress& peer)
{
    return {.sin_family = AF_INET, .sin_port = htons(peer.port), .sin_addr = std::bit_cast<in_addr>(peer.address)};
}

PeerAddress FromSocketAddress(const sockaddr_in& address)
{
    return {.address = std::bit_cast<decltype(PeerAddress::address)>(address.sin_addr),
            .port = ntohs(address.sin_port)};
}
