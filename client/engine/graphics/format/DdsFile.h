#pragma once

// DDS files: a header, then the texels. The first four bytes are never looked at, since the game's files vary in them.

#include "client/engine/graphics/format/TextureData.h"

constexpr size_t kDdsHeaderSize = 128;

/// Bits of the header's pixel-format flags.
constexpr uint32_t kDdsHasAlpha = 0x1;
constexpr uint32_t kDdsAlphaOnly = 0x2;
constexpr uint32_t kDdsFourCC = 0x4;
constexpr uint32_t kDdsRgb = 0x40;
constexpr uint32_t kDdsLuminance = 0x20000;

enum class DdsFormats
{
    /// The DXT formats, A8R8G8B8, A1R5G5B5, A4R4G4B4, R8G8B8 and R5G6B5.
    Basic,
    /// Every `PixelFormat`.
    All,
};

/// Nothing when the header is cut, its sizes are impossible or its format is not among `formats`.
/// Whether all texels follow is left to the caller.
std::optional<TextureLayout> ReadDdsLayout(std::span<const uint8_t> file, DdsFormats formats);

/// What follows the header of a file whose layout could be read.
inline std::span<const uint8_t> GetDdsTexels(std::span<const uint8_t> file)
{
    return file.subspan(kDdsHeaderSize);
}

inline bool IsDdsCut(std::span<const uint8_t> file, const TextureLayout& layout)
{
    return GetDdsTexels(file).size() < layout.GetByteSize();
}
