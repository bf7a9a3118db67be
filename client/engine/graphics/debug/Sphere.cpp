/*
 * Builds a unit sphere once as a vertex buffer and draws it scaled and moved to where it is
 * wanted. Create must have succeeded before Render draws; radius, position and colour are applied
 * at draw time, so changing them never touches the buffer. The colour comes from the texture
 * factor, not from the white vertices.
 */
#include "client/engine/graphics/debug/Sphere.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"

#include <cmath>
#include <vector>

namespace
{
/// One triangle strip over the unit sphere, band by band from the top.
std::vector<ColoredVertex> MakeStrip(uint32_t rings, uint32_t segments)
{
    const float ringStep = kPi / rings;
    const float segmentStep = kTwoPi / segments;
    std::vector<ColoredVertex> strip;
    for (uint32_t ring = 0; ring < rings; ++ring)
    {
        // The extra step at the end repeats the first column to close the band. It also ends where
        // the next band starts, so the triangles that join two bands have no area. Two rings of
        // four segments give 2 * 5 * 2 = 20 vertices.
        for (uint32_t segment = 0; segment <= segments; ++segment)
        {
            const float around = segment * segmentStep;
            for (const float down : {ring * ringStep, (ring + 1) * ringStep})
                strip.push_back({{std::sin(around) * std::sin(down), std::cos(down), std::cos(around) * std::sin(down)},
                                 0xFFFFFFFF});
        }
    }
    return strip;
}
} // namespace

void SetTextureFactorStages(IDirect3DDevice8* device, D3DCOLOR color)
{
    device->SetRenderState(D3DRS_TEXTUREFACTOR, color);
    SetStageStates(device, {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                            {0, D3DTSS_COLORARG1, D3DTA_TFACTOR},
                            {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                            {0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR}});
    DisableStage(device, 1);
    DisableStage(device, 2);
}

void CSphere::Create(IDirect3DDevice8* device, uint32_t rings, uint32_t segments)
{
    const std::vector<ColoredVertex> strip = MakeStrip(rings, segments);
    m_device = device;
    m_vertexCount = strip.size();
    device->CreateVertexBuffer(static_cast<UINT>(std::span(strip).size_bytes()), 0, ColoredVertex::kFvf,
                               D3DPOOL_MANAGED, m_vertices.Put());
    // On failure the buffer is dropped, which is what Render tests; the vertex count may stay
    // stale.
    if (!FillBuffer(m_vertices.Get(), strip))
        Release();
}

void CSphere::Release()
{
    m_vertices.Reset();
    m_device = nullptr;
}

void CSphere::SetColor(float red, float green, float blue)
{
    // Alpha stays 0 here because Render puts m_alpha in. Fractions are cut off: 0.5 gives 127.
    m_rgb = MakeArgb(0, TruncateToInt(red * 255), TruncateToInt(green * 255), TruncateToInt(blue * 255));
}

void CSphere::Render() const
{
    if (!m_vertices)
        return;

    CStateScope scope(m_device);
    // Scaling comes first, so the radius does not stretch the position.
    scope.SetTransform(D3DTS_WORLD, MatrixScaling({m_radius, m_radius, m_radius}) * MatrixTranslation(m_position));
    SetBlend(m_device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    m_device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    SetTextureFactorStages(m_device, WithAlpha(m_rgb, m_alpha));

    SetVertexSource<ColoredVertex>(m_device, m_vertices.Get());
    m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, CountPrimitives(D3DPT_TRIANGLESTRIP, m_vertexCount));
    // These are set outright, not restored to what the caller had.
    SetRenderStates(m_device, {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_FILLMODE, D3DFILL_SOLID}});
}
