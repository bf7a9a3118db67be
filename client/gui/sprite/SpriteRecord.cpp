/*
 * Draws a rectangle of a texture as one blended quad, cut, squeezed or turned. Each public method
 * builds the screen corners and the matching source corners in texels, then hands them to the one
 * Draw, which turns texels into texture coordinates, sets the states and sends the strip. The
 * scale takes effect through Scaled alone, and DrawRotated does not use it.
 */
#include "client/gui/sprite/SpriteRecord.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/texture/Texture.h"

#include <cmath>

namespace
{
FloatRect Place(int x, int y, const SheetRect& size)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + size.Width()),
            static_cast<float>(y + size.Height())};
}

// Keeps the left edge or the bottom edge in place. At scale 0.25, a span from 10 to 110 across
// becomes 10 to 35, and one from 0 to 40 down becomes 30 to 40, so that an upright gauge fills
// upwards.
FloatRect Scaled(const CSpriteRecord& record, FloatRect rect)
{
    if (record.horizontal)
        rect.right = rect.left + (rect.right - rect.left) * record.scale;
    else
        rect.top = rect.bottom - (rect.bottom - rect.top) * record.scale;
    return rect;
}

/// `quad` has its texture coordinates in texels.
void Draw(const CSpriteRecord& record, IDirect3DDevice8* device, uint8_t alpha, std::array<ScreenVertex, 4> quad)
{
    constexpr float kDepth = 0.1f;
    const CTexture* texture = record.texture;
    // The size test guards the divisions below. Returning here leaves the device's states
    // untouched.
    if (!record.visible || !texture || texture->GetWidth() == 0 || texture->GetHeight() == 0)
        return;

    for (ScreenVertex& vertex : quad)
    {
        // All four corners share one rhw, so the texture is mapped without perspective.
        vertex.z = vertex.rhw = kDepth;
        vertex.color = uint32_t{alpha} << 24 | 0xFFFFFF;
        vertex.u /= texture->GetWidth();
        vertex.v /= texture->GetHeight();
    }
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // The colour too: a filled rectangle drawn before leaves the stage showing its diffuse colour, which would draw
    // the picture as a white square.
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    // Stage 1 is switched off and its texture unbound, so that nothing set there by earlier
    // drawing mixes into the sprite.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTexture(0, texture->GetTexture());
    device->SetTexture(1, nullptr);
    DrawVertices(device, D3DPT_TRIANGLESTRIP, quad);
}
} // namespace

void CSpriteRecord::Set(int newX, int newY, int left, int top, int right, int bottom, const CTexture* newTexture)
{
    x = newX;
    y = newY;
    source = {left, top, right, bottom};
    texture = newTexture;
}

void CSpriteRecord::DrawScaled(IDirect3DDevice8* device, uint8_t alpha, int dx, int dy) const
{
    // The texels and the screen rectangle are cut by the same share, so the picture keeps its size
    // in pixels and only loses its far end.
    const FloatRect texels = Scaled(*this, Place(source.left, source.top, source));
    Draw(*this, device, alpha, MakeScreenQuad(Scaled(*this, Place(x + dx, y + dy, source)), 0, texels));
}

void CSpriteRecord::DrawPart(IDirect3DDevice8* device, uint8_t alpha, const SheetRect& part) const
{
    const FloatRect texels = Place(source.left + part.left, source.top + part.top, part);
    // Only the screen rectangle is scaled here while the texels stay whole, which squeezes the
    // part: at scale 0.5, 40 texels across fill 20 pixels.
    Draw(*this, device, alpha, MakeScreenQuad(Scaled(*this, Place(x, y, part)), 0, texels));
}

void CSpriteRecord::DrawRotated(IDirect3DDevice8* device, float angle, uint8_t alpha) const
{
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    auto quad = MakeScreenQuad(Place(0, 0, source), 0, Place(source.left, source.top, source));
    for (ScreenVertex& vertex : quad)
    {
        // Corners are measured from the source's centre, and the half pixel is added before the
        // turn and taken off after it, so that it is not turned along. As y grows downwards, a
        // quarter turn takes a point 10 to the right of the centre to 10 below it, which is
        // clockwise.
        const float across = vertex.x + 0.5f - source.Width() / 2.0f;
        const float down = vertex.y + 0.5f - source.Height() / 2.0f;
        vertex.x = x - 0.5f + across * cosine - down * sine;
        vertex.y = y - 0.5f + across * sine + down * cosine;
    }
    Draw(*this, device, alpha, quad);
}
