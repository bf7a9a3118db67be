#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/gui/format/InterfaceSheets.h"

class CTexture;

/// A rectangle of a loaded texture and its place on the screen: an icon, a map piece, a gauge.
/// Drawing switches alpha blending on and leaves the colour operation as it is.
struct CSpriteRecord
{
    void Set(int x, int y, int left, int top, int right, int bottom, const CTexture* texture);

    /// The source, cut by the scale.
    void DrawScaled(IDirect3DDevice8* device, uint8_t alpha = 255, int dx = 0, int dy = 0) const;
    /// A part, measured from the source's corner, squeezed by the scale.
    void DrawPart(IDirect3DDevice8* device, uint8_t alpha, const SheetRect& part) const;
    /// The whole source, centred on the position and turned clockwise by `angle` radians.
    void DrawRotated(IDirect3DDevice8* device, float angle, uint8_t alpha = 255) const;

    int x = 0;
    int y = 0;
    SheetRect source;
    bool visible = true;
    const CTexture* texture = nullptr;
    /// Stored within 0 to 1.
    void SetFillRatio(float ratio) { scale = ratio < 0 ? 0.0f : ratio > 1 ? 1.0f : ratio; }

    /// The share that is shown, the fill ratio: of the width from the left, or else of the height from the bottom.
    float scale = 1;
    bool horizontal = true;
};
