#pragma once

#include "common/base/Bytes.h"

#include <optional>

/// An interface picture, top row first. Each pixel takes a word: A8R8G8B8 at depth 32, A1R5G5B5 at depth 16.
/// A picture of another depth or of an unsupported kind has a size but no pixels.
struct CGUIImageFile
{
    int width = 0;
    int height = 0;
    int depth = 16;
    std::vector<uint32_t> pixels;
};

enum class ImageFileKind
{
    Unknown,
    Dib,
    Bmp,
    Vxi,
};

ImageFileKind GetImageFileKind(std::string_view path);

// Both give nothing for a damaged file.

/// An uncompressed true-colour Truevision TGA file, at its own depth.
std::optional<CGUIImageFile> ReadVxiImage(ByteView file);
/// Always of depth 16, with the alpha bit clear. A file without the signature is an empty picture.
std::optional<CGUIImageFile> ReadBmpImage(ByteView file);

constexpr uint32_t kOpaqueBit16 = 0x8000;

/// The top five bits of red, green and blue.
constexpr uint32_t PackRgb555(uint32_t color)
{
    return (color >> 9 & 0x7C00) | (color >> 6 & 0x03E0) | (color >> 3 & 0x001F);
}

/// A 16-bit pixel is transparent only if it is 0 altogether. A 32-bit one takes its alpha bit from bit 3 of its alpha.
constexpr uint32_t ConvertPixel(uint32_t pixel, int fromDepth, int toDepth)
{
    if (fromDepth == 32)
        return toDepth == 32 ? pixel : PackRgb555(pixel) | (pixel >> 12 & kOpaqueBit16);
    if (pixel == 0)
        return 0;
    if (toDepth == 16)
        return pixel | kOpaqueBit16;
    return 0xFF000000 | (pixel & 0x7C00) << 9 | (pixel & 0x03E0) << 6 | (pixel & 0x001F) << 3;
}
