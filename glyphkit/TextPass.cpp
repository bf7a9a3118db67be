#include "glyphkit/TextPass.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Vertices.h"

#include <array>
#include <cstring>

namespace
{
constexpr RenderState kBeginTextStates[] = {
    {D3DRS_ALPHATESTENABLE, FALSE},          {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ZENABLE, FALSE},
};
constexpr StageState kBeginTextStage[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE}, {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},   {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
};

constexpr RenderState kEndTextStates[] = {
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_ZENABLE, TRUE},
};
constexpr StageState kEndTextFilters[] = {
    {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
    {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
    {0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
};
constexpr StageState kEndTextStage[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}, {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
};

using Quad = std::array<ScreenVertex, 4>;
constexpr UINT kQuadBytes = sizeof(Quad);
static_assert(kQuadBytes == 112);

/// Top left, top right, bottom left, bottom right, on the pixel centres.
Quad MakeQuad(float left, float top, float right, float bottom, D3DCOLOR color)
{
    left -= 0.5f;
    top -= 0.5f;
    right -= 0.5f;
    bottom -= 0.5f;
    return {{
        {left, top, 0, 1, color, 0, 0},
        {right, top, 0, 1, color, 1, 0},
        {left, bottom, 0, 1, color, 0, 1},
        {right, bottom, 0, 1, color, 1, 1},
    }};
}
} // namespace

ComPtr<IDirect3DVertexBuffer8> CreateTextVertexBuffer(IDirect3DDevice8* device)
{
    // Refilled for every quad while the draws before it may still be queued: a dynamic buffer takes new memory at
    // each discarding lock instead of waiting for them. Dynamic buffers live in the default pool, which is why a
    // device reset releases and makes it again.
    ComPtr<IDirect3DVertexBuffer8> vertices;
    if (device && FAILED(device->CreateVertexBuffer(kQuadBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                                    ScreenVertex::kFvf, D3DPOOL_DEFAULT, vertices.Put())))
        vertices.Reset();
    return vertices;
}

CTextPass::CTextPass(IDirect3DDevice8* device, IDirect3DVertexBuffer8* vertices)
    : m_device(device), m_vertices(vertices)
{
    SetRenderStates(device, kBeginTextStates);
    SetStageStates(device, kBeginTextStage);
    const bool streamSet = SUCCEEDED(device->SetStreamSource(0, vertices, sizeof(ScreenVertex)));
    m_bound = SUCCEEDED(device->SetVertexShader(ScreenVertex::kFvf)) && streamSet;
}

QuadResult CTextPass::Draw(const MaskTexture& mask, int x, int y, D3DCOLOR color)
{
    return Draw(mask, static_cast<float>(x), static_cast<float>(y), static_cast<float>(mask.width),
                static_cast<float>(mask.height), color);
}

QuadResult CTextPass::Draw(const MaskTexture& mask, float x, float y, float width, float height, D3DCOLOR color)
{
    const Quad quad = MakeQuad(x, y, x + width, y + height, color);
    BYTE* data = nullptr;
    if (FAILED(m_vertices->Lock(0, kQuadBytes, &data, D3DLOCK_DISCARD)))
        return QuadResult::BufferFailed;
    std::memcpy(data, quad.data(), kQuadBytes);
    if (FAILED(m_vertices->Unlock()))
        return QuadResult::BufferFailed;
    const bool textured = SUCCEEDED(m_device->SetTexture(0, mask.texture.Get()));
    const bool drawn = SUCCEEDED(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2));
    return textured && drawn ? QuadResult::Drawn : QuadResult::DeviceFailed;
}

CTextPass::~CTextPass()
{
    // Also after a failure: the device would otherwise keep the buffer alive through its stream after the library lets
    // it go, and a buffer of the default pool that is still held stops the device from being reset.
    m_device->SetStreamSource(0, nullptr, 0);
}

void CTextPass::End()
{
    m_device->SetTexture(0, nullptr);
    SetStageStates(m_device, kEndTextFilters);
    SetRenderStates(m_device, kEndTextStates);
    SetStageStates(m_device, kEndTextStage);
}
