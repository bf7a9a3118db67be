/*
 * Keeps three captures in a ring: Begin() points the device at the current one, End() returns to
 * the back buffer, and Render() draws the capture there and moves on to the next slot.
 * CreateFilters() must have succeeded first, as it makes the captures, their depth buffer, the
 * quad and the shaders; otherwise these three methods return without touching the device. The
 * older captures serve as the after-image. Switches choose the filter, and locks guard the
 * switches against SetEffect().
 */
#include "client/engine/graphics/filter/PostEffect.h"

#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/texture/TextureLoader.h"

#include <algorithm>

namespace
{
// The same opacity twice: filters take it as a constant, the fixed-function stages from the texture factor.
constexpr float kAfterImageAlpha = 0.4f;
// The alpha 0x66 is 102, and 102 / 255 = 0.4.
constexpr D3DCOLOR kAfterImageFactor = 0x66FFFFFF;

constexpr RenderState kQuadStates[] = {
    {D3DRS_ZENABLE, FALSE},   {D3DRS_NORMALIZENORMALS, FALSE}, {D3DRS_LOCALVIEWER, FALSE},    {D3DRS_LIGHTING, FALSE},
    {D3DRS_FOGENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_CULLMODE, D3DCULL_CCW},
};

// Alpha comes from argument 2, so that DrawAfterImage() can exchange the texture's alpha for the
// constant factor by changing that one state.
constexpr StageState kCopyTexture[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
    {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2},
    {0, D3DTSS_TEXCOORDINDEX, 0},
    {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
};

constexpr size_t IndexOf(ScreenEffect effect)
{
    return static_cast<size_t>(effect);
}

constexpr ScreenEffect FilterAt(size_t index)
{
    return static_cast<ScreenEffect>(IndexOf(ScreenEffect::Brightness) + index);
}

D3DSURFACE_DESC Describe(IDirect3DSurface8& surface)
{
    D3DSURFACE_DESC description{};
    surface.GetDesc(&description);
    return description;
}

// Render() clamps while it draws, since the neighbour taps reach past the picture's edge and would
// otherwise fetch texels from the opposite side. Afterwards it calls this again to set wrapping.
void ResetStages(IDirect3DDevice8* device, D3DTEXTUREFILTERTYPE mipFilter, D3DTEXTUREADDRESS addressing)
{
    for (DWORD stage = 0; stage < CPostEffectQuad::kTapCount; ++stage)
    {
        DisableStage(device, stage);
        SetStageStates(device, {{stage, D3DTSS_COLORARG1, D3DTA_TEXTURE},
                                {stage, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
                                {stage, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
                                {stage, D3DTSS_MIPFILTER, mipFilter},
                                {stage, D3DTSS_ADDRESSU, addressing},
                                {stage, D3DTSS_ADDRESSV, addressing}});
    }
}
} // namespace

void CPostEffect::CreateFilters(IDirect3DDevice8* device)
{
    m_currentCapture = 0;
    m_capturedCount = 0;
    // A disabled object skips the creation. A failure clears m_enabled too, so later calls skip it
    // as well until SetEnabled(true).
    m_enabled = m_enabled && CreateTargets(device);
    if (!m_enabled)
    {
        m_captures = {};
        m_device.Reset();
        return;
    }

    m_device = ComPtr<IDirect3DDevice8>::Share(device);
    D3DCAPS8 caps{};
    device->GetDeviceCaps(&caps);
    m_hasShaders = caps.PixelShaderVersion > 1;
    for (size_t i = 0; m_hasShaders && i < m_filters.size(); ++i)
        m_filters[i].Create(device, FilterAt(i));
}

bool CPostEffect::CreateTargets(IDirect3DDevice8* device)
{
    if (FAILED(device->GetRenderTarget(m_backBuffer.Put())) ||
        FAILED(device->GetDepthStencilSurface(m_backBufferDepth.Put())))
        return false;
    device->GetViewport(&m_backBufferViewport);

    const D3DSURFACE_DESC screen = Describe(*m_backBuffer);
    for (Capture& capture : m_captures)
    {
        capture.texture = CreateTexture(device, screen.Width, screen.Height, 1, screen.Format, D3DUSAGE_RENDERTARGET,
                                        D3DPOOL_DEFAULT);
        if (!capture.texture || FAILED(capture.texture->GetSurfaceLevel(0, capture.surface.Put())))
            return false;
    }

    // The device may have needed another size than the screen's.
    m_captureDescription = Describe(*m_captures[0].surface);
    // The depth buffer takes its size from the capture, not the screen, because Direct3D wants it
    // at least as large as the render target.
    return SUCCEEDED(device->CreateDepthStencilSurface(GetCaptureWidth(), GetCaptureHeight(),
                                                       Describe(*m_backBufferDepth).Format, D3DMULTISAMPLE_NONE,
                                                       m_captureDepth.Put())) &&
           m_quad.Create(device, screen, m_captureDescription);
}

HRESULT CPostEffect::Begin(D3DCOLOR clearColor)
{
    if (!IsActive())
        return D3D_OK;

    // This also makes the whole capture the viewport.
    const HRESULT result = m_device->SetRenderTarget(m_captures[m_currentCapture].surface.Get(), m_captureDepth.Get());
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearColor, 1.0f, 0);
    return result;
}

HRESULT CPostEffect::End()
{
    if (!IsActive())
        return D3D_OK;

    const HRESULT result = m_device->SetRenderTarget(m_backBuffer.Get(), m_backBufferDepth.Get());
    // SetRenderTarget() resets the viewport to the whole target, so the saved one must be set
    // after it.
    m_device->SetViewport(&m_backBufferViewport);
    return result;
}

void CPostEffect::Render()
{
    if (!IsActive())
        return;

    IDirect3DDevice8* device = m_device.Get();
    ResetStages(device, D3DTEXF_NONE, D3DTADDRESS_CLAMP);
    SetStageStates(device, kCopyTexture);
    SetRenderStates(device, kQuadStates);

    // The capture's alpha is whatever the world left there, and must not cut holes into the picture.
    CStateScope scope(device);
    scope.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    for (DWORD stage = 1; stage < CPostEffectQuad::kTapCount; ++stage)
        scope.SetStageStates(
            {{stage, D3DTSS_TEXCOORDINDEX, stage}, {stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE}});

    device->SetPixelShader(0);
    DrawCapture(m_captures[m_currentCapture], 1.0f);
    // The first frame after switching on shows no after-image, because m_afterImageWasOn still
    // holds the state of the frame before.
    if (m_afterImageWasOn && IsEffectOn(ScreenEffect::AfterImage) && !IsEffectOn(ScreenEffect::Brightness))
        DrawAfterImage();
    device->SetPixelShader(0);

    ResetStages(device, D3DTEXF_LINEAR, D3DTADDRESS_WRAP);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    Advance();
}

const CPostEffectFilter* CPostEffect::FindShownFilter() const
{
    // Searches from the end, so with Sepia (index 4) and Sharpen (index 7) both on, Sharpen is
    // found first. Without shader support the loop never starts, and the picture is drawn
    // unfiltered.
    for (size_t i = m_filters.size(); m_hasShaders && i-- > 0;)
    {
        if (IsEffectOn(FilterAt(i)))
            return &m_filters[i];
    }
    return nullptr;
}

// `alpha` reaches only a filter's constants. Without a filter the opacity comes from stage 0,
// which the caller must have set up.
void CPostEffect::DrawCapture(const Capture& capture, float alpha) const
{
    const CPostEffectFilter* filter = FindShownFilter();
    if (filter)
        filter->Apply(alpha, m_healthFraction);
    m_quad.Draw(m_device.Get(), capture.texture.Get(),
                filter && filter->ReadsNeighbours() ? CPostEffectQuad::kTapCount : 1);
}

// Blends the older captures over the picture just drawn. With two of them at opacity 0.4, the last
// weighs 0.4, the one before it 0.4 * 0.6 = 0.24 and the current picture 0.6 * 0.6 = 0.36.
void CPostEffect::DrawAfterImage() const
{
    SetBlend(m_device.Get(), D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    m_device->SetRenderState(D3DRS_TEXTUREFACTOR, kAfterImageFactor);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    // The count is 0 in the first frame, then 1, 2 and from there on 3, so slots that hold no
    // picture yet are left out.
    for (size_t i = 0; i < m_capturedCount; ++i)
    {
        if (i != m_currentCapture)
            DrawCapture(m_captures[i], kAfterImageAlpha);
    }
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void CPostEffect::Advance()
{
    m_currentCapture = (m_currentCapture + 1) % kCaptureCount;
    m_capturedCount = std::min(m_capturedCount + 1, kCaptureCount);
    m_afterImageWasOn = IsEffectOn(ScreenEffect::AfterImage);
}

void CPostEffect::SetEffect(ScreenEffect effect, bool on)
{
    // The range is tested first, as the bitset's operator[] does not check it. A lock freezes the
    // switch in its present position, on or off.
    if (IndexOf(effect) < kScreenEffectCount && !IsLocked(effect))
        m_switches[IndexOf(effect)] = on;
}

bool CPostEffect::IsEffectOn(ScreenEffect effect) const
{
    return IndexOf(effect) < kScreenEffectCount && m_switches[IndexOf(effect)];
}

void CPostEffect::SetLocked(ScreenEffect effect, bool locked)
{
    if (IndexOf(effect) < kScreenEffectCount)
        m_locks[IndexOf(effect)] = locked;
}

bool CPostEffect::IsLocked(ScreenEffect effect) const
{
    return IndexOf(effect) < kScreenEffectCount && m_locks[IndexOf(effect)];
}
