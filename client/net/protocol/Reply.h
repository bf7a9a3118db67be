#pragma once

#include "common/base/Bytes.h"

#include <cstdint>

/// A whole plain packet, header included.
using PacketBytes = ByteView;

/// The error of a packet that its parser refused: shorter than its layout, or with a count or index out of bounds.
/// It is also the server's code for a general failure, and handlers treat the two alike.
constexpr uint16_t kMalformedReply = 1;

/// What every `Read...` parser returns: the header's error word, and the body, reached with `->`.
///
/// The body of a server's error reply is parsed like any other, since several handlers use it. A refused packet has the
/// error `kMalformedReply` whatever its header says, and a body of zeros. So a handler needs to look only at `error`.
/// The body owns all its data and outlives the packet.
template <typename Body>
struct Reply
{
    uint16_t error = kMalformedReply;
    Body body{};

    bool Succeeded() const { return error == 0; }
    const Body* operator->() const { return &body; }
};

/// The body of a reply of which only the error word matters.
struct EmptyReply
{
};
