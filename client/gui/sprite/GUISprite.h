#pragma once

#include "client/gui/sprite/GUIDrawable.h"
#include "client/gui/sprite/GUITexture.h"

#include <string>

struct SpriteTint
{
    uint8_t alpha = 255;
    uint32_t colour = 0xFFFFFFFF; ///< Red in the low byte.
};

/// An image on the device, in tiles of at most 256 x 256. Drawing expects alpha blending to be on, and shows the
/// image's own colours: of a tint only the alpha is seen. Without a device it draws nothing.
class CGUISprite : public CGUIDrawable
{
public:
    /// A part of an interface sheet, as a sprite that the registry owns; `levels` as for each tile's texture.
    static CGUISprite* CreateFromRect(const SheetRect& rect, int imageNumber, MipLevels levels = MipLevels::All);

    /// `levels` as for each tile's texture.
    void Create(const CGUIImage& image, MipLevels levels = MipLevels::All);
    /// False, with nothing changed, for the path last given. A file that does not load leaves the sprite empty.
    bool LoadFile(std::string_view path);
    void Clear();
    bool IsEmpty() const { return m_tiles.empty(); }

    void Draw(int x, int y) override { DrawEx(x, y, 255); }
    void DrawEx(int x, int y, uint8_t alpha, uint32_t colour = 0xFFFFFFFF) const;
    /// At (left, top), as far as it fits. `flip` turns each tile upside down.
    void DrawClipped(int left, int top, int right, int bottom, bool flip = false) const;
    /// The part `part` of the sprite, in its own pixels, drawn with that part's corner at (x, y).
    void DrawPart(int x, int y, const SheetRect& part, uint8_t alpha) const;
    /// The picture of a sprite of one tile, stretched to width x height at (x, y); a larger sprite draws nothing.
    void DrawStretched(int x, int y, int width, int height) const;
    /// Stretches the whole texture of the first tile, padding included. The corners are top left, top right, bottom
    /// left and bottom right.
    void DrawQuad(int x, int y, int width, int height, const std::array<SpriteTint, 4>& corners = {}) const;

private:
    void DrawTiles(int x, int y, int visibleWidth, int visibleHeight, D3DCOLOR color, bool flip) const;

    std::vector<CGUITexture> m_tiles;
    std::string m_fileName;
};
