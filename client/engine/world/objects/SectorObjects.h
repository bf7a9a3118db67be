#pragma once

#include "client/engine/graphics/device/Direct3D.h"

class CTerrainSector;

/// The props of one terrain sector.
// TODO(H): build the props behind these operations.
class CSectorObjects
{
public:
    explicit CSectorObjects(CTerrainSector&) {}

    /// Replaces the props by those of the sector's record in the map storage.
    void CreateObjects() {}
    void Clear() {}

    void UpdateObjectResources() {}
    void RenderObjects(IDirect3DDevice8*) {}
};
