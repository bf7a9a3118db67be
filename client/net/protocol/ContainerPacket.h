#pragma once

#include "client/net/protocol/Reply.h"

#include <functional>

/// A sub-packet's head: its length word and its command byte, both counted in its length.
constexpr size_t kSubPacketHeaderSize = 3;

/// Rebuilds each sub-packet of a `Command::Container` as a packet of its own, with an error word of 0, and hands it to
/// `handle` for the length of the call. A container within a container is skipped.
///
/// False, with nothing handed over, when the sub-packets do not exactly fill the container.
bool UnpackContainer(PacketBytes packet, const std::function<void(PacketBytes)>& handle);
