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
    /// Whether the point lies in the box of a prop that the view leaves out of the picture, since it holds the eye or
    /// stands between the eye and the character looked at.
    bool IsInPropLeftOut(const CVector3& point) const;

private:
    CTerrainSector& m_sector;
    std::deque<CSectorObject> m_objects;
};
