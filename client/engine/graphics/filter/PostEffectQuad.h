#pragma once

#include "client/engine/graphics/device/Direct3D.h"

/// The full-screen quad of the post effect. Coordinate set 0 spans the texture; sets 1 to 3 lie one texel to the left,
/// below and to the right of it.
class CPostEffectQuad
{
public:
    static constexpr DWORD kTapCount = 4;

    bool Create(IDirect3DDevice8* device, const D3DSURFACE_DESC& screen, const D3DSURFACE_DESC& texture);

    /// Draws with `texture` on the first `taps` stages, and leaves those without a texture.
    void Draw(IDirect3DDevice8* device, IDirect3DTexture8* texture, DWORD taps) const;

private:
    ComPtr<IDirect3DVertexBuffer8> m_vertices;
};
