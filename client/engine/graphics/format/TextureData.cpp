/*
 * Builds textures, a layout plus the texels of all levels from largest to smallest, out of images
 * or DDS and BMP files. Sources whose sides are not powers of two are stretched and encoded anew,
 * and missing smaller levels are made by repeated halving. Each appended level also raises the
 * level count, which keeps layout and texels in step.
 */
#include "client/engine/graphics/format/TextureData.h"

#include "client/engine/graphics/format/BmpFile.h"
#include "client/engine/graphics/format/DdsFile.h"

#include <bit>

namespace
{
void AppendLevel(TextureData& texture, const Image& image)
{
    const std::vector<uint8_t> texels = EncodePixels(texture.layout.format, image);
    texture.texels.insert(texture.texels.end(), texels.begin(), texels.end());
    ++texture.layout.levelCount;
}

void AppendSmallerLevels(TextureData& texture, Image smallest)
{
    while (smallest.width > 1 || smallest.height > 1)
    {
        smallest = HalveImage(smallest);
        AppendLevel(texture, smallest);
    }
}

Image StretchToPowersOfTwo(const Image& image)
{
    return ResizeImage(image, std::bit_ceil(image.width), std::bit_ceil(image.height));
}
} // namespace

size_t TextureLayout::GetLevelSize(uint32_t level) const
{
    return GetRowSize(format, GetWidth(level)) * GetRowCount(format, GetHeight(level));
}

size_t TextureLayout::GetLevelOffset(uint32_t level) const
{
    size_t offset = 0;
    // Levels lie without gaps, so the offset is the total size of all larger ones.
    for (uint32_t larger = 0; larger < level; ++larger)
        offset += GetLevelSize(larger);
    return offset;
}

Image TextureData::DecodeLevel(uint32_t level) const
{
    return DecodePixels(layout.format, layout.GetWidth(level), layout.GetHeight(level),
                        std::span(texels).subspan(layout.GetLevelOffset(level)));
}

uint32_t CountMipLevels(uint32_t width, uint32_t height)
{
    // One level for each halving down to 1, plus the first: 256 x 64 gives 9.
    return static_cast<uint32_t>(std::bit_width(std::max(width, height)));
}

TextureData EncodeTexture(const Image& image, PixelFormat format, MipLevels levels)
{
    // The level count starts at 0 because `AppendLevel` counts the first level too.
    TextureData texture{{format, image.width, image.height, 0}, {}};
    AppendLevel(texture, image);
    if (levels == MipLevels::All)
        AppendSmallerLevels(texture, image);
    return texture;
}

std::optional<TextureData> DecodeDdsTexture(std::span<const uint8_t> file, MipLevels levels)
{
    std::optional<TextureLayout> layout = ReadDdsLayout(file, DdsFormats::All);
    if (!layout || IsDdsCut(file, *layout))
        return std::nullopt;
    // Lowered before the byte size is taken, so that only the first level is copied. The check
    // above still covers all levels that the file declares.
    if (levels == MipLevels::One)
        layout->levelCount = 1;

    const auto stored = GetDdsTexels(file).first(layout->GetByteSize());
    TextureData texture{*layout, {stored.begin(), stored.end()}};
    // Stored smaller levels do not fit the stretched size, so they are dropped and made again from
    // the first.
    if (!std::has_single_bit(layout->width) || !std::has_single_bit(layout->height))
        return EncodeTexture(StretchToPowersOfTwo(texture.DecodeLevel(0)), layout->format, levels);

    // Continues from the smallest stored level: 256 x 256 with 3 levels resumes at 64 x 64 and
    // adds 6. A complete chain gains nothing.
    if (levels == MipLevels::All)
        AppendSmallerLevels(texture, texture.DecodeLevel(layout->levelCount - 1));
    return texture;
}

std::optional<TextureLayout> ReadCompleteDdsLayout(std::span<const uint8_t> file)
{
    const std::optional<TextureLayout> layout = ReadDdsLayout(file, DdsFormats::All);
    // Accepts just those files that `DecodeDdsTexture` would leave unchanged when asked for all
    // levels.
    if (!layout || IsDdsCut(file, *layout) || !std::has_single_bit(layout->width) ||
        !std::has_single_bit(layout->height) || layout->levelCount != CountMipLevels(layout->width, layout->height))
        return std::nullopt;
    return layout;
}

std::optional<TextureData> DecodeTextureFile(std::span<const uint8_t> file, MipLevels levels)
{
    if (!HasBmpSignature(file))
        return DecodeDdsTexture(file, levels);

    const std::optional<Image> image = ReadBmp(file);
    if (!image)
        return std::nullopt;
    // The target format has no alpha mask, so any alpha in the image is lost.
    return EncodeTexture(StretchToPowersOfTwo(*image), PixelFormat::X8R8G8B8, levels);
}
