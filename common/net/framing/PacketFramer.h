#pragma once

#include "common/net/framing/MsgBlockQueue.h"

#include <optional>

enum class FramingError
{
    BadHeader, ///< No start marker, or a length below that of a header.
    BadKey,
    BadCompression, ///< Damaged, or expands beyond the largest packet.
    NoBlockToDecompress,
    NoBlockToEnqueue,
};

/// Cuts every whole packet off the unread bytes of `stream` and appends each to `packets` as a block of its own, with
/// `handlerId` and the stream's peer. Header and body are plain there, and the length bits tell the block's length.
/// The start of an incomplete packet stays in the stream, untouched.
///
/// After an error the stream is of no further use, but the packets before the fault are good.
std::optional<FramingError> CutPackets(CNetworkMsgBlock& stream, uint32_t handlerId, CMsgBlockQueue& packets);
