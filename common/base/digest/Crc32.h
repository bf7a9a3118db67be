#pragma once

// The CRC-32 of zip files and IEEE 802.3.

#include "common/base/Bytes.h"

#include <optional>

/// `before` is the result for the bytes that came before these.
uint32_t Crc32Buffer(ByteView data, uint32_t before = 0);
/// Nothing if the file cannot be read to its end. The file may have any size.
std::optional<uint32_t> Crc32File(std::string_view path);
/// The same for a file that must have `size` bytes: nothing when it has another size, having read at most one piece
/// more than `size` of it.
std::optional<uint32_t> Crc32FileOfSize(std::string_view path, uint64_t size);
