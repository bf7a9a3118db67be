#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include <memory>

/// A texture to draw into and then sample. All of them share one depth surface, large enough for the largest.
class CRenderTargetTexture
{
public:
    /// Leaves no texture when a side is 0 or the device refuses.
    void Create(int width, int height);
    IDirect3DTexture8* GetTexture() const { return m_texture.Get(); }

    /// These come in pairs and do not nest. `End` restores the target, depth surface and viewport.
    HRESULT Begin(IDirect3DDevice8* device);
    void End(IDirect3DDevice8* device);

private:
    struct SharedDepth;

    ComPtr<IDirect3DTexture8> m_texture;
    ComPtr<IDirect3DSurface8> m_surface;
    std::shared_ptr<SharedDepth> m_depth;
    ComPtr<IDirect3DSurface8> m_savedTarget;
    ComPtr<IDirect3DSurface8> m_savedDepth;
    D3DVIEWPORT8 m_savedViewport{};
};
