#pragma once

// The mark bitmap: a Windows bitmap file of 18 x 12 pixels in 24 bits, stored bottom line first, which becomes the
// guild's mark of 16-bit texels, top line first.

#include "client/net/protocol/GuildRecords.h"
#include "common/base/Bytes.h"

#include <variant>

enum class GuildMarkBitmapError
{
    /// Too short for what its headers promise; refused without a notice.
    Unreadable,
    NotABitmap,
    WrongDepth,
    WrongSize,
};

/// The bitmap's mark, or why it cannot be one.
std::variant<GuildMarkImage, GuildMarkBitmapError> ParseGuildMarkBitmap(ByteView file);

/// The 16-bit texel of a blue, green, red pixel: red in bits 11-15, green in bits 5-10, blue in bits 0-4.
constexpr uint16_t MarkTexel(uint8_t blue, uint8_t green, uint8_t red)
{
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}
