#pragma once

#include "client/engine/graphics/shader/PixelShaderProgram.h"
#include "client/engine/graphics/shader/VertexShaderProgram.h"
#include "client/engine/world/water/WaterSurface.h"

/// Water as wide as a sector that mirrors a cube map through animated ripples.
class CBumpWater
{
public:
    /// Two signed 16-bit slopes to a texel.
    static constexpr auto kSignedHiloFormat = static_cast<D3DFORMAT>(MAKEFOURCC('N', 'V', 'H', 'S'));

    /// Loads the ripples from the nature-object texture folder; a missing frame stays without a texture. `format` has
    /// the texels of `kSignedHiloFormat`. Null when the device refuses the format or the shaders.
    static std::unique_ptr<CBumpWater> Create(IDirect3DDevice8* device, D3DFORMAT format = kSignedHiloFormat);

    /// Draws where the world transform says, with its corner at the origin.
    void Render(IDirect3DDevice8* device, int frame, D3DCOLOR color, IDirect3DCubeTexture8* reflection) const;

private:
    bool CreateQuad(IDirect3DDevice8* device);
    void SetVertexConstants(IDirect3DDevice8* device) const;

    std::array<ComPtr<IDirect3DTexture8>, CWaterSurface::kFrameCount> m_frames;
    ComPtr<IDirect3DVertexBuffer8> m_quad;
    CVertexShaderProgram m_vertexShader;
    CPixelShaderProgram m_pixelShader;
};
