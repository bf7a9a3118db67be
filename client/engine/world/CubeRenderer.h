#pragma once

#include "client/engine/graphics/device/Direct3D.h"

/// Draws the six faces of a cube texture in turn, with a depth surface of its own, and then gives the device back its
/// target, depth surface and viewport.
class CCubeRenderer
{
public:
    /// False, leaving nothing, when the device refuses the depth surface.
    bool Create(IDirect3DDevice8* device, UINT edge, D3DFORMAT depthFormat);

    /// Saves the device's target; `cube` must have the edge of `Create` and stay alive until `End`.
    HRESULT Begin(IDirect3DDevice8* device, IDirect3DCubeTexture8* cube);
    /// Makes a face of the cube the target, with the whole face as the viewport.
    HRESULT SelectFace(D3DCUBEMAP_FACES face);
    void End();

private:
    UINT m_edge = 0;
    ComPtr<IDirect3DSurface8> m_depth;

    IDirect3DDevice8* m_device = nullptr;
    IDirect3DCubeTexture8* m_cube = nullptr;
    ComPtr<IDirect3DSurface8> m_savedTarget;
    ComPtr<IDirect3DSurface8> m_savedDepth;
    D3DVIEWPORT8 m_savedViewport{};
};
