/*
 * Cuts an image into textures of limited size and draws them side by side as one picture. Create
 * fills the list of tiles, row by row, and the drawing methods walk that list, work out how much
 * of each tile is wanted, and send one screen quad per tile. DrawStretched and DrawQuad use the
 * first tile alone. The drawing methods return early when there are no tiles or no device, and
 * otherwise set their states through BeginSprite before the first quad.
 */
#include "client/gui/sprite/GUISprite.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

#include <algorithm>

namespace
{
constexpr int kTileSize = 256;

// The colour comes from the texture alone, and only the alpha is multiplied with the diffuse
// colour, which is how a draw's alpha takes effect. The blend factors are set here, but blending
// itself is not switched on. A device must exist, so callers test for it first.
IDirect3DDevice8* BeginSprite()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    SetRenderStates(device, {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    SetStageStates(device, {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}});
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    return device;
}
} // namespace

CGUISprite* CGUISprite::CreateFromRect(const SheetRect& rect, int imageNumber, MipLevels levels)
{
    CGUIImage image = CGUIImage::CreateImage(rect.Width(), rect.Height());
    // The negated corner moves the wanted part to the new image's origin: for a rectangle at (40,
    // 20), the sheet's pixel (45, 22) lands on (5, 2).
    image.BlitImage(-rect.left, -rect.top, GetImageList().GetImage(imageNumber));
    return GetSpriteRegistry().CreateSprite(image, levels);
}

void CGUISprite::Create(const CGUIImage& image, MipLevels levels)
{
    // A picture of the size of the last one is written into the tiles that the last one left, so that a picture made
    // again and again, as the loading screen's at every zone move, makes and frees no textures.
    const bool sameTiles =
        image.HasPixels() && !m_tiles.empty() && image.GetWidth() == m_width && image.GetHeight() == m_height;
    std::vector<CGUITexture> kept;
    if (sameTiles)
        kept = std::move(m_tiles);
    // The old tiles must be moved out before this, or their textures would be destroyed here. It
    // also forgets the file name, so a sprite made from another image loads its former file again
    // when asked.
    Clear();
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    if (!image.HasPixels())
        return;
    size_t tile = 0;
    for (int y = 0; y < m_height; y += kTileSize)
        for (int x = 0; x < m_width; x += kTileSize, ++tile)
        {
            // The last tile of a row or column ends at the picture's edge: a picture of 300 x 200
            // gives the areas {0, 0, 256, 200} and {256, 0, 300, 200}. The same size gives the
            // same areas in the same order, so tile n can take over the kept texture n.
            const SheetRect area{x, y, std::min(x + kTileSize, m_width), std::min(y + kTileSize, m_height)};
            if (tile < kept.size())
            {
                m_tiles.push_back(std::move(kept[tile]));
                m_tiles.back().Refill(image, area, levels);
            }
            else
                m_tiles.emplace_back(image, area, levels);
        }
}

bool CGUISprite::LoadFile(std::string_view path)
{
    if (path == m_fileName)
        return false;
    CGUIImage image;
    image.LoadFile(path);
    Create(image);
    // Stored after Create, which clears the name. A path that failed to load is stored too, so
    // giving it again does not read the disk again.
    m_fileName = path;
    return true;
}

void CGUISprite::Clear()
{
    m_tiles.clear();
    m_fileName.clear();
    m_width = 0;
    m_height = 0;
}

void CGUISprite::DrawEx(int x, int y, uint8_t alpha, uint32_t colour) const
{
    DrawTiles(x, y, m_width, m_height, PackSpriteColour(alpha, colour), false);
}

void CGUISprite::DrawClipped(int left, int top, int right, int bottom, bool flip) const
{
    DrawTiles(left, top, right - left, bottom - top, 0xFFFFFFFF, flip);
}

