#pragma once

#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/zone/ZoneEffectList.h"
#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/world/objects/PlacedBox.h"

#include <functional>
#include <memory>
#include <vector>

class CTerrainSector;

/// The effect scripts, map effect objects and night lights of one terrain sector.
class CSectorEffects
{
public:
    explicit CSectorEffects(CTerrainSector& sector);
    ~CSectorEffects();

    /// Replaces the effects by those of the sector's records in the map storage.
    void Load();
    void Clear();

    /// Steps the effect scripts; the second also draws them.
    void UpdateEffects(bool visible);
    void UpdateAndRenderEffects(bool visible);
    /// The small lights, which show at night in the camera's sector.
    void RenderZoneEffects();

    CEffectMgr& GetEffectMgr() { return m_effects; }
    CZoneEffectList& GetZoneEffects() { return m_zoneEffects; }

    size_t GetMapEffectObjectCount() const { return m_mapObjects.size(); }
    void UpdateMapEffectObjects();
    /// Visits the boxes that the map effect objects with faces of their own, such as a banner's flag, draw in as their
    /// last update left them. The view keeps out of them as out of props, and leaves out of the picture those in its
    /// way. The camera asks for them several times a frame, so they are visited where they lie rather than copied.
    void ForEachDrawnBox(const std::function<void(const PlacedBox&)>& visit) const;
    void RenderMapEffectObjects(IDirect3DDevice8* device);

private:
    struct PlacedEffect;

    void LoadEffectScripts();
    void LoadZoneEffects();
    void LoadMapEffectObjects();

    CTerrainSector& m_sector;
    /// Its attached list holds the sector's effect scripts.
    CEffectMgr m_effects;
    CZoneEffectList m_zoneEffects;
    /// Shared by every sector that has zone effects, for as long as one holds it.
    std::shared_ptr<CEffectScript> m_zoneScript;
    std::vector<std::unique_ptr<PlacedEffect>> m_mapObjects;
};
