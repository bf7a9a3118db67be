/*
 * Turns the 128-byte header of a DDS file into a `TextureLayout` without touching the texels. It
 * seeks to the few fields it needs, then looks for the format among the basic ones and, only if
 * the caller accepts all formats, by the full channel masks. Damage and impossible values are
 * judged together at the end, so nothing read before that may be relied on.
 */
#include "client/engine/graphics/format/DdsFile.h"

#include "common/base/ByteReader.h"

namespace
{
// Offsets count from the start of the file, its first four bytes included.
constexpr size_t kHeightOffset = 12;
constexpr size_t kLevelCountOffset = 28;
constexpr size_t kPixelFormatOffset = 80;

// Read from the file as raw bytes, so the order of its members, and the layout of `ChannelMasks`
// too, must match the header.
struct DdsPixelFormat
{
    uint32_t flags;
    uint32_t fourCC;
    ChannelMasks masks;
};

/// A basic format is recognised by its flags, its size and at most one mask; the other masks may hold anything.
struct BasicFormat
{
    uint32_t flags;
    // Null where flags and size are enough, as for the only 24-bit entry. The 16-bit formats with
    // alpha share both and differ in the alpha mask.
    uint32_t ChannelMasks::*tellingMask;
    PixelFormat format;
};

constexpr BasicFormat kBasicFormats[] = {
    {kDdsRgb | kDdsHasAlpha, &ChannelMasks::alpha, PixelFormat::A8R8G8B8},
    {kDdsRgb | kDdsHasAlpha, &ChannelMasks::alpha, PixelFormat::A1R5G5B5},
    {kDdsRgb | kDdsHasAlpha, &ChannelMasks::alpha, PixelFormat::A4R4G4B4},
    {kDdsRgb, nullptr, PixelFormat::R8G8B8},
    {kDdsRgb, &ChannelMasks::green, PixelFormat::R5G6B5},
};

std::optional<PixelFormat> FindBasicFormat(const DdsPixelFormat& stored)
{
    // The code is looked up whatever the flags say. A code that names a format without block
    // compression is not accepted here.
    if (const auto format = FindPixelFormat(stored.fourCC); format && IsBlockCompressed(*format))
        return format;

    for (const BasicFormat& basic : kBasicFormats)
    {
        const ChannelMasks masks = GetChannelMasks(basic.format);
        // Flags must be equal, not merely contain the bits: one extra flag leaves the file to
        // `FindOtherFormat`.
        if (stored.flags == basic.flags && stored.masks.bitCount == masks.bitCount &&
            (!basic.tellingMask || stored.masks.*basic.tellingMask == masks.*basic.tellingMask))
            return basic.format;
    }
    return std::nullopt;
}

std::optional<PixelFormat> FindOtherFormat(const DdsPixelFormat& stored)
{
    ChannelMasks masks = stored.masks;
    // Without an alpha flag the mask may hold leftovers, which would keep the stored masks from
    // matching a format without alpha.
    if (!(stored.flags & (kDdsHasAlpha | kDdsAlphaOnly)))
        masks.alpha = 0;
    // A format given by code has no masks to go by, so a code that was not recognised earlier ends
    // here with nothing.
    return stored.flags & kDdsFourCC ? std::nullopt : FindPixelFormat(masks);
}
} // namespace

std::optional<TextureLayout> ReadDdsLayout(std::span<const uint8_t> file, DdsFormats formats)
{
    CByteReader in = CByteReader(file).Sub(kDdsHeaderSize);
    TextureLayout layout;
    in.Seek(kHeightOffset);
    layout.height = in.U32();
    layout.width = in.U32();
    in.Seek(kLevelCountOffset);
    // A count of 0 stands for a single level.
    layout.levelCount = std::max(in.U32(), 1u);
    in.Seek(kPixelFormatOffset);
    const auto stored = in.Value<DdsPixelFormat>();

    std::optional<PixelFormat> format = FindBasicFormat(stored);
    if (!format && formats == DdsFormats::All)
        format = FindOtherFormat(stored);

    // The size is tested before the levels are counted from it, and a chain longer than the size
    // allows is refused.
    if (!in.Ok() || !format || !IsValidTextureSize(layout.width, layout.height) ||
        layout.levelCount > CountMipLevels(layout.width, layout.height))
        return std::nullopt;
    layout.format = *format;
    return layout;
}
