/*
 * Reads and writes uncompressed Windows bitmaps. Reading checks the headers, takes what lies
 * between them and the pixels as the palette, decodes the rows in stored order and then flips the
 * picture if its bottom row came first. Writing produces 24 bits per pixel, bottom row first. In
 * both directions the file's rows are padded to multiples of four bytes, while the rows of an
 * `Image` are not.
 */
#include "client/engine/graphics/format/BmpFile.h"

#include "client/engine/graphics/format/TextureData.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"

namespace
{
constexpr std::string_view kSignature = "BM";
constexpr uint32_t kPixelOffsetOffset = 10;
constexpr uint32_t kFileHeaderSize = 14;

// Copied to and from the file as raw bytes, so the order and widths of the fields are the file
// format: 40 bytes without padding.
struct InfoHeader
{
    uint32_t size = sizeof(InfoHeader);
    uint32_t width = 0;
    int32_t height = 0; ///< Negative when the top row comes first.
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t pixelsPerMeter[2] = {};
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;
};

uint32_t GetPitch(uint32_t width, uint32_t bitCount)
{
    // Rounds the row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, which take 3 units
    // or 12 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

Image DecodeIndexed(const InfoHeader& info, uint32_t height, ByteView rows, std::vector<uint32_t> palette)
{
    const uint32_t bits = info.bitCount;
    const uint32_t pitch = GetPitch(info.width, bits);
    // Exactly one entry for each possible index, so that the masked lookup below stays in range.
    // Colours missing from the file become black, and surplus ones are dropped.
    palette.resize(size_t{1} << bits);

    Image image(info.width, height);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < info.width; ++x)
        {
            const uint32_t byte = rows[y * pitch + x * bits / 8];
            // The leftmost pixel sits in the highest bits of a byte: with 4 bits, x = 0 is shifted
            // by 4 and x = 1 by 0. The palette's fourth byte is overridden, as the picture is
            // opaque.
            image.At(x, y) = 0xFF000000 | palette[byte >> (8 - bits - x * bits % 8) & (palette.size() - 1)];
        }
    }
    return image;
}

std::optional<Image> DecodeRows(const InfoHeader& info, uint32_t height, ByteView rows, CByteReader palette)
{
    const auto decode = [&](PixelFormat format) {
        return DecodePixels(format, info.width, height, rows, GetPitch(info.width, info.bitCount));
    };
    switch (info.bitCount)
    {
    case 1:
    case 4:
    case 8:
        return DecodeIndexed(info, height, rows, palette.Vector<uint32_t>(std::min<size_t>(palette.Size() / 4, 256)));
    case 16:
        return decode(PixelFormat::X1R5G5B5);
    case 24:
        return decode(PixelFormat::R8G8B8);
    case 32:
        return decode(PixelFormat::X8R8G8B8);
    // Depths such as 0 or 2 pass the upper limit tested in `ReadBmp` and are turned away here.
    default:
        return std::nullopt;
    }
}

void FlipVertically(Image& image)
{
    // Swaps rows from the outside in. With an odd height the middle row stays: of 5 rows, 0 and 4
    // then 1 and 3 trade places.
    for (uint32_t y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + image.width, &image.At(0, image.height - 1 - y));
}
} // namespace

bool HasBmpSignature(std::span<const uint8_t> file)
{
    return AsText(file).starts_with(kSignature);
}

std::optional<Image> ReadBmp(std::span<const uint8_t> file)
{
    CByteReader in(file);
    in.Seek(kPixelOffsetOffset);
    const uint32_t pixelOffset = in.U32();
    const auto info = in.Value<InfoHeader>();
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    const auto height = static_cast<uint32_t>(std::abs(int64_t{info.height}));
    // Has to come before the skip below, where a header size under 40 would make the subtraction
    // wrap around.
    if (!in.Require(HasBmpSignature(file) && info.size >= sizeof(InfoHeader) && info.compression == 0 &&
                    info.bitCount <= 32 && IsValidTextureSize(info.width, height)))
        return std::nullopt;

    in.Skip(info.size - sizeof(InfoHeader));
    // Pixels that start inside the headers would make the palette's size wrap around. This failure
    // and a lack of row bytes are both caught by the `Ok` test below.
    in.Require(pixelOffset >= in.Position());
    const CByteReader palette = in.Sub(pixelOffset - in.Position());
    const ByteView rows = in.Bytes(GetPitch(info.width, info.bitCount) * height);
    if (!in.Ok())
        return std::nullopt;

    std::optional<Image> image = DecodeRows(info, height, rows, palette);
    // A positive height means that the bottom row was stored first.
    if (image && info.height > 0)
        FlipVertically(*image);
    return image;
}

std::vector<uint8_t> WriteBmp(const Image& image)
{
    constexpr uint16_t kBitCount = 24;
    constexpr uint32_t kPixelOffset = kFileHeaderSize + sizeof(InfoHeader);
    const uint32_t pitch = GetPitch(image.width, kBitCount);
    const InfoHeader info{.width = image.width,
                          .height = static_cast<int32_t>(image.height),
                          .bitCount = kBitCount,
                          .imageSize = pitch * image.height};

    CByteWriter out;
    // The signature, the file size, four zero bytes and the pixel offset make up the 14 bytes
    // ahead of the info header, so the pixels start at 54.
    out.Text(kSignature).U32(kPixelOffset + info.imageSize).U32(0).U32(kPixelOffset).Value(info);

    const Bytes texels = EncodePixels(PixelFormat::R8G8B8, image);
    const size_t rowSize = GetRowSize(PixelFormat::R8G8B8, image.width);
    // The decrement is part of the test, so the loop runs from the last row to row 0 without an
    // unsigned wrap, and not at all for an empty picture.
    for (uint32_t y = image.height; y-- > 0;)
        out.Bytes(ByteView(texels).subspan(y * rowSize, rowSize)).Zeros(pitch - rowSize);
    return out.Take();
}
