#pragma once

#include "client/engine/graphics/device/Direct3D.h"

class CTerrainSector;

/// The effect scripts, map effect objects and night lights of one terrain sector.
// TODO(H): build the effects behind these operations.
class CSectorEffects
{
public:
    explicit CSectorEffects(CTerrainSector&) {}

    /// Replaces the effects by those of the sector's records in the map storage.
    void Load() {}
    void Clear() {}

    void UpdateEffects(bool /*visible*/) {}
    void UpdateAndRenderEffects(bool /*visible*/) {}
    void RenderZoneEffects() {}

    void UpdateMapEffectObjects() {}
    void RenderMapEffectObjects(IDirect3DDevice8*) {}
};
