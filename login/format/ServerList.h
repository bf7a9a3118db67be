#pragma once

#include "common/base/Bytes.h"
#include "common/net/framing/PeerAddress.h"

#include <optional>
#include <string>

/// Of the launcher's one request and of its reply.
constexpr uint8_t kServerListCommand = 0x56;

struct ServerGroup
{
    int8_t number = 0;
    std::string name;
    PeerAddress authServer; ///< The client knows the port.
};

struct ServerList
{
    uint32_t patchVersion = 0;
    std::string patchAddress;
    std::vector<ServerGroup> groups;
};

/// Takes the whole packet. Nothing when the server reports a failure or the reply is malformed.
std::optional<ServerList> ParseServerList(ByteView packet);
