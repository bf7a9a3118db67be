#pragma once

#include "client/engine/graphics/format/Image.h"

#include <optional>
#include <span>

bool HasBmpSignature(std::span<const uint8_t> file);

/// Reads an uncompressed Windows bitmap of 1, 4, 8, 16, 24 or 32 bits as an opaque picture.
/// Nothing when the file is damaged or of another kind.
std::optional<Image> ReadBmp(std::span<const uint8_t> file);

/// A 24-bit bitmap file.
std::vector<uint8_t> WriteBmp(const Image& image);
