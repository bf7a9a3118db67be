#pragma once

#include "common/base/Bytes.h"

#include <optional>

/// A rectangle of one mip level, and its rows of texels without gaps.
struct RawTextureLevel
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Bytes texels;
};

/// The picture of one outfit piece, which is copied into a rectangle of the texture that a whole skin shares.
struct RawTexture
{
    int16_t slot = 0;
    uint32_t format = 0; ///< A `D3DFORMAT` value.
    std::vector<RawTextureLevel> levels;
};

/// For the `D3DFORMAT` values that a raw texture may have; -1 for any other.
int GetFormatBitsPerPixel(uint32_t format);

/// Nothing if the file is truncated, or its format, level count or rectangle is impossible.
std::optional<RawTexture> ReadRawTexture(ByteView file);
