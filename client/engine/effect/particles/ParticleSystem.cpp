/*
 * Drives a firework tick by tick: a rocket climbs, bursts into coloured sparks, and these spread
 * into a picture that then drifts down until few are left. Tick settles the height and emits
 * sparks first and then lets MoveSparks step them, so a burst already moves in the tick that emits
 * it. Render rebuilds its quads from the sparks that have a place in the picture and does not
 * advance the firework.
 */
#include "client/engine/effect/particles/ParticleSystem.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/texture/Surface.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

namespace
{
constexpr uint32_t kPictureSize = 32;
constexpr float kSparkHalfSize = 4;
constexpr float kRisePerTick = 20;
constexpr float kBurstHeight = 600;
constexpr int kBurstTicks = 25;
/// The firework is over when no more than these are left.
constexpr size_t kLastSparks = 50;

constexpr CVector3 kBurstColors[] = {{1, 0.22f, 0.16f}, {0.05f, 0.38f, 1}, {0.07f, 1, 0.34f}, {1, 0.83f, 0.38f}};

/// Two triangles, in texture coordinates.
constexpr CVector2 kQuadCorners[] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}};

Image LoadPicture(std::string_view name)
{
    CTexture texture;
    texture.Load(name);
    ComPtr<IDirect3DSurface8> surface;
    if (texture.GetTexture())
        texture.GetTexture()->GetSurfaceLevel(0, surface.Put());
    const std::optional<Image> picture = ReadSurface(surface.Get());
    // Whatever size the file has, the picture offers at most 32 * 32 = 1024 places. One that
    // cannot be read becomes a default Image.
    return picture ? ResizeImage(*picture, kPictureSize, kPictureSize) : Image();
}

uint32_t ColorOf(const Spark& spark)
{
    const auto toByte = [](float channel) { return TruncateToInt(channel * 255); };
    return MakeArgb(toByte(spark.alpha), toByte(spark.color.x), toByte(spark.color.y), toByte(spark.color.z));
}
} // namespace

CParticleSystem::CParticleSystem(size_t sparkCount, std::string_view pictureName, const CVector3& center)
    : m_sparks(sparkCount), m_center(center)
{
    SetTextureFolder(GetDataPaths().EffectTexturePath);
    m_sparks.PlaceFromImage(LoadPicture(pictureName));
    m_sparkTexture.Load("CParticle.dds");
    // This needs the places from PlaceFromImage, and allows six vertices for each.
    m_vertices.reserve(m_sparks.GetPlaced().size() * std::size(kQuadCorners));
}

void CParticleSystem::Tick()
{
    // The tick that leaves Waiting does not climb. From height 0, the burst height is reached
    // after 600 / 20 = 30 climbs.
    if (m_phase == FireworkPhase::Rising)
        m_height += kRisePerTick;
    else if (m_phase == FireworkPhase::Waiting)
        m_phase = FireworkPhase::Rising;

    if (m_height >= kBurstHeight)
        Burst();
    else if (m_phase == FireworkPhase::Rising)
        Rise();
    MoveSparks();
}

void CParticleSystem::Rise()
{
    m_sparks.EmitBurst({.point = m_center + kAxisY * m_height, .count = 10, .maxLife = 10, .alpha = 0.3f});
}

void CParticleSystem::Burst()
{
    // The rocket's sparks are seen at twice its height: they start at it, and ride on it as well.
    m_sparks.EmitBurst({
        .point = m_center + kAxisY * (2 * m_height),
        .fallSpeed = 5,
        .count = 850,
        .resetSlots = true,
        .maxLife = 120,
        .color = kBurstColors[RandomBelow(std::size(kBurstColors))],
    });
    // Without this reset the next tick would burst again.
    m_height = 0;
    m_phase = FireworkPhase::Bursting;
}

void CParticleSystem::MoveSparks()
{
    const bool bursting = m_phase == FireworkPhase::Bursting;
    // After the burst the height is 0, so the later phases drift.
    const SparkMotion motion = bursting ? SparkMotion::Spread : m_height > 0 ? SparkMotion::Rise : SparkMotion::Drift;
    const size_t alive = m_sparks.Step(motion, m_height);

    // Rising is left out because a rocket starts with few sparks. The count takes in sparks
    // without a place, which are not drawn.
    if (m_phase != FireworkPhase::Rising && alive <= kLastSparks)
        m_phase = FireworkPhase::Finished;
    else if (bursting && ++m_burstTicks == kBurstTicks)
        m_phase = FireworkPhase::Falling;
}

void CParticleSystem::BuildQuads()
{
    m_vertices.clear();
    for (const Spark& spark : m_sparks.GetPlaced())
    {
        if (!spark.IsAlive())
            continue;
        const uint32_t color = ColorOf(spark);
        for (const CVector2& uv : kQuadCorners)
        {
            // Coordinates from 0 to 1 become -4 to 4, a square 8 units wide. Positions are kept
            // relative to the centre because the world matrix in Render adds it.
            const CVector3 corner = CVector3{2 * uv.x - 1, 2 * uv.y - 1, 0} * kSparkHalfSize;
            m_vertices.push_back({spark.position - m_center + corner, color, uv.x, uv.y});
        }
    }
}

void CParticleSystem::Render()
{
    BuildQuads();

    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const CameraAxes camera(GetTransform(device, D3DTS_VIEW));
    CStateScope scope(device);
    // The camera's axes turn the whole picture to the viewer, not just its single sparks, so their
    // x and y run along the screen.
    scope.SetTransform(D3DTS_WORLD, MatrixFromAxes(camera.right, camera.up, camera.look, m_center));

    device->SetTexture(0, m_sparkTexture.GetTexture());
    FilterLinearly(device);
    ModulateTextureByDiffuse(device);
    // Sparks add to what is behind them, so their order does not matter.
    SetBlend(device, D3DBLEND_ONE, D3DBLEND_ONE);
    SetRenderStates(device, {{D3DRS_LIGHTING, FALSE}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_CULLMODE, D3DCULL_NONE}});
    DrawVertices(device, D3DPT_TRIANGLELIST, m_vertices);
    SetRenderStates(device,
                    {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_CULLMODE, D3DCULL_CCW}});
}
