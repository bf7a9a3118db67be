/*
 * Loads, steps and draws the effects that the map storage records for one terrain sector: scripts,
 * placed objects and small night lights. Load clears everything and reads the three records, each
 * found by the sector's position; a missing record leaves that kind empty. A placed object is held
 * in one variant whose type Create chooses, and Update and the two render methods branch on it.
 * Update also leaves the box that RenderSolid and ForEachDrawnBox use, so it has to run before
 * them for the box to be current.
 */
#include "client/engine/world/objects/SectorEffects.h"

#include "client/engine/effect/map/MapEffectFile.h"
#include "client/engine/effect/map/MapGemObject.h"
#include "client/engine/effect/map/MapParticleEmitter.h"
#include "client/engine/effect/map/ShoreWave.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/objects/PropObstacles.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/water/WaterGrid.h"
#include "client/engine/world/zone/MapStorage.h"

#include <variant>

namespace
{
/// Among a description's integers.
constexpr size_t kGemOwnSectorOnly = 17;

constexpr float kLightsOnHour = 19;
constexpr float kLightsOffHour = 5;

constexpr const char* kZoneEffectScript = "TL.esf";

const CVector3& CameraPosition()
{
    return CViewCamera::GetInstance().GetPosition();
}

/// Made by the first sector that needs it, and destroyed when the last one lets go of it.
std::shared_ptr<CEffectScript> SharedZoneScript()
{
    // Held weakly, so this static does not keep the script alive; once the last sector drops it,
    // the lock fails and the next call loads it anew.
    static std::weak_ptr<CEffectScript> shared;
    if (auto script = shared.lock())
        return script;
    auto script = std::make_shared<CEffectScript>();
    script->SetAttached(true);
    script->SetAngles(0, 0, 0);
    script->SetDevice(BaseGraphicsLayer::GetDevice());
    script->Load(kZoneEffectScript);
    shared = script;
    return script;
}
} // namespace

// One placed object of whichever kind its description names. The variant holds it by value, with
// std::monostate for none, and LoadMapEffectObjects keeps it only when Create succeeds.
struct CSectorEffects::PlacedEffect
{
    /// False when the description gives no object.
    bool Create(CMapEffectObjectDesc description);
    void Update();
    bool IsSeen() const { return !onlySeenFrom || onlySeenFrom == SectorCellOf(CameraPosition()); }
    /// The solid ones are drawn before what floats in the air. A pool goes with a prop that holds it, such as the water
    /// of a basin, when the prop is left out of the picture; an object with faces of its own is left out as a prop is.
    void RenderSolid(IDirect3DDevice8* device, const CSectorObjects& props);
    void RenderAirborne(IDirect3DDevice8* device);

    std::variant<std::monostate, CMapParticleEmitter, CMapEffectFile, CMapGemObject, CShoreWave, CWaterGrid> object;
    std::optional<SectorCell> onlySeenFrom;
    /// Of an object with faces of its own, as the last update left them.
    std::optional<PlacedBox> drawnBox;
};

// The description is taken by value because the shore wave case edits it, and the record in the
// storage must stay as it is. A water grid of invalid shape leaves the variant empty, and so
// returns false.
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
        description.b[CShoreWave::kPointCountWord] =
            std::min(description.b[CShoreWave::kPointCountWord], CShoreWave::kMaxPoints);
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
    {
        gem->Update(CameraPosition());
        // Read after the gem's own update, so placement and box belong to the same step. A gem
        // that gives no box clears the old one, and RenderSolid then draws it without asking
        // whether it is in the way.
        const std::optional<MeshBox> box = gem->GetDrawnBox();
        drawnBox = box ? std::optional(PlacedBox{gem->GetPlacement(), *box}) : std::nullopt;
    }
    else if (auto* wave = std::get_if<CShoreWave>(&object))
        wave->Update();
    else if (auto* pool = std::get_if<CWaterGrid>(&object))
        pool->Disturb(CSceneLayer::GetPlayerPosition());
}

void CSectorEffects::PlacedEffect::RenderSolid(IDirect3DDevice8* device, const CSectorObjects& props)
{
    if (!IsSeen())
        return;

    // Set anew for each object, so a world matrix left by the one drawn before does not move this
    // one.
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    if (auto* gem = std::get_if<CMapGemObject>(&object))
    {
        if (!drawnBox || !IsInTheWay(*drawnBox, CViewCamera::GetInstance()))
            gem->Render();
    }
    else if (auto* wave = std::get_if<CShoreWave>(&object))
        wave->Render();
    else if (auto* pool = std::get_if<CWaterGrid>(&object); pool && !props.IsInPropLeftOut(pool->GetMiddle()))
        pool->Render(device);
}

