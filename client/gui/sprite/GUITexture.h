#pragma once

#include "client/engine/graphics/device/Draw.h"
#include "client/gui/image/GUIImage.h"

/// The smallest power of two that holds `size`, at least 16. 0 for a size outside 1 to 1024.
int NextTextureSize(int size);

/// A part of an image in the top left corner of a texture of the image's depth, which is transparent elsewhere.
class CGUITexture
{
public:
    /// `area` must lie inside the image.
    CGUITexture(const CGUIImage& image, const SheetRect& area);

    /// Writes the same area of another image of that depth into the texture, or makes the texture anew when the area's
    /// size or the image's depth differ.
    void Refill(const CGUIImage& image, const SheetRect& area);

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
    ComPtr<IDirect3DTexture8> m_texture;
};
