#pragma once

#include "client/engine/graphics/format/PixelFormat.h"

#include <algorithm>

/// Files that claim more than this on a side count as damaged. It also keeps every size within 32 bits.
constexpr uint32_t kMaxTextureSide = 4096;

constexpr bool IsValidTextureSize(uint32_t width, uint32_t height)
{
    return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

/// How a texture's texels are stored: level after level from the largest, rows without gaps.
struct TextureLayout
{
    PixelFormat format = PixelFormat::A8R8G8B8;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t levelCount = 1;

    uint32_t GetWidth(uint32_t level) const { return std::max(width >> level, 1u); }
    uint32_t GetHeight(uint32_t level) const { return std::max(height >> level, 1u); }
    size_t GetLevelSize(uint32_t level) const;
    size_t GetLevelOffset(uint32_t level) const;
    size_t GetByteSize() const { return GetLevelOffset(levelCount); }
};

/// A texture ready for the device. Preparing one needs no device, so loader threads do it.
struct TextureData
{
    TextureLayout layout;
    std::vector<uint8_t> texels;

    Image DecodeLevel(uint32_t level) const;
};

enum class MipLevels
{
    One,
    All,
};

/// The number of levels down to 1 x 1.
uint32_t CountMipLevels(uint32_t width, uint32_t height);

TextureData EncodeTexture(const Image& image, PixelFormat format, MipLevels levels);

/// Reads a DDS file whatever its first four bytes. Sides are stretched to powers of two, and levels that the file
/// lacks are filtered from its smallest. Nothing when the file is damaged or of an unknown format.
std::optional<TextureData> DecodeDdsTexture(std::span<const uint8_t> file, MipLevels levels = MipLevels::All);

/// The layout of a DDS file whose stored texels are already what `DecodeDdsTexture` makes of it with all levels: sides
/// that are powers of two and every level down to 1 x 1. The texels can then be used from the file as they are.
std::optional<TextureLayout> ReadCompleteDdsLayout(std::span<const uint8_t> file);

/// The same, but a file that starts with "BM" is read as a bitmap.
std::optional<TextureData> DecodeTextureFile(std::span<const uint8_t> file, MipLevels levels = MipLevels::All);
