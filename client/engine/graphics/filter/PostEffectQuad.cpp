/*
 * Builds one screen-sized strip whose vertices carry four sets of texture coordinates, so that a
 * shader can read a texel and its neighbours from one texture bound to several stages. Create()
 * works the offsets out for one texture size, so a texture of another size needs the quad created
 * anew.
 */
#include "client/engine/graphics/filter/PostEffectQuad.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/device/Draw.h"

namespace
{
struct TexCoord
{
    float u, v;
};

struct TapVertex
{
    // D3DFVF_TEX4 stands for four pairs of floats and must agree with kTapCount: 16 bytes of
    // position, then 32 of coordinates.
    static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_TEX4;

    float x, y, z, rhw;
    TexCoord taps[CPostEffectQuad::kTapCount];
};

/// In texels.
constexpr TexCoord kTapOffsets[CPostEffectQuad::kTapCount] = {{0, 0}, {-1, 0}, {0, 1}, {1, 0}};

TapVertex AddTaps(const ScreenVertex& corner, const D3DSURFACE_DESC& texture)
{
    TapVertex vertex{corner.x, corner.y, corner.z, corner.rhw, {}};
    for (DWORD tap = 0; tap < CPostEffectQuad::kTapCount; ++tap)
    {
        // The four corners shift by the same amount, so the shift stays constant across the quad.
        // With a width of 1024, the left tap lies 1 / 1024 lower in u.
        vertex.taps[tap] = {corner.u + kTapOffsets[tap].u / static_cast<float>(texture.Width),
                            corner.v + kTapOffsets[tap].v / static_cast<float>(texture.Height)};
    }
    return vertex;
}
} // namespace

bool CPostEffectQuad::Create(IDirect3DDevice8* device, const D3DSURFACE_DESC& screen, const D3DSURFACE_DESC& texture)
{
    const auto corners = MakeScreenQuad({0, 0, static_cast<float>(screen.Width), static_cast<float>(screen.Height)});
    std::array<TapVertex, 4> vertices;
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = AddTaps(corners[i], texture);

    device->CreateVertexBuffer(sizeof(vertices), D3DUSAGE_WRITEONLY, TapVertex::kFvf, D3DPOOL_MANAGED,
                               m_vertices.Put());
    return FillBuffer(m_vertices.Get(), vertices);
}

void CPostEffectQuad::Draw(IDirect3DDevice8* device, IDirect3DTexture8* texture, DWORD taps) const
{
    for (DWORD stage = 0; stage < taps; ++stage)
        device->SetTexture(stage, texture);

    SetVertexSource<TapVertex>(device, m_vertices.Get());
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);

    // The texture will be a render target again, and must not be bound then.
    for (DWORD stage = 0; stage < taps; ++stage)
        device->SetTexture(stage, nullptr);
}
