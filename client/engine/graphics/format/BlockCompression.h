#pragma once

// The DXT formats, one block of 4 x 4 texels at a time. DXT2 and DXT4 are stored like DXT3 and DXT5.

#include "client/engine/graphics/format/PixelFormat.h"

#include <array>

constexpr uint32_t kBlockSide = 4;

/// 0xAARRGGBB, row by row.
using TexelBlock = std::array<uint32_t, kBlockSide * kBlockSide>;

constexpr size_t GetBlockSize(PixelFormat format)
{
    return format == PixelFormat::Dxt1 ? 8 : 16;
}

/// Both take `GetBlockSize` bytes.
TexelBlock DecodeBlock(PixelFormat format, std::span<const uint8_t> block);
void EncodeBlock(PixelFormat format, const TexelBlock& texels, std::span<uint8_t> block);