void CGUISprite::DrawPart(int x, int y, const SheetRect& part, uint8_t alpha) const
{
    if (IsEmpty() || !BaseGraphicsLayer::GetDevice())
        return;

    IDirect3DDevice8* device = BeginSprite();
    for (const CGUITexture& tile : m_tiles)
    {
        // The tile's area and the part are both in the sprite's pixels, so their overlap is what
        // this tile adds. For a part from 250 to 270 across, the first tile gives 250 to 256 at x,
        // and the second gives 256 to 270 at x + 6.
        const SheetRect& area = tile.GetArea();
        const int left = std::max(area.left, part.left);
        const int top = std::max(area.top, part.top);
        const int right = std::min(area.right, part.right);
        const int bottom = std::min(area.bottom, part.bottom);
        if (right <= left || bottom <= top)
            continue;

        const FloatRect start = tile.GetCoordinates(left - area.left, top - area.top);
        const FloatRect end = tile.GetCoordinates(right - area.left, bottom - area.top);
        const auto screenLeft = static_cast<float>(x + left - part.left);
        const auto screenTop = static_cast<float>(y + top - part.top);
        device->SetTexture(0, tile.GetTexture());
        // GetCoordinates measures from the texture's corner, so the right and bottom of `start`
        // are the coordinates of the overlap's top left corner.
        DrawScreenQuad(device, {screenLeft, screenTop, screenLeft + (right - left), screenTop + (bottom - top)},
                       PackSpriteColour(alpha, 0xFFFFFFFF), {start.right, start.bottom, end.right, end.bottom});
    }
}

void CGUISprite::DrawStretched(int x, int y, int width, int height) const
{
    if (m_tiles.size() != 1 || width <= 0 || height <= 0 || !BaseGraphicsLayer::GetDevice())
        return;

    const CGUITexture& tile = m_tiles.front();
    const SheetRect& area = tile.GetArea();
    IDirect3DDevice8* device = BeginSprite();
    device->SetTexture(0, tile.GetTexture());
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    // The coordinates end at the area's edge, so the texture's padding is not stretched into view.
    DrawScreenQuad(device, {left, top, left + width, top + height}, 0xFFFFFFFF,
                   tile.GetCoordinates(area.Width(), area.Height()));
}

void CGUISprite::DrawTiles(int x, int y, int visibleWidth, int visibleHeight, D3DCOLOR color, bool flip) const
{
    if (IsEmpty() || !BaseGraphicsLayer::GetDevice())
        return;

    IDirect3DDevice8* device = BeginSprite();
    for (const CGUITexture& tile : m_tiles)
    {
        const SheetRect& area = tile.GetArea();
        // A limit of 300 leaves 44 pixels of a tile that starts at 256. A tile that starts at or
        // past the limit gets zero or less and is skipped.
        const int width = std::min(area.right, visibleWidth) - area.left;
        const int height = std::min(area.bottom, visibleHeight) - area.top;
        if (width <= 0 || height <= 0)
            continue;

        FloatRect uv = tile.GetCoordinates(width, height);
        if (flip)
            std::swap(uv.top, uv.bottom);
        const auto left = static_cast<float>(x + area.left);
        const auto top = static_cast<float>(y + area.top);
        device->SetTexture(0, tile.GetTexture());
        DrawScreenQuad(device, {left, top, left + width, top + height}, color, uv);
    }
}

void CGUISprite::DrawQuad(int x, int y, int width, int height, const std::array<SpriteTint, 4>& corners) const
{
    if (IsEmpty() || !BaseGraphicsLayer::GetDevice())
        return;

    std::array<ScreenVertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i)
    {
        // The indices 0 to 3 give (0, 0), (1, 0), (0, 1) and (1, 1), the order that a triangle
        // strip needs to cover the rectangle. The same pairs serve as texture coordinates.
        const auto u = static_cast<float>(i % 2);
        const auto v = static_cast<float>(i / 2);
        quad[i] = {x + u * width, y + v * height, 0, 1, PackSpriteColour(corners[i].alpha, corners[i].colour), u, v};
    }
    IDirect3DDevice8* device = BeginSprite();
    device->SetTexture(0, m_tiles.front().GetTexture());
    DrawVertices(device, D3DPT_TRIANGLESTRIP, quad);
}
