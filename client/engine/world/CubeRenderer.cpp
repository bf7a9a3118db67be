/*
 * Points a device at the faces of a cube texture and back again. Create must succeed first; then
 * come Begin, SelectFace for the faces wanted, and End. A set m_cube marks the stretch between
 * Begin and End, and outside it SelectFace fails and End does nothing.
 */
#include "client/engine/world/CubeRenderer.h"

bool CCubeRenderer::Create(IDirect3DDevice8* device, UINT edge, D3DFORMAT depthFormat)
{
    // Emptied first, so that after a failed Create the depth surface is missing and Begin refuses.
    m_depth = {};
    m_edge = 0;
    if (FAILED(device->CreateDepthStencilSurface(edge, edge, depthFormat, D3DMULTISAMPLE_NONE, m_depth.Put())))
        return false;
    m_edge = edge;
    return true;
}

HRESULT CCubeRenderer::Begin(IDirect3DDevice8* device, IDirect3DCubeTexture8* cube)
{
    if (!m_depth || !cube)
        return E_FAIL;
    m_device = device;
    m_cube = cube;
    device->GetViewport(&m_savedViewport);
    device->GetRenderTarget(m_savedTarget.Put());
    device->GetDepthStencilSurface(m_savedDepth.Put());
    return S_OK;
}

HRESULT CCubeRenderer::SelectFace(D3DCUBEMAP_FACES face)
{
    if (!m_cube)
        return E_FAIL;
    ComPtr<IDirect3DSurface8> surface;
    HRESULT result = m_cube->GetCubeMapSurface(face, 0, surface.Put());
    if (SUCCEEDED(result))
        result = m_device->SetRenderTarget(surface.Get(), m_depth.Get());
    if (SUCCEEDED(result))
    {
        const D3DVIEWPORT8 whole{0, 0, m_edge, m_edge, 0, 1};
        result = m_device->SetViewport(&whole);
    }
    return result;
}

void CCubeRenderer::End()
{
    if (!m_cube)
        return;
    m_device->SetRenderTarget(m_savedTarget.Get(), m_savedDepth.Get());
    // The viewport comes after the target, because setting a target in Direct3D 8 resets the
    // viewport to the whole of it.
    m_device->SetViewport(&m_savedViewport);
    // Fetching the surfaces added references to them, and one still held would make a device reset
    // fail.
    m_savedTarget = {};
    m_savedDepth = {};
    m_cube = nullptr;
    m_device = nullptr;
}
