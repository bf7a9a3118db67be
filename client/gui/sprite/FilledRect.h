#pragma once

// Untextured rectangles, blended by their alpha. The right and bottom edges lie outside.

#include "client/engine/graphics/device/Direct3D.h"

#include <cstdint>

/// Sprite and filler colours hold red in the low byte; this makes an ARGB word of one.
constexpr D3DCOLOR PackSpriteColour(uint8_t alpha, uint32_t colour)
{
    return uint32_t{alpha} << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

/// `color` is ARGB, with `alpha` in place of its own. The coordinates count as 16-bit values. Changes no state.
void DrawFilledRect(IDirect3DDevice8* device, int left, int top, int right, int bottom, D3DCOLOR color, int alpha);

class CGUIRectFiller
{
public:
    /// `colour` holds red in the low byte. Leaves blending on and stage 0 showing the diffuse colour.
    static void FillRect(int x, int y, int width, int height, uint8_t alpha, uint32_t colour);
};
