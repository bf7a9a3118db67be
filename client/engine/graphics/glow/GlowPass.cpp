/*
 * Keeps one off-screen target with its own depth buffer and redirects the device to it between
 * BeginGlowPass() and EndGlowPass(). SetGlowColor() puts a fraction of the colour into the texture
 * factor, and CompositeGlow() draws the target over the viewport once per shift, so that the
 * fractions add up again. All functions share g_glow; a null texture there turns the pass into one
 * that changes nothing in the frame.
 */
#include "client/engine/graphics/glow/GlowPass.h"

#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"

#include <algorithm>
#include <span>

namespace
{
constexpr UINT kSmallTargetSize = 256;
constexpr UINT kLargeTargetSize = 512;
constexpr float kCompositeDepth = 0.1f;

/// As a fraction of the viewport.
struct Shift
{
    float x, y;
};

// On a viewport 800 pixels wide the first four move the picture by 2 and 4 pixels to either side.
// The first two must stay an opposite pair, as 16-bit modes use only those.
constexpr Shift kShifts[] = {{-0.0025f, 0}, {0.0025f, 0}, {-0.005f, 0}, {0.005f, 0}, {0, -0.0038f}, {0, 0.0038f}};

/// A sixth of a colour would be lost in five bits.
constexpr size_t kSixteenBitShiftCount = 2;

constexpr D3DFORMAT kSixteenBitFormats[] = {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                                            D3DFMT_X4R4G4B4};

constexpr RenderState kPassStates[] = {
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_LIGHTING, FALSE},
    {D3DRS_AMBIENT, kOpaqueWhite},
    {D3DRS_FOGENABLE, FALSE},
};

constexpr RenderState kCompositeStates[] = {
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_ZWRITEENABLE, FALSE},
};

struct GlowState
{
    explicit GlowState(IDirect3DDevice8* device = nullptr) : device(device) {}

    IDirect3DDevice8* device;
    /// Null while the glow is unavailable.
    ComPtr<IDirect3DTexture8> texture;
    ComPtr<IDirect3DSurface8> target;
    ComPtr<IDirect3DSurface8> depth;
    /// One composite pass each.
    std::span<const Shift> shifts = kShifts;
    /// False while the target is known to be all black.
    bool hasGlow = false;

    // Set only between BeginGlowPass() and EndGlowPass(), which takes a null here to mean that no
    // pass is open.
    ComPtr<IDirect3DSurface8> savedTarget;
    ComPtr<IDirect3DSurface8> savedDepth;
    D3DVIEWPORT8 savedViewport{};
    D3DMATRIX savedProjection{};
};

GlowState g_glow;

bool CreateDepthSurface(UINT size)
{
    ComPtr<IDirect3DSurface8> sceneDepth;
    D3DSURFACE_DESC description{};
    // The depth buffer takes the format of the one in use, so a depth surface must be bound when
    // the glow is set up.
    return SUCCEEDED(g_glow.device->GetDepthStencilSurface(sceneDepth.Put())) &&
           SUCCEEDED(sceneDepth->GetDesc(&description)) &&
           SUCCEEDED(g_glow.device->CreateDepthStencilSurface(size, size, description.Format, D3DMULTISAMPLE_NONE,
                                                              g_glow.depth.Put()));
}

bool CreateTarget(UINT size)
{
    D3DDISPLAYMODE mode{};
    g_glow.device->GetDisplayMode(&mode);
    if (std::ranges::count(kSixteenBitFormats, mode.Format) > 0)
        g_glow.shifts = g_glow.shifts.first(kSixteenBitShiftCount);

    // The result is not needed: a failure leaves the texture null, which the return below tests.
    g_glow.device->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, mode.Format, D3DPOOL_DEFAULT,
                                 g_glow.texture.Put());
    return g_glow.texture && SUCCEEDED(g_glow.texture->GetSurfaceLevel(0, g_glow.target.Put()));
}

void SaveView()
{
    g_glow.device->GetViewport(&g_glow.savedViewport);
    g_glow.device->GetTransform(D3DTS_PROJECTION, &g_glow.savedProjection);
}

// Stage 0 passes the argument through unchanged and stage 1 ends the chain, so neither vertex
// colours nor lighting tint the result.
void SelectColor(IDirect3DDevice8* device, DWORD argument)
{
    SetStageStates(
        device,
        {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, argument}, {1, D3DTSS_COLOROP, D3DTOP_DISABLE}});
}

