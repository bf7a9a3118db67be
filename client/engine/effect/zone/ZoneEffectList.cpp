#include "client/engine/effect/zone/ZoneEffectList.h"

#include "client/engine/effect/gem/GemScene.h"
#include "client/engine/effect/manager/Frustum.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"

#include <array>
#include <utility>

namespace
{
constexpr float kDrawDistance = 10000;
constexpr float kCullRadius = 900;
constexpr float kScalePerLevel = 0.05f;
/// How much of its colour an entry tints its effect with when its level is 0.
constexpr float kTintStrength = 0.8f;
/// Characters are lit by entries a little beyond their range.
constexpr float kLightMargin = 100;

constexpr uint32_t kMarkerRings = 10;
constexpr uint32_t kMarkerSegments = 20;
constexpr float kMarkerCube = 50;
constexpr D3DCOLOR kSelectedColor = 0xFFFF0000;
constexpr D3DCOLOR kMarkerColor = 0xFF00FF00;

/// One for every list.
CFrustum& SharedFrustum()
{
    static CFrustum frustum;
    return frustum;
}

D3DCOLOR TintOf(const CZoneEffectEntry& entry)
{
    const float strength = (1 - entry.level / entry.range) * kTintStrength;
    const auto channel = [&](float value) {
        return static_cast<uint32_t>(TruncateToInt(value / 255 * strength * 255));
    };
    return MakeArgb(0xFF, channel(entry.color.x), channel(entry.color.y), channel(entry.color.z));
}

void DrawMarkerCube(IDirect3DDevice8* device)
{
    constexpr float h = kMarkerCube;
    static constexpr std::array<CVector3, 8> kCorners = {
        {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}};
    static constexpr std::array<uint16_t, 36> kTriangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                                            3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, kCorners.size(), kTriangles.size() / 3, kTriangles.data(),
                                   D3DFMT_INDEX16, kCorners.data(), sizeof(CVector3));
}
} // namespace

CZoneEffectList::CZoneEffectList() = default;

CZoneEffectList::~CZoneEffectList()
{
    Release();
}

void CZoneEffectList::AddEntry(const CVector3& position, const CVector3& color, float range, std::string_view name,
                               float level)
{
    auto entry = std::make_unique<CZoneEffectEntry>();
    entry->position = position;
    entry->color = color;
    entry->range = range;
    entry->name = name;
    entry->level = level;
    m_entries.push_back(std::move(entry));
}

void CZoneEffectList::Clear()
{
    while (!m_entries.empty())
        m_entries.pop_back();
    m_entries.shrink_to_fit();
    m_selected = nullptr;
    m_script = nullptr;
}

void CZoneEffectList::Release()
{
    m_selected = nullptr;
    std::vector<std::unique_ptr<CZoneEffectEntry>>().swap(m_entries);
    std::vector<ZoneLight>().swap(m_nearLights);
    m_marker.Release();
    m_markerMade = false;
}

void CZoneEffectList::SetSector(int32_t sectorX, int32_t sectorZ)
{
    m_sectorX = sectorX;
    m_sectorZ = sectorZ;
}

void CZoneEffectList::Render()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!m_script || m_entries.empty() || !device)
        return;

    CFrustum& frustum = SharedFrustum();
    frustum.Build(device);
    m_script->Step(true);

    const CVector3& camera = CViewCamera::GetInstance().GetPosition();
    for (const auto& entry : m_entries)
    {
        // An entry without a range has no tint.
        if (entry->level <= 0 || entry->range == 0)
            continue;
        // The effect sinks by the part of its range that the level does not fill.
        const CVector3 place = entry->position - CVector3{0, entry->range - entry->level, 0};
        if (Vec3Distance(place, camera) >= kDrawDistance || !frustum.IsSphereInside(place, kCullRadius))
            continue;

        m_script->SetStartPosition(place.x, place.y, place.z);
        m_script->SetEndPosition(place.x, place.y, place.z);
        m_script->SetFirstPartScale(entry->level * kScalePerLevel);
        GetGemScene().tint = TintOf(*entry);
        m_script->Render();
        GetGemScene().tint.reset();
    }
}

void CZoneEffectList::RenderMarkers()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!ShowMarkers || !device)
        return;
    if (!std::exchange(m_markerMade, true))
        m_marker.Create(device, kMarkerRings, kMarkerSegments);

    const CMatrix world = GetTransform(device, D3DTS_WORLD);
    SetRenderStates(device, {{D3DRS_LIGHTING, FALSE},
                             {D3DRS_ALPHABLENDENABLE, FALSE},
                             {D3DRS_ZENABLE, TRUE},
                             {D3DRS_FILLMODE, D3DFILL_SOLID},
                             {D3DRS_CULLMODE, D3DCULL_CCW}});
    for (const auto& entry : m_entries)
    {
        m_marker.SetRadius(entry->range);
        m_marker.SetColor(entry->color.x / 255, entry->color.y / 255, entry->color.z / 255);
        m_marker.SetPosition(entry->position);
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        m_marker.Render();
        device->SetRenderState(D3DRS_FOGENABLE, TRUE);

        SetTransform(device, D3DTS_WORLD, MatrixTranslation(entry->position));
        SetTextureFactorStages(device, entry.get() == m_selected ? kSelectedColor : kMarkerColor);
        device->SetVertexShader(D3DFVF_XYZ);
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        DrawMarkerCube(device);
        device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    }
    SetTransform(device, D3DTS_WORLD, world);
    SetRenderStates(device, {{D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ZENABLE, TRUE}});
}

void CZoneEffectList::PickNear(const CVector3& point)
{
    m_nearLights.clear();
    for (const auto& entry : m_entries)
    {
        if (Vec3Distance(point, entry->position) <= entry->range + kLightMargin)
            m_nearLights.push_back({entry->position, entry->color, entry->range});
    }
}
