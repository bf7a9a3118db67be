#pragma once

#include "common/net/framing/PeerAddress.h"
#include "common/platform/Win32.h"

#include <string>

/// No name is resolved: a text that is not dotted IPv4 gives an address that nobody answers. Null is the any-address.
PeerAddress SetPeerAddress(const char* dottedText, uint16_t port);

std::string DottedText(const PeerAddress& peer);

sockaddr_in ToSocketAddress(const PeerAddress& peer);
PeerAddress FromSocketAddress(const sockaddr_in& address);