void AddShiftedCopies(IDirect3DDevice8* device)
{
    // A glow at one edge of the screen must not wrap round to the other.
    CStateScope scope(device);
    scope.SetStageStates({{0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP}, {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP}});

    const auto width = static_cast<float>(g_glow.savedViewport.Width);
    const auto height = static_cast<float>(g_glow.savedViewport.Height);
    for (const Shift& shift : g_glow.shifts)
    {
        const FloatRect area{shift.x * width, shift.y * height, (shift.x + 1) * width, (shift.y + 1) * height};
        DrawVertices(device, D3DPT_TRIANGLESTRIP, MakeScreenQuad(area, kOpaqueWhite, kWholeTexture, kCompositeDepth));
    }
}
} // namespace

bool InitGlow(IDirect3DDevice8* device, bool smallTarget)
{
    // Drops the surfaces of an earlier call and brings back all six shifts, which CreateTarget()
    // may cut to two.
    g_glow = GlowState(device);
    const UINT size = smallTarget ? kSmallTargetSize : kLargeTargetSize;
    if (!CreateDepthSurface(size) || !CreateTarget(size))
    {
        // Discards a half-made set but keeps the device, which BeginGlowPass() needs to make the
        // glowing geometry invisible.
        g_glow = GlowState(device);
        return false;
    }

    // Gives CompositeGlow() a valid view even before the first BeginGlowPass().
    SaveView();
    return true;
}

void ReleaseGlow()
{
    g_glow = GlowState();
}

void BeginGlowPass()
{
    IDirect3DDevice8* device = g_glow.device;
    if (!device)
        return;

    if (!g_glow.texture)
    {
        // The geometry is still drawn, now straight into the frame: source times zero plus
        // destination times one leaves each pixel as it was.
        SetBlend(device, D3DBLEND_ZERO, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        return;
    }

    // Must come before SetRenderTarget(), which resets the viewport to the whole of the new
    // target.
    SaveView();
    device->GetRenderTarget(g_glow.savedTarget.Put());
    device->GetDepthStencilSurface(g_glow.savedDepth.Put());
    // CompositeGlow() leaves the glow texture bound, and a texture must not be read while it is
    // the render target.
    device->SetTexture(0, nullptr);
    device->SetRenderTarget(g_glow.target.Get(), g_glow.depth.Get());

    SelectColor(device, D3DTA_TFACTOR);
    SetRenderStates(device, kPassStates);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kOpaqueBlack, 1.0f, 0);
    g_glow.hasGlow = false;
}

void SetGlowColor(const ColorValue& color)
{
    // Where all passes overlap, their shares add up to the colour.
    const float share = 1.0f / static_cast<float>(g_glow.shifts.size());
    // With six passes a full channel becomes 42, cut from 42.5, and six copies add up to 252; with
    // two passes it becomes 127.
    const auto toByte = [share](float channel) { return static_cast<uint32_t>(channel * share * 255.0f); };
    const D3DCOLOR factor = MakeArgb(0xFF, toByte(color.r), toByte(color.g), toByte(color.b));
    // One lit part is enough for the whole frame. A colour so dim that its shares all round down
    // to 0 counts as black.
    g_glow.hasGlow |= factor != kOpaqueBlack;
    if (g_glow.device)
        g_glow.device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
}

void EndGlowPass()
{
    if (!g_glow.savedTarget)
        return;

    g_glow.device->SetRenderTarget(g_glow.savedTarget.Get(), g_glow.savedDepth.Get());
    // After the target, because changing that has reset the viewport.
    g_glow.device->SetViewport(&g_glow.savedViewport);
    // Besides closing the pass, this gives up the references to the frame's surfaces, which would
    // make a device reset fail if held.
    g_glow.savedTarget.Reset();
    g_glow.savedDepth.Reset();
}

void CompositeGlow()
{
    if (!g_glow.texture)
        return;

    IDirect3DDevice8* device = g_glow.device;
    device->SetViewport(&g_glow.savedViewport);
    device->SetTransform(D3DTS_PROJECTION, &g_glow.savedProjection);
    // The world matrix is still that of the geometry drawn last.
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());

    // These states are set even when nothing glows, so that later drawing finds the same ones in
    // every frame.
    SelectColor(device, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    SetBlend(device, D3DBLEND_ONE, D3DBLEND_ONE);
    SetRenderStates(device, kCompositeStates);
    device->SetTexture(0, g_glow.texture.Get());

    // In most frames nothing glows, and adding black would only cost six full-screen quads.
    if (g_glow.hasGlow)
        AddShiftedCopies(device);
}
