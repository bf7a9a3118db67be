/*
 * Turns the bytes of a bitmap file into a guild mark, or into the reason for refusing it. Both
 * headers are read and checked first, then the room for the pixels; only then are the lines
 * flipped and packed into 16-bit texels.
 */
#include "client/gamedata/guild/GuildMarkBitmap.h"

#include "common/base/ByteReader.h"

namespace
{
constexpr uint16_t kBitmapType = 0x4D42;
constexpr size_t kFileHeaderSize = 14;
constexpr uint16_t kDepth = 24;
/// Three bytes a pixel, each line padded to a multiple of four.
constexpr size_t kLineSize = (kGuildMarkWidth * 3 + 3) / 4 * 4;
} // namespace

std::variant<GuildMarkImage, GuildMarkBitmapError> ParseGuildMarkBitmap(ByteView file)
{
    CByteReader header(file);
    const uint16_t type = header.U16();
    header.Skip(8);
    const uint32_t pixelOffset = header.U32();
    if (!header.Ok())
        return GuildMarkBitmapError::Unreadable;
    if (type != kBitmapType)
        return GuildMarkBitmapError::NotABitmap;

    // The first reader took 2 + 8 + 4 = 14 bytes without failing, so the file is long enough for
    // this offset.
    CByteReader info(file.subspan(kFileHeaderSize));
    info.Skip(4);
    const int32_t width = info.I32();
    const int32_t height = info.I32();
    info.Skip(2);
    const uint16_t depth = info.U16();
    info.Skip(24);
    if (!info.Ok())
        return GuildMarkBitmapError::Unreadable;
    if (depth != kDepth)
        return GuildMarkBitmapError::WrongDepth;
    if (width != static_cast<int32_t>(kGuildMarkWidth) || height != static_cast<int32_t>(kGuildMarkHeight))
        return GuildMarkBitmapError::WrongSize;

    const size_t pixelBytes = kLineSize * kGuildMarkHeight;
    // The offset is tested first, so the unsigned subtraction cannot wrap. A line of 54 bytes is
    // padded to 56, which makes 672 for all 12.
    if (pixelOffset > file.size() || file.size() - pixelOffset < pixelBytes)
        return GuildMarkBitmapError::Unreadable;
    const ByteView pixels = file.subspan(pixelOffset, pixelBytes);

    GuildMarkImage mark{.present = true};
    for (size_t stored = 0; stored < kGuildMarkHeight; ++stored)
    {
        // The file keeps the bottom line first.
        const size_t line = kGuildMarkHeight - 1 - stored;
        for (size_t x = 0; x < kGuildMarkWidth; ++x)
        {
            const size_t at = stored * kLineSize + x * 3;
            mark.pixels[line * kGuildMarkWidth + x] = MarkTexel(pixels[at], pixels[at + 1], pixels[at + 2]);
        }
    }
    return mark;
}
