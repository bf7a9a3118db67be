/*
 * Turns vertex counts into primitive counts and pixel rectangles into four-vertex strips, which
 * DrawScreenQuad hands to the DrawVertices template.
 */
#include "client/engine/graphics/device/Draw.h"

// Leftover vertices are dropped: 7 make two listed triangles, or five in a strip.
UINT CountPrimitives(D3DPRIMITIVETYPE type, size_t vertexCount)
{
    const auto count = static_cast<UINT>(vertexCount);
    switch (type)
    {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return count / 2;
    case D3DPT_LINESTRIP:
        // Unsigned subtraction would wrap for an empty strip, so short counts give 0, which makes
        // the templates skip the draw.
        return count > 1 ? count - 1 : 0;
    case D3DPT_TRIANGLELIST:
        return count / 3;
    default:
        return count > 2 ? count - 2 : 0;
    }
}

std::array<ScreenVertex, 4> MakeScreenQuad(const FloatRect& pixels, D3DCOLOR color, const FloatRect& uv, float z)
{
    const float left = pixels.left - 0.5f;
    const float top = pixels.top - 0.5f;
    const float right = pixels.right - 0.5f;
    const float bottom = pixels.bottom - 0.5f;
    return {{
        {left, bottom, z, 1, color, uv.left, uv.bottom},
        {left, top, z, 1, color, uv.left, uv.top},
        {right, bottom, z, 1, color, uv.right, uv.bottom},
        {right, top, z, 1, color, uv.right, uv.top},
    }};
}

void DrawScreenQuad(IDirect3DDevice8* device, const FloatRect& pixels, D3DCOLOR color, const FloatRect& uv)
{
    DrawVertices(device, D3DPT_TRIANGLESTRIP, MakeScreenQuad(pixels, color, uv));
}
