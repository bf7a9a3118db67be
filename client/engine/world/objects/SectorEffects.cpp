#include "client/engine/world/objects/SectorEffects.h"

#include "client/engine/effect/map/MapEffectFile.h"
#include "client/engine/effect/map/MapGemObject.h"
#include "client/engine/effect/map/MapParticleEmitter.h"
#include "client/engine/effect/map/ShoreWave.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/water/WaterGrid.h"
#include "client/engine/world/zone/MapStorage.h"

#include <variant>

namespace
{
/// Among a description's integers.
constexpr size_t kShorePointCount = 3;
constexpr size_t kGemOwnSectorOnly = 4;

constexpr int32_t kMaxShorePoints = 16;

constexpr float kLightsOnHour = 19;
constexpr float kLightsOffHour = 5;

const CVector3& CameraPosition()
{
    return CViewCamera::GetInstance().GetPosition();
}
} // namespace

struct CSectorEffects::PlacedEffect
{
    /// False when the description gives no object.
    bool Create(CMapEffectObjectDesc description);
    void Update();
    /// The solid ones are drawn before what floats in the air.
    void RenderSolid(IDirect3DDevice8* device);
    void RenderAirborne(IDirect3DDevice8* device);

    std::variant<std::monostate, CMapParticleEmitter, CMapEffectFile, CMapGemObject, CShoreWave, CWaterGrid> object;
    std::optional<SectorCell> onlySeenFrom;
};

bool CSectorEffects::PlacedEffect::Create(CMapEffectObjectDesc description)
{
    switch (description.kind)
    {
    case MapEffectKind::ParticleEmitter:
        object.emplace<CMapParticleEmitter>(description);
        break;
    case MapEffectKind::Flock:
        object.emplace<CMapEffectFile>(description);
        break;
    case MapEffectKind::Gem:
        object.emplace<CMapGemObject>(description);
        if (description.b[kGemOwnSectorOnly] != 0)
            onlySeenFrom = SectorCellOf(description.position);
        break;
    case MapEffectKind::ShoreWave:
        description.b[kShorePointCount] = std::min(description.b[kShorePointCount], kMaxShorePoints);
        object.emplace<CShoreWave>(description);
        break;
    case MapEffectKind::WaterGrid:
        if (const auto shape = CWaterGrid::Shape::Of(description); shape.IsValid())
            object.emplace<CWaterGrid>(BaseGraphicsLayer::GetDevice(), shape).LoadTextures("water00.dds", "sp.dds");
        break;
    }
    return !std::holds_alternative<std::monostate>(object);
}

void CSectorEffects::PlacedEffect::Update()
{
    if (auto* emitter = std::get_if<CMapParticleEmitter>(&object))
        emitter->Update(CameraPosition());
    else if (auto* flock = std::get_if<CMapEffectFile>(&object))
        flock->Update();
    else if (auto* gem = std::get_if<CMapGemObject>(&object))
        gem->Update(CameraPosition());
    else if (auto* wave = std::get_if<CShoreWave>(&object))
        wave->Update();
    else if (auto* pool = std::get_if<CWaterGrid>(&object))
        pool->Disturb(CSceneLayer::GetPlayerPosition());
}

void CSectorEffects::PlacedEffect::RenderSolid(IDirect3DDevice8* device)
{
    if (onlySeenFrom && onlySeenFrom != SectorCellOf(CameraPosition()))
        return;

    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    if (auto* gem = std::get_if<CMapGemObject>(&object))
        gem->Render();
    else if (auto* wave = std::get_if<CShoreWave>(&object))
        wave->Render();
    else if (auto* pool = std::get_if<CWaterGrid>(&object))
        pool->Render(device);
}

void CSectorEffects::PlacedEffect::RenderAirborne(IDirect3DDevice8* device)
{
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    if (auto* emitter = std::get_if<CMapParticleEmitter>(&object))
        emitter->Render();
    else if (auto* flock = std::get_if<CMapEffectFile>(&object); flock && flock->IsOutAt(CSceneLayer::HourOfDay))
        flock->Render();
}

CSectorEffects::CSectorEffects(CTerrainSector& sector) : m_sector(sector) {}

CSectorEffects::~CSectorEffects() = default;

void CSectorEffects::Load()
{
    Clear();
    LoadMapEffectObjects();
    // TODO(J): LoadZoneEffects: fill a CZoneEffectList from GetSectorEffectRecord, with the shared script "TL.esf".
    // TODO(J): LoadEffectScripts: attach GetEffectScriptRecord's to an own CEffectMgr; set angles, start, then end.
}

void CSectorEffects::Clear()
{
    m_mapObjects.clear();
    // TODO(J): delete the effect scripts and the zone effect entries, and let go of the shared script.
}

void CSectorEffects::LoadMapEffectObjects()
{
    const CVector3 origin = m_sector.GetPosition();
    const CMapEffectObjectRecord* record = m_sector.GetStorage().GetEffectObjectRecord(origin.x, origin.z);
    if (!record)
        return;

    for (const CMapEffectObjectDesc& description : record->objects)
    {
        if (auto object = std::make_unique<PlacedEffect>(); object->Create(description))
            m_mapObjects.push_back(std::move(object));
    }
}

void CSectorEffects::UpdateEffects(bool /*visible*/)
{
    // TODO(J): CEffectMgr::UpdateAttachedEffect for each of the sector's scripts.
}

void CSectorEffects::UpdateAndRenderEffects(bool visible)
{
    UpdateEffects(visible);
    // TODO(J): CEffectMgr::RenderAttachedEffects.
}

void CSectorEffects::RenderZoneEffects()
{
    const bool isNight = CSceneLayer::HourOfDay >= kLightsOnHour || CSceneLayer::HourOfDay <= kLightsOffHour;
    if (!isNight || SectorCellOf(CameraPosition()) != m_sector.GetCell())
        return;
    // TODO(J): CZoneEffectList::Render.
}

void CSectorEffects::UpdateMapEffectObjects()
{
    for (const auto& object : m_mapObjects)
        object->Update();
}

void CSectorEffects::RenderMapEffectObjects(IDirect3DDevice8* device)
{
    for (const auto& object : m_mapObjects)
        object->RenderSolid(device);
    for (const auto& object : m_mapObjects)
        object->RenderAirborne(device);
}
