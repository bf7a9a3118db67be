/*
 * Reads a raw picture with its mip levels. The file gives one rectangle and a format, and the
 * position, size and byte count of each level are worked out from these, so both are checked
 * before any texels are read.
 */
#include "client/engine/character/format/RawTexture.h"

#include "common/base/ByteReader.h"

namespace
{
/// Sizes have 15 bits, so further levels would all be empty.
constexpr int kMaxLevels = 16;

struct FormatRange
{
    uint32_t first;
    uint32_t last;
    int bitsPerPixel;
};

// Both ends of a range belong to it. A value in a gap, such as 66, has no entry and yields -1.
constexpr FormatRange kFormats[] = {
    {20, 20, 24}, // R8G8B8
    {21, 22, 32}, // A8R8G8B8, X8R8G8B8
    {23, 26, 16}, // R5G6B5 to A4R4G4B4
    {27, 28, 8},  // R3G3B2, A8
    {29, 30, 16}, // A8R3G3B2, X4R4G4B4
    {60, 61, 16}, // V8U8, L6V5U5
    {62, 65, 32}, // X8L8V8U8 to W11V11U10
    {67, 67, 32}, // A2W10V10U10
};
} // namespace

int GetFormatBitsPerPixel(uint32_t format)
{
    for (const FormatRange& range : kFormats)
    {
        if (format >= range.first && format <= range.last)
            return range.bitsPerPixel;
    }
    return -1;
}

std::optional<RawTexture> ReadRawTexture(ByteView file)
{
    CByteReader in(file);
    RawTexture texture{.slot = in.I16(), .format = in.U32()};
    const int levelCount = in.I16();
    const auto [x, y, width, height] = in.Array<int16_t, 4>();
    // For an unknown format this is -1 / 8, which integer division makes 0, the value rejected
    // below.
    const int bytesPerPixel = GetFormatBitsPerPixel(texture.format) / 8;
    if (bytesPerPixel == 0 || levelCount < 1 || levelCount > kMaxLevels || x < 0 || y < 0 || width < 0 || height < 0)
        return std::nullopt;

    for (int i = 0; i < levelCount; ++i)
    {
        // A 64 by 16 picture of 16 bits takes 2048 bytes at level 0 and 512 at level 1. Level 5 is
        // 2 by 0 and takes none, as sizes are not held at 1.
        RawTextureLevel level{.x = x >> i, .y = y >> i, .width = width >> i, .height = height >> i};
        // Multiplied in 64 bits, because two 15-bit sizes times 4 bytes can exceed an `int`.
        level.texels = in.Vector<uint8_t>(int64_t{level.width} * level.height * bytesPerPixel);
        texture.levels.push_back(std::move(level));
    }
    return in.Ok() ? std::optional(std::move(texture)) : std::nullopt;
}
