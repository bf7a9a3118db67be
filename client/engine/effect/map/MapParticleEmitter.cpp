/*
 * Moves a fixed set of fog puffs by one step per Update call, whatever time has passed, and draws
 * them blended. Update runs Push over the whole set before Drift, because a single puff within the
 * radius halves the opacity limit for all. Render rebuilds both vertex lists from the puffs and
 * the current view. The emitters share g_lastViewer, by which Push tells whether the viewer has
 * moved.
 */
#include "client/engine/effect/map/MapParticleEmitter.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

namespace
{
/// Where the description's words are. Colours have one word for each corner, vectors three.
enum FloatWord
{
    kFadeInRate = 0,
    kStartAlpha = 3,
    kRed = 4,
    kGreen = 8,
    kBlue = 12,
    kSpreadSpeed = 16,
    kMaxAlpha = 17,
    kWind = 20,
    kSpread = 23,
    kPushRadius = 26,
    kSize = 27,
};

enum IntWord
{
    kCount = 0,
    kWireframe = 1,
};

constexpr int kMaxPuffs = 10000;
constexpr float kNearMargin = 7500;
constexpr float kPushAcceleration = 0.01f;
constexpr float kFadeStep = 0.01f;
constexpr float kFadeOutRate = 3;
constexpr float kSmallPuffSize = 1000;

/// Shared by all emitters.
CVector3 g_lastViewer;

// Expects 0 to 1: 0.5 gives 127 and 1 gives 255. Larger values lose their high bits in the cast
// instead of stopping at 255.
uint32_t ToChannel(float value)
{
    return static_cast<uint8_t>(TruncateToInt(value * 255));
}
} // namespace

CMapParticleEmitter::CMapParticleEmitter(const CMapEffectObjectDesc& description)
    : m_wind{description.a[kWind], description.a[kWind + 1], description.a[kWind + 2]}, m_size(description.a[kSize]),
      m_pushRadius(description.a[kPushRadius]), m_baseMaxAlpha(description.a[kMaxAlpha]),
      m_fadeInRate(description.a[kFadeInRate]), m_wireframe(description.b[kWireframe] > 0),
      m_puffs(std::clamp(description.b[kCount], 0, kMaxPuffs))
{
    const auto& words = description.a;
    for (size_t corner = 0; corner < m_cornerColors.size(); ++corner)
        m_cornerColors[corner] = MakeArgb(0, ToChannel(words[kRed + corner]), ToChannel(words[kGreen + corner]),
                                          ToChannel(words[kBlue + corner]));

    for (CMapParticle& puff : m_puffs)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // Runs from -500 to 499. With a spread of 9.9 and a speed of 1 a puff starts up to 5
            // units off on that axis; the added 0.1 leaves a little scatter where the spread is
            // zero.
            const auto scatter = static_cast<float>(RandomBelow(1000) - 500);
            puff.position[axis] =
                description.position[axis] + scatter * (words[kSpread + axis] + 0.1f) * words[kSpreadSpeed] * 0.001f;
        }
        puff.spawnPosition = puff.position;
        // The puff is Steady but not yet alive, so its first Drift holds it at its spawn position
        // and starts the fade-in from this alpha.
        puff.alpha = words[kStartAlpha];
    }
    m_quads.reserve(6 * m_puffs.size());
    m_points.reserve(m_puffs.size());

    SetTextureFolder(GetDataPaths().RootPath + "Texture\\NatureObject");
    m_texture.Load("vfog.dds");
}

void CMapParticleEmitter::Update(const CVector3& viewer)
{
    bool viewerInside = false;
    for (CMapParticle& puff : m_puffs)
        viewerInside |= Push(puff, viewer);
    // The lower limit holds back fade-ins; a puff that is already steady keeps its alpha.
    for (CMapParticle& puff : m_puffs)
        Drift(puff, viewerInside ? m_baseMaxAlpha / 2 : m_baseMaxAlpha);
}

bool CMapParticleEmitter::Push(CMapParticle& puff, const CVector3& viewer) const
{
    // Height is ignored, and the distance is taken from the spawn position, so a puff that is
    // being pushed away still counts as where it started.
    const CVector3 away{puff.spawnPosition.x - viewer.x, 0, puff.spawnPosition.z - viewer.z};
    const float distance = away.Length();
    puff.isNear = distance < m_pushRadius + kNearMargin;
    if (!(distance < m_pushRadius))
        return false;

    if (viewer != g_lastViewer && puff.alpha <= 0)
    {
        // The viewer counts as moving until a fully faded puff within the radius records the
        // position here; puffs later in the pass then see no movement.
        g_lastViewer = viewer;
    }
    else if (viewer != g_lastViewer && distance > 0)
    {
        puff.velocity += away / distance * kPushAcceleration;
        puff.phase = Phase::FadingOut;
    }
    return true;
}

