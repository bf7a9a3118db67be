#pragma once

#include "client/engine/graphics/scene/SceneObject.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/house/SectorHouses.h"
#include "client/engine/world/objects/SectorEffects.h"
#include "client/engine/world/objects/SectorObjects.h"
#include "client/engine/world/terrain/GrassTablePool.h"
#include "client/engine/world/terrain/GroundRenderer.h"
#include "client/engine/world/terrain/TreeField.h"

class CMapStorage;

/// One square of the ground with everything that the zone places on it. The terrain keeps a window of these around the
/// viewer and loads each anew when it falls out of that window. One that is not loaded is empty.
///
/// Its position is the square's corner at height 0; its box spans the ground, and houses raise the top.
class CTerrainSector : public CSceneObject
{
public:
    /// The height of a sector that the zone has no heights for.
    static constexpr float kDefaultHeight = 500;

    CTerrainSector(IDirect3DDevice8* device, const CMapStorage& storage);

    /// Replaces the content by that square's. The ground has no triangles until the next `BuildBuffers`.
    void LoadAt(SectorCell cell);
    void Unload();

    bool IsLoaded() const { return m_isLoaded; }
    SectorCell GetCell() const { return m_cell; }
    const CMapStorage& GetStorage() const { return m_storage; }

    /// Whether the position is on the square grown by `margin` on every side, edges included.
    bool IsNear(const CVector3& position, float margin) const;
    bool IsInView() const { return m_isLoaded && IsBoxVisible(); }

    /// Whenever the viewer has entered another terrain cell: loads and releases meshes by distance, and marks trees.
    void Update();

    CSectorHouses& GetHouses() { return m_houses; }
    CSectorObjects& GetObjects() { return m_objects; }
    CSectorEffects& GetEffects() { return m_effects; }
    CTreeField& GetTrees() { return m_trees; }
    const CTreeField& GetTrees() const { return m_trees; }

    /// Null when the sector has no water.
    const CMapWaterRecord* GetWater() const { return m_water ? &*m_water : nullptr; }

    CTerrainPatch& GetPatch() { return m_patch; }
    /// Makes the patch's triangles the ones that are drawn and queried.
    void BuildBuffers();

    /// The triangles as they are drawn, relative to the sector's position.
    const CGroundMesh& GetMesh() const { return m_mesh; }

    // These take world positions, and append three world points for each triangle.
    float GetHeight(float x, float z) const;
    void GetGroundTriangle(const CVector3& position, std::vector<CVector3>& points) const;
    void GetGroundTrianglesInRange(const CVector3& position, float radius, std::vector<CVector3>& points) const;

    /// Takes a table from the pool unless it has one.
    void LoadGrassTable(CGrassTablePool& pool);
    void ReleaseGrassTable() { m_grassTable.reset(); }
    const GrassTable* GetGrassTable() const { return m_grassTable.get(); }
    /// Loaded with the sector when the render options ask for it and the zone has one; no pass draws it.
    const CTexture& GetGrassTexture() const { return m_grassTexture; }

    // The caller sets the states of the ground pass.
    void RenderGround(IDirect3DDevice8* device) const;
    void RenderGroundLayers(IDirect3DDevice8* device) const;

private:
    void LoadHeights();
    void LoadTrees();

    const CMapStorage& m_storage;
    SectorCell m_cell;
    bool m_isLoaded = false;

    CTerrainPatch m_patch;
    CGroundMesh m_mesh;
    CGroundRenderer m_ground;
    std::optional<CMapWaterRecord> m_water;

    CTreeField m_trees;
    CGrassTablePool::Lease m_grassTable;
    CTexture m_grassTexture;

    CSectorHouses m_houses{*this};
    CSectorObjects m_objects{*this};
    CSectorEffects m_effects{*this};
};
