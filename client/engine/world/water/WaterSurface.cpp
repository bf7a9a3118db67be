/*
 * Draws the water plane of one sector in one of two ways, both driven by the same frame counter.
 * Advance moves the counter, and Render passes the current frame either to the ripples, together
 * with the reflection cube, or to RenderFlat, which uses it to choose a texture. The ripples need
 * both the object that Create made and the reflection option, which is read again at the draw, so
 * switching the option off takes effect at once.
 */
#include "client/engine/world/water/WaterSurface.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/water/BumpWater.h"
#include "common/platform/RenderOption.h"

namespace
{
constexpr float kTextureRepeats = 5;

// The height goes into the world matrix, so the vertices carry y 0 and positions relative to the
// sector. Light 0 is still off on return.
void PlaceWater(IDirect3DDevice8* device, const CMapWaterRecord& water, const CVector3& origin)
{
    SetTransform(device, D3DTS_WORLD, MatrixTranslation({origin.x, water.height, origin.z}));
    device->LightEnable(0, FALSE);
}
} // namespace

CWaterSurface::CWaterSurface() = default;
CWaterSurface::~CWaterSurface() = default;

void CWaterSurface::Create(IDirect3DDevice8* device)
{
    // The null test keeps loaded ripples. It also lets a later call try again when the option was
    // off or the creation gave nothing.
    if (GetRenderOption().waterReflections && !m_bumpWater)
        m_bumpWater = CBumpWater::Create(device);
}

void CWaterSurface::Advance(float frames)
{
    // Zero, negative, infinite and NaN steps are dropped, as a NaN would stay in the counter for
    // good. The remainder keeps the time below 63: 62.5 plus 1 gives 0.5, so GetFrame stays within
    // 0 to 62.
    if (frames > 0 && std::isfinite(frames))
        m_time = std::fmod(m_time + frames, static_cast<float>(kFrameCount));
}

void CWaterSurface::Render(IDirect3DDevice8* device, const CMapWaterRecord& water, const CVector3& origin) const
{
    if (!m_bumpWater || !GetRenderOption().waterReflections)
        return RenderFlat(device, water, origin);

    PlaceWater(device, water, origin);
    m_bumpWater->Render(device, GetFrame(), water.color, CSceneLayer::ReflectionCube.Get());
}

void CWaterSurface::RenderFlat(IDirect3DDevice8* device, const CMapWaterRecord& water, const CVector3& origin) const
{
    const auto corner = [&](float alongX, float alongZ) {
        return LitVertex{{water.left + alongX * water.width, 0, water.nearEdge + alongZ * water.depth},
                         water.color,
                         0,
                         alongX * kTextureRepeats,
                         alongZ * kTextureRepeats};
    };

    PlaceWater(device, water, origin);
    device->SetTexture(0, CSceneLayer::GetWaterTexture(GetFrame()));
    device->SetTexture(1, nullptr);
    // In this corner order the strip forms two triangles that share the diagonal from (1, 0) to
    // (0, 1).
    DrawVertices(device, D3DPT_TRIANGLESTRIP, std::array{corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)});
}
