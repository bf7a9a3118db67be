/*
 * Turns the bytes of picture files into CGUIImageFile, top row first, with one word for each
 * pixel. The extension alone selects the kind, and the caller then picks the matching reader. The
 * TGA reader keeps the file's depth, while the bitmap reader packs everything to 16 bits, where a
 * pixel of 0 later counts as transparent.
 */
#include "client/gui/format/GUIImageFile.h"

#include "client/engine/graphics/format/BmpFile.h"
#include "common/base/ByteReader.h"
#include "common/base/File.h"
#include "common/base/Text.h"

namespace
{
/// Keeps a dark palette colour from turning into the transparent pixel.
uint32_t LiftDarkChannels(uint32_t color)
{
    // Packing drops the low three bits, so a channel of 1 to 7 would become 0. Setting bit 3 saves
    // it: 5 becomes 13, which packs to 1. A channel of 0 stays 0, so pure black still turns
    // transparent.
    for (const int shift : {0, 8, 16})
        if (const uint32_t channel = color >> shift & 0xFF; channel > 0 && channel < 8)
            color |= 8u << shift;
    return color;
}
} // namespace

ImageFileKind GetImageFileKind(std::string_view path)
{
    constexpr std::pair<std::string_view, ImageFileKind> kKinds[] = {
        {".dib", ImageFileKind::Dib}, {".bmp", ImageFileKind::Bmp}, {".vxi", ImageFileKind::Vxi}};
    for (const auto& [extension, kind] : kKinds)
        if (EqualsNoCase(ExtensionOf(path), extension))
            return kind;
    return ImageFileKind::Unknown;
}

std::optional<CGUIImageFile> ReadVxiImage(ByteView file)
{
    constexpr uint8_t kTrueColor = 2;
    constexpr uint8_t kTopRowFirst = 0x20;
    constexpr size_t kSizeOffset = 12;

    CByteReader in(file);
    const uint8_t idLength = in.U8();
    in.Skip(1);
    const uint8_t type = in.U8();
    in.Seek(kSizeOffset);
    CGUIImageFile image;
    image.width = in.U16();
    image.height = in.U16();
    const uint8_t depth = in.U8();
    const bool topRowFirst = (in.U8() & kTopRowFirst) != 0;
    // The optional id field lies between the 18-byte header and the pixels.
    in.Skip(idLength);
    if (!in.Ok())
        return std::nullopt;
    // Other types are not an error: the caller gets the size, the default depth of 16 and no
    // pixels.
    if (type != kTrueColor)
        return image;

    if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return std::nullopt;
    const size_t count = in.Count(int64_t{image.width} * image.height, depth / 8);
    if (!in.Ok())
        return std::nullopt;
    image.depth = depth;
    if (depth != 16 && depth != 32)
        return image;

    image.pixels.resize(count);
    for (int y = 0; y < image.height; ++y)
    {
        // TGA rows run from the bottom up unless the flag is set. With a height of 3, the first
        // row read then lands in row 2.
        const size_t row = topRowFirst ? y : image.height - 1 - y;
        const auto pixels = std::span(image.pixels).subspan(row * image.width, image.width);
        if (depth == 32)
            in.Fill(pixels);
        else
            for (uint32_t& pixel : pixels)
                pixel = in.U16();
    }
    return image;
}

std::optional<CGUIImageFile> ReadBmpImage(ByteView file)
{
    constexpr size_t kBitCountOffset = 28;

    if (!HasBmpSignature(file))
        return CGUIImageFile();
    std::optional<Image> picture = ReadBmp(file);
    if (!picture)
        return std::nullopt;

    CByteReader in(file);
    in.Seek(kBitCountOffset);
    // Only pictures with a palette have their dark colours lifted. In the others a colour such as
    // 0x050505 packs to 0 and becomes transparent.
    const bool hasPalette = in.U16() <= 8;
    for (uint32_t& pixel : picture->pixels)
        pixel = PackRgb555(hasPalette ? LiftDarkChannels(pixel) : pixel);
    return CGUIImageFile{static_cast<int>(picture->width), static_cast<int>(picture->height), 16,
                         std::move(picture->pixels)};
}
