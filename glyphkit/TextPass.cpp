#include "glyphkit/TextPass.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"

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
/// The alpha operation stays as it was begun.
constexpr StageState kEndTextStage[] = {
    {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR}, {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR}, {0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE},  {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
};
} // namespace

CTextPass::CTextPass(IDirect3DDevice8* device)
    : m_device(device), m_ok(SUCCEEDED(device->SetVertexShader(ScreenVertex::kFvf)))
{
    SetRenderStates(device, kBeginTextStates);
    SetStageStates(device, kBeginTextStage);
}

void CTextPass::Draw(const MaskTexture& mask, int x, int y, D3DCOLOR color)
{
    Draw(mask, x, y, mask.width, mask.height, color);
}

void CTextPass::Draw(const MaskTexture& mask, float x, float y, float width, float height, D3DCOLOR color)
{
    if (!m_ok || !mask.texture)
        return;
    const auto quad = MakeScreenQuad({x, y, x + width, y + height}, color);
    m_ok = SUCCEEDED(m_device->SetTexture(0, mask.texture.Get())) &&
           SUCCEEDED(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)));
}

bool CTextPass::End()
{
    if (m_ok)
    {
        m_device->SetTexture(0, nullptr);
        SetRenderStates(m_device, kEndTextStates);
        SetStageStates(m_device, kEndTextStage);
    }
    return m_ok;
}
