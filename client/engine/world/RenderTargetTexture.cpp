/*
 * Creates a texture that can be drawn into and swaps it in and out as the device's target. Create
 * also joins a depth surface common to the live textures and enlarges it when needed. Begin keeps
 * the device's previous state in the object until End puts it back, so Create has to come before
 * them.
 */
#include "client/engine/world/RenderTargetTexture.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"

#include <algorithm>

struct CRenderTargetTexture::SharedDepth
{
    ComPtr<IDirect3DSurface8> surface;
    int width = 0;
    int height = 0;
};

void CRenderTargetTexture::Create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const D3DPRESENT_PARAMETERS& screen = BaseGraphicsLayer::GetPresentParameters();
    // A back buffer without alpha still gives a texture with alpha; other formats are taken over
    // as they are.
    const D3DFORMAT format = screen.BackBufferFormat == D3DFMT_X8R8G8B8 ? D3DFMT_A8R8G8B8 : screen.BackBufferFormat;
    // If the creation fails, the missing surface makes Begin return D3DERR_INVALIDCALL.
    m_surface.Reset();
    if (FAILED(
            device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, m_texture.Put())))
        return;
    m_texture->GetSurfaceLevel(0, m_surface.Put());

    // A weak pointer, so the depth surface goes away with the last texture that shares it.
    static std::weak_ptr<SharedDepth> shared;
    m_depth = shared.expired() ? std::make_shared<SharedDepth>() : shared.lock();
    shared = m_depth;
    if (width <= m_depth->width && height <= m_depth->height)
        return;
    // The sides grow separately: 512 by 256 followed by 256 by 512 makes 512 by 512. The surface
    // is replaced inside the shared object, so older textures use the new one from their next
    // Begin.
    m_depth->width = std::max(m_depth->width, width);
    m_depth->height = std::max(m_depth->height, height);
    device->CreateDepthStencilSurface(m_depth->width, m_depth->height, screen.AutoDepthStencilFormat,
                                      D3DMULTISAMPLE_NONE, m_depth->surface.Put());
}

HRESULT CRenderTargetTexture::Begin(IDirect3DDevice8* device)
{
    // Saved before the surface is tested, so End has something to restore even after a Begin that
    // failed.
    device->GetRenderTarget(m_savedTarget.Put());
    device->GetDepthStencilSurface(m_savedDepth.Put());
    device->GetViewport(&m_savedViewport);
    return m_surface ? device->SetRenderTarget(m_surface.Get(), m_depth->surface.Get()) : D3DERR_INVALIDCALL;
}

void CRenderTargetTexture::End(IDirect3DDevice8* device)
{
    device->SetRenderTarget(m_savedTarget.Get(), m_savedDepth.Get());
    m_savedTarget.Reset();
    m_savedDepth.Reset();
    device->SetViewport(&m_savedViewport);
}
