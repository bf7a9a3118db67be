#pragma once

// LZO1X, the compression of packets and data tables. Safe from any thread.

#include "common/base/Bytes.h"

#include <optional>

/// The number of bytes produced; nothing if the data is damaged or does not fit `output`.
std::optional<size_t> DecompressPacket(ByteView packed, MutableByteView output);

/// Data without repetitions comes out a little larger than it went in.
Bytes CompressPacket(ByteView data);
