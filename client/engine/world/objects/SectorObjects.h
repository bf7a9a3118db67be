#pragma once

#include "client/engine/graphics/mesh/V3SMeshObject.h"

#include <deque>

class CTerrainSector;

using CSectorObject = CV3SMeshObject;

/// The props of one terrain sector. They have their meshes within the object range, and fade out toward its end.
class CSectorObjects
{
public:
    explicit CSectorObjects(CTerrainSector& sector) : m_sector(sector) {}

    /// Replaces the props by those of the sector's record in the map storage.
    void CreateObjects();
    void Clear() { m_objects.clear(); }

    const std::deque<CSectorObject>& GetList() const { return m_objects; }
    std::deque<CSectorObject>& GetList() { return m_objects; }

    void UpdateObjectResources();
    /// Within the states of the object pass.
    void RenderObjects(IDirect3DDevice8* device);

private:
    CTerrainSector& m_sector;
    std::deque<CSectorObject> m_objects;
};
