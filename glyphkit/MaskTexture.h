#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "glyphkit/FontOneImage.h"

/// The side of a texture that holds `size` pixels: a power of two, at least 4.
int Pow2Size(int size);

/// A texture that is opaque white where a mask is covered, and transparent elsewhere.
struct MaskTexture
{
    /// Makes one that is large enough, with undefined texels. False without a device, or when it refuses.
    bool Create(IDirect3DDevice8* device, int minWidth, int minHeight);
    /// Replaces all texels with the mask's columns from `firstColumn` on.
    void Write(const TFontOneImage& mask, int firstColumn = 0) const;

    ComPtr<IDirect3DTexture8> texture;
    int width = 0;
    int height = 0;
};
