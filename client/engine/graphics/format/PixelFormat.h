#pragma once

#include "client/engine/graphics/format/Image.h"

#include <optional>
#include <span>

/// The texel formats that the engine can read and write. The values are those of `D3DFORMAT`.
enum class PixelFormat : uint32_t
{
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    R3G3B2 = 27,
    A8 = 28,
    A8R3G3B2 = 29,
    X4R4G4B4 = 30,
    L8 = 50,
    A8L8 = 51,
    A4L4 = 52,
    Dxt1 = 0x31545844,
    Dxt2 = 0x32545844,
    Dxt3 = 0x33545844,
    Dxt4 = 0x34545844,
    Dxt5 = 0x35545844,
};

/// Where an uncompressed format keeps its channels. A luminance format has only a red mask.
struct ChannelMasks
{
    uint32_t bitCount = 0;
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;

    bool IsLuminance() const { return red != 0 && green == 0; }
    bool operator==(const ChannelMasks&) const = default;
};

/// The format with this `D3DFORMAT` value or four-character code, or with these masks.
std::optional<PixelFormat> FindPixelFormat(uint32_t value);
std::optional<PixelFormat> FindPixelFormat(const ChannelMasks& masks);

/// All zero for the compressed formats.
ChannelMasks GetChannelMasks(PixelFormat format);
bool IsBlockCompressed(PixelFormat format);

/// A picture is stored as rows of texels or, when compressed, as rows of 4 x 4 blocks.
size_t GetRowSize(PixelFormat format, uint32_t width);
uint32_t GetRowCount(PixelFormat format, uint32_t height);

/// `texels` must hold all rows, each starting `pitch` bytes after the one before; a pitch of 0 means no gaps.
Image DecodePixels(PixelFormat format, uint32_t width, uint32_t height, std::span<const uint8_t> texels,
                   size_t pitch = 0);
/// The same into `image`, whose memory is kept when it is large enough.
void DecodePixels(PixelFormat format, uint32_t width, uint32_t height, std::span<const uint8_t> texels, Image& image);

/// Rows without gaps.
std::vector<uint8_t> EncodePixels(PixelFormat format, const Image& image);
/// One row of the image into `row`, which holds `GetRowSize(format, image.width)` bytes. Not for compressed formats.
void EncodePixelRow(PixelFormat format, const Image& image, uint32_t y, std::span<uint8_t> row);
