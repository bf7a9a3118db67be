/*
 * Composes pictures in memory at 16 or 32 bits a pixel. FillRect, BlitImage and Blit hand a small
 * function to Transfer, which does the clipping and calls it for each pair of pixels. Blending is
 * done on 32-bit colours, so a 16-bit target is widened first and packed again afterwards. The
 * pixel vector must hold either nothing or width times height words, because Transfer computes its
 * indices from the size.
 */
#include "client/gui/image/GUIImage.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "common/base/File.h"

#include <algorithm>

namespace
{
constexpr uint32_t kAlphaMask = 0xFF000000;

uint32_t AddColors(uint32_t target, uint32_t source)
{
    // Alpha comes from the source alone. Each colour is added in its own place, where a carry
    // still fits the word and the minimum cuts it off: 0xC000 + 0x8000 gives 0xFF00.
    uint32_t sum = source & kAlphaMask;
    for (const uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu})
        sum |= std::min((target & mask) + (source & mask), mask);
    return sum;
}

/// What shows of both when the source is drawn over the target (Porter and Duff's "over").
uint32_t LayOver(uint32_t source, uint32_t target)
{
    const uint32_t sourceAlpha = source >> 24;
    // The target counts only as far as the source lets it through. A source alpha of 128 over an
    // opaque target leaves it 127, so the result is opaque again, and red 255 over red 0 gives
    // 128.
    const uint32_t targetAlpha = (target >> 24) * (255 - sourceAlpha) / 255;
    const uint32_t alpha = sourceAlpha + targetAlpha;
    // Two fully transparent pixels would otherwise divide by zero below.
    if (alpha == 0)
        return 0;
    uint32_t result = alpha << 24;
    for (const int shift : {16, 8, 0})
    {
        const uint32_t channel =
            (((source >> shift) & 0xFF) * sourceAlpha + ((target >> shift) & 0xFF) * targetAlpha + alpha / 2) / alpha;
        result |= std::min(channel, 255u) << shift;
    }
    return result;
}

uint32_t OpaqueAt16Bits(uint32_t color, int depth)
{
    // The opaque bit keeps black visible: it is stored as 0x8000, not as the transparent 0.
    return depth == 32 ? color : PackRgb555(color) | kOpaqueBit16;
}
} // namespace

CGUIImage CGUIImage::CreateImage(int width, int height)
{
    CGUIImage image;
    image.Create(width, height);
    return image;
}

void CGUIImage::Create(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    const int depth = BaseGraphicsLayer::GetCardClass() <= CardClass::Tnt ? 16 : 32;
    // Replaces the former contents. The new words are all 0, which is transparent at both depths.
    m_data = {width, height, depth, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
}

bool CGUIImage::LoadFile(std::string_view path)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    if (!file)
        return false;

    const ImageFileKind kind = GetImageFileKind(path);
    if (kind != ImageFileKind::Vxi && kind != ImageFileKind::Bmp)
    {
        // Only the pixels go; the size and depth of the former picture remain, and the call still
        // succeeds.
        m_data.pixels.clear();
        return true;
    }
    auto contents = kind == ImageFileKind::Vxi ? ReadVxiImage(*file) : ReadBmpImage(*file);
    if (contents)
        m_data = std::move(*contents);
    // Still true after the move above, since moving from the value does not empty the optional.
    return contents.has_value();
}

void CGUIImage::Fill(uint32_t color)
{
    // Unlike FillRect, this can make a 16-bit image transparent, because the opaque bit follows
    // bit 3 of the colour's alpha: 0xFF sets it, 0x80 does not.
    std::ranges::fill(m_data.pixels, ConvertPixel(color, 32, GetDepth()));
}

void CGUIImage::FillRect(int x, int y, int width, int height, uint32_t color)
{
    const uint32_t pixel = OpaqueAt16Bits(color, GetDepth());
    // The image serves as its own source at the same position, so Transfer only clips the
    // rectangle and the source pixel is ignored.
    Transfer({x, y, x + width, y + height}, x, y, *this, [&](uint32_t& target, uint32_t) { target = pixel; });
}

void CGUIImage::DrawFrame(int x, int y, int width, int height, uint32_t outerColor, uint32_t innerColor, int border)
{
    FillRect(x, y, width, height, outerColor);
    // Covers the middle of the first fill, leaving a ring `border` wide. If the border takes up
    // the whole size, the inner rectangle is empty and nothing more is drawn.
    FillRect(x + border, y + border, width - 2 * border, height - 2 * border, innerColor);
}

void CGUIImage::BlitImage(int x, int y, const CGUIImage& source)
{
    Transfer({0, 0, source.GetWidth(), source.GetHeight()}, x, y, source,
             [&](uint32_t& target, uint32_t pixel) { target = ConvertPixel(pixel, source.GetDepth(), GetDepth()); });
}

void CGUIImage::Blit(const SheetRect& rect, int x, int y, const CGUIImage& source, BlitOptions options)
{
    const int depth = GetDepth();
    // At 32 bits the key tests alpha; at 16 bits it tests the source's colour and ignores its
    // alpha.
    const uint32_t keyMask = depth == 32 ? kAlphaMask : ~kAlphaMask;
    Transfer(rect, x, y, source, [&](uint32_t& target, uint32_t pixel) {
        if (source.GetDepth() == 16)
            target = ConvertPixel(pixel, 16, depth);
        else if (options.over)
            target = OpaqueAt16Bits(LayOver(pixel, ConvertPixel(target, depth, 32)), depth);
        else if (!options.colorKey || (pixel & keyMask) != 0)
            target =
                OpaqueAt16Bits(options.additive ? AddColors(ConvertPixel(target, depth, 32), pixel) : pixel, depth);
    });
}

template <class Combine>
void CGUIImage::Transfer(const SheetRect& rect, int x, int y, const CGUIImage& source, Combine combine)
{
    if (!HasPixels() || !source.HasPixels())
        return;

    // The offset from a source position to its target position. Clipping happens in source
    // coordinates, so both images are bounded by the same four limits.
    const int dx = x - rect.left;
    const int dy = y - rect.top;
    // With rect.left 10 and x -3, dx is -13 and the copy starts at source column 13, which lands
    // in target column 0.
    const int left = std::max({rect.left, 0, -dx});
    const int top = std::max({rect.top, 0, -dy});
    const int right = std::min({rect.right, source.GetWidth(), GetWidth() - dx});
    const int bottom = std::min({rect.bottom, source.GetHeight(), GetHeight() - dy});
    // Runs from the top left. If an image is copied onto an overlapping part of itself further
    // right or down, pixels already written are read again.
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            combine(m_data.pixels[(row + dy) * GetWidth() + column + dx],
                    source.m_data.pixels[row * source.GetWidth() + column]);
}
