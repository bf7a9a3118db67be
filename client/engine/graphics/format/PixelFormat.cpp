/*
 * Converts pictures between 32-bit images, with alpha in the top byte followed by red, green and
 * blue, and the packed texels or compressed blocks of a texture format. One table gives each
 * format its channel masks, and a bit count of 0 marks the block-compressed ones, which decides
 * the path in both directions. Uncompressed texels pass through a codec built from the masks,
 * while compressed pictures are handled block by block, clipped or padded at the edges. No state
 * is kept between calls.
 */
#include "client/engine/graphics/format/PixelFormat.h"

#include "client/engine/graphics/format/BlockCompression.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
struct FormatRow
{
    PixelFormat format;
    ChannelMasks masks;
};

// Every enumerator of `PixelFormat` needs a row, because `GetChannelMasks` dereferences its search
// result without a check. Empty masks are what `IsBlockCompressed` recognizes.
constexpr FormatRow kFormats[] = {
    {PixelFormat::R8G8B8, {24, 0xFF0000, 0xFF00, 0xFF, 0}},
    {PixelFormat::A8R8G8B8, {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {PixelFormat::X8R8G8B8, {32, 0xFF0000, 0xFF00, 0xFF, 0}},
    {PixelFormat::R5G6B5, {16, 0xF800, 0x07E0, 0x001F, 0}},
    {PixelFormat::X1R5G5B5, {16, 0x7C00, 0x03E0, 0x001F, 0}},
    {PixelFormat::A1R5G5B5, {16, 0x7C00, 0x03E0, 0x001F, 0x8000}},
    {PixelFormat::A4R4G4B4, {16, 0x0F00, 0x00F0, 0x000F, 0xF000}},
    {PixelFormat::R3G3B2, {8, 0xE0, 0x1C, 0x03, 0}},
    {PixelFormat::A8, {8, 0, 0, 0, 0xFF}},
    {PixelFormat::A8R3G3B2, {16, 0xE0, 0x1C, 0x03, 0xFF00}},
    {PixelFormat::X4R4G4B4, {16, 0x0F00, 0x00F0, 0x000F, 0}},
    {PixelFormat::L8, {8, 0xFF, 0, 0, 0}},
    {PixelFormat::A8L8, {16, 0xFF, 0, 0, 0xFF00}},
    {PixelFormat::A4L4, {8, 0x0F, 0, 0, 0xF0}},
    {PixelFormat::Dxt1, {}},
    {PixelFormat::Dxt2, {}},
    {PixelFormat::Dxt3, {}},
    {PixelFormat::Dxt4, {}},
    {PixelFormat::Dxt5, {}},
};

/// Converts one channel between its place in a texel and a value from 0 to 255.
class Channel
{
public:
    // `countr_zero` of 0 is 32, and shifting a 32-bit value that far is undefined, so an absent
    // channel gets shift 0 and maximum 0. `m_shift` must stay declared before `m_max`, whose
    // initializer uses it.
    explicit Channel(uint32_t mask) : m_shift(mask ? std::countr_zero(mask) : 0), m_max(mask >> m_shift) {}

    uint32_t Read(uint32_t texel, uint32_t whenAbsent = 0) const
    {
        // Rounds to the nearest value: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132, and `Write`
        // turns 132 back into (132 * 31 + 127) / 255 = 16. An absent channel must branch off
        // first, as its maximum is the divisor.
        return m_max ? ((texel >> m_shift & m_max) * 255 + m_max / 2) / m_max : whenAbsent;
    }

    // Only the low 8 bits of `value` count, so a caller may pass a color that is merely shifted
    // down. For an absent channel this is 127 / 255 = 0, which adds no bits to the texel.
    uint32_t Write(uint32_t value) const { return ((value & 0xFF) * m_max + 127) / 255 << m_shift; }

private:
    int m_shift;
    uint32_t m_max;
};

class TexelCodec
{
public:
    // In a luminance format all three color channels share the red mask, so that a texel reads as
    // grey.
    explicit TexelCodec(const ChannelMasks& masks)
        : m_size(masks.bitCount / 8), m_isLuminance(masks.IsLuminance()), m_red(masks.red),
          m_green(m_isLuminance ? masks.red : masks.green), m_blue(m_isLuminance ? masks.red : masks.blue),
          m_alpha(masks.alpha)
    {
    }

    uint32_t Read(std::span<const uint8_t> row, uint32_t x) const
    {
        // Must start at 0, since fewer than 4 bytes may be copied over it. On a little-endian
        // machine they become the low bytes, where the masks expect them.
        uint32_t texel = 0;
        std::memcpy(&texel, &row[x * m_size], m_size);
        return m_alpha.Read(texel, 255) << 24 | m_red.Read(texel) << 16 | m_green.Read(texel) << 8 | m_blue.Read(texel);
    }

    void Write(std::span<uint8_t> texels, size_t index, uint32_t color) const
    {
        if (m_isLuminance)
        {
            // The weights add up to 256, so white stays 255. The three channels are combined with
            // OR into the same bits below, which works only when they hold equal values.
            const uint32_t luminance =
                ((color >> 16 & 0xFF) * 54 + (color >> 8 & 0xFF) * 183 + (color & 0xFF) * 19) / 256;
            color = (color & 0xFF000000) | luminance * 0x010101;
        }
        const uint32_t texel =
            m_alpha.Write(color >> 24) | m_red.Write(color >> 16) | m_green.Write(color >> 8) | m_blue.Write(color);
        std::memcpy(&texels[index * m_size], &texel, m_size);
    }

private:
    size_t m_size;
    bool m_isLuminance;
    Channel m_red, m_green, m_blue, m_alpha;
};

uint32_t CountBlocks(uint32_t texels)
{
    // Rounds up: 5 texels take 2 blocks.
    return (texels + kBlockSide - 1) / kBlockSide;
}

void DecodeBlockRow(PixelFormat format, std::span<const uint8_t> row, uint32_t top, Image& image)
{
    const size_t blockSize = GetBlockSize(format);
    for (uint32_t left = 0; left < image.width; left += kBlockSide)
    {
        const TexelBlock texels = DecodeBlock(format, row.subspan(left / kBlockSide * blockSize, blockSize));
        // Blocks that overhang the right or bottom edge are clipped: in a picture 6 texels wide,
        // the block at 4 copies 2 columns.
        for (uint32_t y = 0; y < std::min(kBlockSide, image.height - top); ++y)
            std::copy_n(&texels[y * kBlockSide], std::min(kBlockSide, image.width - left), &image.At(left, top + y));
    }
}

/// Starts from a black picture, as a new image does, so that reused memory keeps nothing of the last one.
void DecodeInto(PixelFormat format, uint32_t width, uint32_t height, std::span<const uint8_t> texels, size_t pitch,
                Image& image)
{
    const size_t rowSize = GetRowSize(format, width);
    // For a compressed format `index` counts rows of blocks. The last row needs only `rowSize`
    // bytes, even when the pitch is larger.
    const auto getRow = [&](uint32_t index) { return texels.subspan(index * (pitch ? pitch : rowSize), rowSize); };

    image.width = width;
    image.height = height;
    image.pixels.assign(size_t{width} * height, 0);
    if (IsBlockCompressed(format))
    {
        for (uint32_t top = 0; top < height; top += kBlockSide)
            DecodeBlockRow(format, getRow(top / kBlockSide), top, image);
        return;
    }

    const TexelCodec codec(GetChannelMasks(format));
    for (uint32_t y = 0; y < height; ++y)
    {
        const auto row = getRow(y);
        for (uint32_t x = 0; x < width; ++x)
            image.At(x, y) = codec.Read(row, x);
    }
}

void EncodeBlocks(PixelFormat format, const Image& image, std::span<uint8_t> blocks)
{
    const size_t blockSize = GetBlockSize(format);
    for (uint32_t top = 0; top < image.height; top += kBlockSide)
    {
        for (uint32_t left = 0; left < image.width; left += kBlockSide)
        {
            // A block that overhangs the picture repeats its edge.
            TexelBlock texels;
            for (uint32_t i = 0; i < texels.size(); ++i)
                texels[i] = image.At(std::min(left + i % kBlockSide, image.width - 1),
                                     std::min(top + i / kBlockSide, image.height - 1));
            EncodeBlock(format, texels, blocks.first(blockSize));
            blocks = blocks.subspan(blockSize);
        }
    }
}
} // namespace

std::optional<PixelFormat> FindPixelFormat(uint32_t value)
{
    // The enum has a fixed underlying type, so any number may be converted to it; an unknown one
    // simply matches no row.
    const auto row = std::ranges::find(kFormats, PixelFormat{value}, &FormatRow::format);
    return row != std::end(kFormats) ? std::optional(row->format) : std::nullopt;
}

std::optional<PixelFormat> FindPixelFormat(const ChannelMasks& masks)
{
    const auto row = std::ranges::find(kFormats, masks, &FormatRow::masks);
    // Empty masks would match the Dxt1 row, the first one without masks, so they are refused here.
    return row != std::end(kFormats) && masks.bitCount != 0 ? std::optional(row->format) : std::nullopt;
}

ChannelMasks GetChannelMasks(PixelFormat format)
{
    return std::ranges::find(kFormats, format, &FormatRow::format)->masks;
}

bool IsBlockCompressed(PixelFormat format)
{
    return GetChannelMasks(format).bitCount == 0;
}

size_t GetRowSize(PixelFormat format, uint32_t width)
{
    if (IsBlockCompressed(format))
        return CountBlocks(width) * GetBlockSize(format);
    return size_t{width} * (GetChannelMasks(format).bitCount / 8);
}

uint32_t GetRowCount(PixelFormat format, uint32_t height)
{
    return IsBlockCompressed(format) ? CountBlocks(height) : height;
}

Image DecodePixels(PixelFormat format, uint32_t width, uint32_t height, std::span<const uint8_t> texels, size_t pitch)
{
    Image image;
    DecodeInto(format, width, height, texels, pitch, image);
    return image;
}

void DecodePixels(PixelFormat format, uint32_t width, uint32_t height, std::span<const uint8_t> texels, Image& image)
{
    DecodeInto(format, width, height, texels, 0, image);
}

std::vector<uint8_t> EncodePixels(PixelFormat format, const Image& image)
{
    std::vector<uint8_t> texels(GetRowSize(format, image.width) * GetRowCount(format, image.height));
    if (IsBlockCompressed(format))
    {
        EncodeBlocks(format, image, texels);
        return texels;
    }

    const TexelCodec codec(GetChannelMasks(format));
    // The rows have no gaps, so one running index serves both the pixels and the texels.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        codec.Write(texels, i, image.pixels[i]);
    return texels;
}

void EncodePixelRow(PixelFormat format, const Image& image, uint32_t y, std::span<uint8_t> row)
{
    // The texel index starts at 0 for each row, which leaves the caller free to place rows at a
    // pitch of its own.
    const TexelCodec codec(GetChannelMasks(format));
    for (uint32_t x = 0; x < image.width; ++x)
        codec.Write(row, x, image.At(x, y));
}
