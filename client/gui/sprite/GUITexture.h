#pragma once

#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/format/TextureData.h"
#include "client/gui/image/GUIImage.h"

/// The smallest power of two that holds `size`, at least 16. 0 for a size outside 1 to 1024.
int NextTextureSize(int size);

/// A part of an image in the top left corner of a texture of the image's depth, which is transparent elsewhere. A
/// texture of 32 bits has every level down to 1 x 1 unless it is made with one, for a picture that is only ever drawn
/// at its own size and so never samples a smaller level.
class CGUITexture
{
public:
    /// `area` must lie inside the image.
    CGUITexture(const CGUIImage& image, const SheetRect& area, MipLevels levels = MipLevels::All);

    /// Writes the same area of another image of that depth into the texture, or makes the texture anew when the area's
    /// size, the image's depth or the levels differ.
    void Refill(const CGUIImage& image, const SheetRect& area, MipLevels levels = MipLevels::All);

    /// Null if the device refused it.
    IDirect3DTexture8* GetTexture() const { return m_texture.Get(); }
    const SheetRect& GetArea() const { return m_area; }
    /// The texture coordinates of that many pixels from the corner.
    FloatRect GetCoordinates(int width, int height) const;

private:
    void MakeTexture(const CGUIImage& image);
    void CopyToTexture(const CGUIImage& image) const;

    SheetRect m_area;
    int m_width;
    int m_height;
    int m_depth = 0;
    MipLevels m_levels;
    ComPtr<IDirect3DTexture8> m_texture;
};
