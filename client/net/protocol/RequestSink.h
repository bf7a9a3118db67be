#pragma once

#include "client/net/protocol/Command.h"

#include <cstdint>
#include <span>

/// A finished request: what the builder decides of the header, and the plain bytes that follow the header.
/// A 32-bit header value travels as its low half in `firstValue` and its high half in `secondValue`.
struct OutgoingRequest
{
    Command command{};
    uint16_t firstValue = 0;  ///< Header offset 8.
    uint16_t secondValue = 0; ///< Header offset 10.
    std::span<const uint8_t> body;
};

/// Where the request builders hand their work over: a server link, as far as they need to know it.
class CRequestSink
{
public:
    virtual ~CRequestSink() = default;

    /// True when the request was queued for the server; false when it was refused (too long, blocked by a pending
    /// command, no connection). The body is only borrowed for the call.
    virtual bool SendRequest(const OutgoingRequest& request) = 0;
};
