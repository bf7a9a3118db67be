/*
 * Puts one area of an image into a device texture whose sides are powers of two. Construction and
 * Refill settle the sizes, MakeTexture asks the device for a texture, and CopyToTexture converts
 * the pixels and writes the levels. GetCoordinates then tells the drawing code how far the picture
 * reaches into the padded texture.
 */
#include "client/gui/sprite/GUITexture.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/texture/TextureLock.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace
{
template <class Texel>
void WriteLevel(IDirect3DTexture8* texture, UINT level, const Image& texels)
{
    // A lock that fails ends the loop before the first row, leaving the level unwritten.
    const CTextureLock lock(texture, level);
    for (uint32_t y = 0; lock && y < texels.height; ++y)
        std::copy_n(&texels.pixels[y * texels.width], texels.width, lock.Row<Texel>(y));
}
} // namespace

int NextTextureSize(int size)
{
    // Sizes 1 to 16 give 16, 17 gives 32 and 1000 gives 1024.
    return size < 1 || size > 1024 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(size, 16))));
}

CGUITexture::CGUITexture(const CGUIImage& image, const SheetRect& area, MipLevels levels)
    : m_area(area), m_width(NextTextureSize(area.Width())), m_height(NextTextureSize(area.Height())), m_levels(levels)
{
    MakeTexture(image);
}

void CGUITexture::Refill(const CGUIImage& image, const SheetRect& area, MipLevels levels)
{
    const int width = NextTextureSize(area.Width());
    const int height = NextTextureSize(area.Height());
    // A texture that the device refused before is null here, so each refill asks for it again. The
    // area is stored before either way on, since CopyToTexture reads it.
    const bool fits =
        m_texture && width == m_width && height == m_height && image.GetDepth() == m_depth && levels == m_levels;
    m_area = area;
    if (fits)
        return CopyToTexture(image);
    m_width = width;
    m_height = height;
    m_levels = levels;
    MakeTexture(image);
}

void CGUITexture::MakeTexture(const CGUIImage& image)
{
    constexpr UINT kAllLevels = 0;
    m_texture = {};
    m_depth = image.GetDepth();
    const bool deep = m_depth == 32;
    // Direct3D takes a count of 0 as the full chain down to 1 x 1. Images of other depths get one
    // level, because CopyToTexture fills only level 0 for 16 bits.
    const UINT levels = deep && m_levels == MipLevels::All ? kAllLevels : 1;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (device &&
        SUCCEEDED(device->CreateTexture(m_width, m_height, levels, 0, deep ? D3DFMT_A8R8G8B8 : D3DFMT_A1R5G5B5,
                                        D3DPOOL_MANAGED, m_texture.Put())))
        CopyToTexture(image);
}

void CGUITexture::CopyToTexture(const CGUIImage& image) const
{
    const int depth = image.GetDepth();
    Image texels(m_width, m_height);
    for (int y = 0; y < m_area.Height(); ++y)
    {
        // In an image 300 wide, row 2 of a tile whose area starts at (256, 0) begins at pixel 2 *
        // 300 + 256 = 856 and is 44 pixels long.
        const auto row = image.GetPixels().subspan((m_area.top + y) * image.GetWidth() + m_area.left, m_area.Width());
        std::ranges::transform(row, &texels.At(0, y),
                               [&](uint32_t pixel) { return ConvertPixel(pixel, depth, depth); });
    }
    if (depth == 16)
        return WriteLevel<uint16_t>(GetTexture(), 0, texels);

    // Each lock waits for the device's thread, which sleeps when it is left idle: the levels are all made first, so
    // that their locks follow each other while it is still awake.
    std::vector<Image> levels;
    levels.reserve(m_texture->GetLevelCount());
    levels.push_back(std::move(texels));
    while (levels.size() < m_texture->GetLevelCount())
        levels.push_back(HalveImage(levels.back()));
    for (UINT level = 0; level < levels.size(); ++level)
        WriteLevel<uint32_t>(GetTexture(), level, levels[level]);
}

FloatRect CGUITexture::GetCoordinates(int width, int height) const
{
    // Divided by the padded size, not the area's: 44 pixels in a texture 64 wide end at 0.6875.
    return {0, 0, static_cast<float>(width) / m_width, static_cast<float>(height) / m_height};
}
