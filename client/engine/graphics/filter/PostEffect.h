#pragma once

#include "client/engine/graphics/filter/PostEffectFilter.h"
#include "client/engine/graphics/filter/PostEffectQuad.h"

#include <array>
#include <bitset>

/// Captures the world in a texture and draws that over the screen, through a filter and with an after-image of the two
/// previous frames if they are switched on.
///
/// Each frame: Begin(), draw the world, End(), Render(). While the object is disabled these do nothing, and the world
/// goes straight to the back buffer. Main thread only.
class CPostEffect
{
public:
    /// Call before CreateFilters().
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    /// Prepares for the device's current render target and viewport. A failure disables the object.
    void CreateFilters(IDirect3DDevice8* device);

    /// The size in pixels of what the world is drawn into while the object is enabled.
    UINT GetCaptureWidth() const { return m_captureDescription.Width; }
    UINT GetCaptureHeight() const { return m_captureDescription.Height; }

    /// Redirects drawing into a cleared capture.
    HRESULT Begin(D3DCOLOR clearColor);
    /// Returns to the back buffer.
    HRESULT End();
    /// Draws the capture. Leaves the depth test, lighting, blending and all texture stages off, and fog on.
    void Render();

    /// Does nothing while the effect is locked. Here and below, a value that names no effect is ignored.
    void SetEffect(ScreenEffect effect, bool on);
    bool IsEffectOn(ScreenEffect effect) const;

    void SetLocked(ScreenEffect effect, bool locked);
    bool IsLocked(ScreenEffect effect) const;

    /// The player's current over maximum hit points, for ScreenEffect::Saturation2.
    void SetHealthFraction(float fraction) { m_healthFraction = fraction; }

private:
    static constexpr size_t kCaptureCount = 3;

    struct Capture
    {
        ComPtr<IDirect3DTexture8> texture;
        ComPtr<IDirect3DSurface8> surface;
    };

    bool IsActive() const { return m_enabled && m_device; }
    bool CreateTargets(IDirect3DDevice8* device);
    const CPostEffectFilter* FindShownFilter() const;
    void DrawCapture(const Capture& capture, float alpha) const;
    void DrawAfterImage() const;
    void Advance();

    bool m_enabled = true;
    ComPtr<IDirect3DDevice8> m_device;

    ComPtr<IDirect3DSurface8> m_backBuffer;
    ComPtr<IDirect3DSurface8> m_backBufferDepth;
    D3DVIEWPORT8 m_backBufferViewport{};

    std::array<Capture, kCaptureCount> m_captures;
    ComPtr<IDirect3DSurface8> m_captureDepth;
    D3DSURFACE_DESC m_captureDescription{};
    size_t m_currentCapture = 0;
    size_t m_capturedCount = 0;

    CPostEffectQuad m_quad;
    bool m_hasShaders = false;
    std::array<CPostEffectFilter, kScreenFilterCount> m_filters;

    std::bitset<kScreenEffectCount> m_switches;
    std::bitset<kScreenEffectCount> m_locks;
    bool m_afterImageWasOn = false;
    float m_healthFraction = 1.0f;
};