void CMapParticleEmitter::Drift(CMapParticle& puff, float maxAlpha) const
{
    // Clearing alive sends the puff back to its spawn position further down, in this same call.
    if (puff.alpha <= 0)
        puff = {puff.position, puff.spawnPosition, puff.velocity, 0, Phase::FadingIn, false, puff.isNear};
    if (puff.phase == Phase::FadingOut)
        puff.alpha = std::max(puff.alpha - kFadeOutRate * kFadeStep, 0.0f);
    // The way back is recorded before the move and just while steady, so a pushed puff returns to
    // within one step of where the push found it.
    if (puff.phase == Phase::Steady)
        puff.spawnPosition = puff.position;

    puff.position += puff.velocity + m_wind;
    // Until its fade-in completes, a puff's move is undone on each call: it stays put and keeps no
    // speed from a push.
    if (!puff.alive)
    {
        puff.position = puff.spawnPosition;
        puff.velocity = {};
        puff.phase = Phase::FadingIn;
    }

    if (puff.phase == Phase::FadingIn && (puff.alpha += m_fadeInRate * kFadeStep) > maxAlpha)
    {
        puff.alpha = maxAlpha;
        puff.alive = true;
        puff.phase = Phase::Steady;
    }
}

void CMapParticleEmitter::BuildGeometry(const CMatrix& view)
{
    struct Corner
    {
        int index;
        float u;
        float v;
    };
    constexpr Corner kQuad[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {0, 0, 0}, {2, 1, 1}, {3, 0, 1}};

    const CameraAxes camera(view);
    m_quads.clear();
    m_points.clear();
    for (const CMapParticle& puff : m_puffs)
    {
        const auto color = [&](int corner) { return WithAlpha(m_cornerColors[corner], ToChannel(puff.alpha)); };
        if (!puff.isNear)
        {
            m_points.push_back({puff.position, color(0)});
            continue;
        }
        // A u and v of 0 map to (-1, 1), the upper left, so the quad faces the camera and measures
        // twice m_size across.
        for (const auto& [index, u, v] : kQuad)
            m_quads.push_back({puff.position + camera.Lay(2 * u - 1, 1 - 2 * v) * m_size, color(index), u, v});
    }
}

void CMapParticleEmitter::Render()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    BuildGeometry(GetTransform(device, D3DTS_VIEW));

    device->SetTexture(0, m_wireframe ? nullptr : m_texture.GetTexture());
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    ModulateTextureByDiffuse(device);
    // Points shrink with distance through the scale factors, but not below 1. The base size is 10
    // up to an m_size of 1000, and 25 for 2500.
    SetRenderStates(device, {{D3DRS_FILLMODE, m_wireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID},
                             {D3DRS_LIGHTING, FALSE},
                             {D3DRS_ZWRITEENABLE, FALSE},
                             {D3DRS_CULLMODE, D3DCULL_CCW},
                             {D3DRS_POINTSPRITEENABLE, TRUE},
                             {D3DRS_POINTSCALEENABLE, TRUE},
                             {D3DRS_POINTSIZE, FloatState(10 * std::max(m_size / kSmallPuffSize, 1.0f))},
                             {D3DRS_POINTSIZE_MIN, FloatState(1)},
                             {D3DRS_POINTSCALE_A, FloatState(2)},
                             {D3DRS_POINTSCALE_B, FloatState(1)},
                             {D3DRS_POINTSCALE_C, FloatState(0)}});
    // Far points go first so that the near quads blend over them; neither writes depth.
    DrawVertices(device, D3DPT_POINTLIST, m_points);

    SetRenderStates(device, {{D3DRS_POINTSIZE_MIN, FloatState(0)},
                             {D3DRS_POINTSIZE, FloatState(1)},
                             {D3DRS_POINTSPRITEENABLE, FALSE},
                             {D3DRS_POINTSCALEENABLE, FALSE}});
    DrawVertices(device, D3DPT_TRIANGLELIST, m_quads);

    SetRenderStates(device, {{D3DRS_FILLMODE, D3DFILL_SOLID},
                             {D3DRS_ZWRITEENABLE, TRUE},
                             {D3DRS_ALPHABLENDENABLE, FALSE},
                             {D3DRS_LIGHTING, TRUE}});
}