// IsSeen is not asked, as Create limits only gems to a cell and no gem is drawn here.
void CSectorEffects::PlacedEffect::RenderAirborne(IDirect3DDevice8* device)
{
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    if (auto* emitter = std::get_if<CMapParticleEmitter>(&object))
        emitter->Render();
    else if (auto* flock = std::get_if<CMapEffectFile>(&object); flock && flock->IsOutAt(CSceneLayer::HourOfDay))
        flock->Render();
}

CSectorEffects::CSectorEffects(CTerrainSector& sector) : m_sector(sector)
{
    m_effects.SetDevice(BaseGraphicsLayer::GetDevice());
}

// Defined here, where PlacedEffect is complete; the header only declares it, and the unique_ptr
// elements need the full type to be deleted.
CSectorEffects::~CSectorEffects() = default;

void CSectorEffects::Load()
{
    Clear();
    LoadMapEffectObjects();
    LoadZoneEffects();
}

void CSectorEffects::Clear()
{
    m_effects.DeleteAttachedEffects();
    m_mapObjects.clear();
    // The list was given a bare pointer to the shared script, so it is emptied before this sector
    // lets the script go, which may destroy it.
    m_zoneEffects.Clear();
    m_zoneScript.reset();
}

// The old scripts go first, so a sector without a record ends up with none. An entry with an empty
// name or a script that fails to load is skipped, and the rest still load.
void CSectorEffects::LoadEffectScripts()
{
    m_effects.DeleteAttachedEffects();
    const CVector3 origin = m_sector.GetPosition();
    const CMapEffectScriptRecord* record = m_sector.GetStorage().GetEffectScriptRecord(origin.x, origin.z);
    if (!record)
        return;

    for (const MapEffectScript& placed : record->scripts)
    {
        if (placed.script.empty())
            continue;
        auto script = std::make_unique<CEffectScript>();
        script->SetAttached(true);
        if (!script->Load(placed.script))
            continue;
        CEffectScript& added = *m_effects.GetAttachedEffect(m_effects.AddAttachedEffect(std::move(script)));
        // The record keeps yaw, pitch and roll.
        added.SetAngles(placed.angles.y, placed.angles.x, placed.angles.z);
        const CVector3& p = placed.position;
        added.SetStartPosition(p.x, p.y, p.z);
        added.SetEndPosition(p.x, p.y, p.z);
    }
}

// Also loads the effect scripts, whether or not the sector has a zone effect record; Load relies
// on this for them.
void CSectorEffects::LoadZoneEffects()
{
    const CVector3 origin = m_sector.GetPosition();
    if (const CSectorEffectRecord* record = m_sector.GetStorage().GetSectorEffectRecord(origin.x, origin.z))
    {
        m_zoneScript = SharedZoneScript();
        m_zoneEffects.Clear();
        m_zoneEffects.SetSector(m_sector.GetCell().x, m_sector.GetCell().z);
        m_zoneEffects.SetScript(m_zoneScript.get());
        for (const CZoneEffectEntry& entry : record->entries)
            m_zoneEffects.AddEntry(entry.position, entry.color, entry.range, entry.name, entry.level);
    }
    LoadEffectScripts();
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

// Steps every attached script, in view or not: the flag is not used here.
void CSectorEffects::UpdateEffects(bool /*visible*/)
{
    for (size_t index = 0; index < static_cast<size_t>(m_effects.GetAttachedEffectCount()); ++index)
        m_effects.UpdateAttachedEffect(index);
}

void CSectorEffects::UpdateAndRenderEffects(bool visible)
{
    UpdateEffects(visible);
    m_effects.RenderAttachedEffects(visible);
}

void CSectorEffects::RenderZoneEffects()
{
    // The two tests are joined by "or" since the night crosses midnight: 23 passes the first, 3
    // the second and 12 neither.
    const bool isNight = CSceneLayer::HourOfDay >= kLightsOnHour || CSceneLayer::HourOfDay <= kLightsOffHour;
    if (!isNight || SectorCellOf(CameraPosition()) != m_sector.GetCell())
        return;
    m_zoneEffects.Render();
}

void CSectorEffects::UpdateMapEffectObjects()
{
    for (const auto& object : m_mapObjects)
        object->Update();
}

void CSectorEffects::ForEachDrawnBox(const std::function<void(const PlacedBox&)>& visit) const
{
    for (const auto& object : m_mapObjects)
    {
        // The same IsSeen as in RenderSolid, so a gem that is not drawn from the camera's cell
        // does not hold the camera off.
        if (object->drawnBox && object->IsSeen())
            visit(*object->drawnBox);
    }
}

void CSectorEffects::RenderMapEffectObjects(IDirect3DDevice8* device)
{
    // Two passes over the whole list, so that a particle emitter early in the list is still drawn
    // after a pool near its end.
    for (const auto& object : m_mapObjects)
        object->RenderSolid(device, m_sector.GetObjects());
    for (const auto& object : m_mapObjects)
        object->RenderAirborne(device);
}
