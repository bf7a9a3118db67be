#pragma once

#include "client/engine/world/plants/PlantGrid.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/water/WaterSurface.h"
#include "common/base/SingleInstance.h"

#include <deque>
#include <optional>

/// The ground of the world: a square window of sectors that follows the viewer, the passes that draw it with all that
/// stands on it, and the queries about it. Main thread only; the instance must be destroyed before the device.
///
/// Each frame: `UpdateGrid`; `CheckViewerCell` and, when that is true, `UpdateSectorObjects`; `Update`; the passes.
class CTerrain : public CSingleInstance<CTerrain>
{
public:
    /// Where one is off, those things are drawn in every sector, in view or not.
    struct Culling
    {
        bool houses = true;
        bool objects = true;
        bool effects = true;
    };

    /// Makes a window of `gridSize` x `gridSize` empty sectors on the open device; the size is odd. The data paths
    /// must be set.
    void Init(int gridSize, const CMapStorage& storage);

    /// Empties the sectors and the plants. They are filled again when the viewer enters another sector, or after
    /// `ResetCells`.
    void Unload();
    /// Forgets where the viewer was, so that the next `UpdateGrid` and `CheckViewerCell` have their effect.
    void ResetCells();

    const Culling& GetCulling() const { return m_culling; }
    void SetCulling(const Culling& culling) { m_culling = culling; }
    /// Switches the inner castle's flag in the loaded sectors and in those that load later.
    void SetSiegeFlags(int ownerState);

    /// When the viewer has entered another sector, reloads the sectors that this leaves behind.
    void UpdateGrid();
    /// True when the viewer has entered another terrain cell; the meshes and plants have then followed.
    bool CheckViewerCell();
    void RebuildMeshes();
    void UpdateSectorObjects();
    /// Advances plants, trees and map effect objects by whole ticks, and switches the night light.
    void Update(float ticks);

    /// Ground, sector effects, houses, props, characters, water, trees and map effect objects.
    void Render(IDirect3DDevice8* device);
    /// One face of the reflection cube. It is culled with the view camera all the same.
    void RenderReflection(IDirect3DDevice8* device);
    /// Advances and draws the sectors' effect scripts. `Render` does so too.
    void RenderSectorEffects();

    /// All sectors, loaded or not, in an order that never changes.
    std::deque<CTerrainSector>& GetSectors() { return m_sectors; }
    /// The loaded sectors of the window, x index outer and z index inner; null where none is loaded.
    const std::vector<CTerrainSector*>& GetWindow() const { return m_window; }
    /// Null unless that sector is loaded.
    CTerrainSector* FindSector(SectorCell cell) const;
    /// The loaded sector that holds the point, or null. A point on a border belongs to the sector beyond it.
    CTerrainSector* FindSectorAt(float x, float z) const;
    CTerrainSector* FindSectorAt(const CVector3& position) const { return FindSectorAt(position.x, position.z); }

    CPlantGrid& GetPlants() { return m_plants; }
    CWaterSurface& GetWater() { return m_water; }

    /// Of the ground as it is drawn; 0 outside the loaded sectors.
    float GetHeight(float x, float z) const;
    float GetHeight(const CVector3& position) const { return GetHeight(position.x, position.z); }
    /// Of the water surface, where a loaded sector's water plane covers the point; edges included.
    std::optional<float> GetWaterHeight(float x, float z) const;
    std::optional<float> GetWaterHeight(const CVector3& position) const
    {
        return GetWaterHeight(position.x, position.z);
    }

    /// Null unless the point is in the viewer's sector or one next to it.
    const GrassTable* GetGrassTable(float x, float z) const;

    // These ask the sector that holds the first position (the segment's, every sector that it crosses), and append
    // three world points for each triangle.
    void GetGroundTriangle(const CVector3& position, std::vector<CVector3>& points) const;
    void GetHouseTriangles(const CVector3& position, const CVector3& direction, std::vector<CVector3>& points) const;
    void GetHouseTrianglesAlongSegment(const CVector3& start, const CVector3& end, std::vector<CVector3>& points) const;
    /// For each segment from `start` to one of `ends`, at most `SegmentFanTriangles::kMaxSegments`, what the query
    /// above gives no farther than `radius` from `start`, in one pass over the sectors, their houses and each house's
    /// octree: of the houses that the segment's query takes, the triangles of the octree nodes that touch the box
    /// around that ball.
    void GetHouseTrianglesAlongSegments(const CVector3& start, std::span<const CVector3> ends, float radius,
                                        SegmentFanTriangles& found) const;
    /// Those of the houses that come within `radius` of the segment, from every sector that the segment's box grown
    /// by `radius` reaches.
    void GetHouseTrianglesAroundSegment(const CVector3& start, const CVector3& end, float radius,
                                        std::vector<CVector3>& points) const;

    /// Whether a house of a loaded sector is in the way; one without rooms that holds `exceptHolderOf`, when given, is
    /// not.
    bool IsSegmentBlocked(const CVector3& from, const CVector3& to, const CVector3* exceptHolderOf = nullptr) const;

private:
    struct ViewerCell
    {
        int32_t x;
        int32_t z;

        bool operator==(const ViewerCell&) const = default;
    };

    struct SectorInView
    {
        CTerrainSector* sector;
        float depth;
    };

    enum class Pass
    {
        Main,
        Reflection,
    };

    std::optional<size_t> WindowIndexOf(SectorCell cell) const;
    void MoveWindow(SectorCell center);
    void AssignGrassTables(SectorCell center);

    void FindSectorsInView();
    void RenderGround(IDirect3DDevice8* device, Pass pass);
    void RenderHouses(IDirect3DDevice8* device, Pass pass);
    void RenderObjects(IDirect3DDevice8* device);
    void RenderWater(IDirect3DDevice8* device, Pass pass);
    void RenderTrees(IDirect3DDevice8* device);
    /// The trees of the sectors in view, in their order, within `range` of the camera; `view` is the device's view
    /// transform where the caller has it.
    void DrawTrees(IDirect3DDevice8* device, float range, std::optional<CMatrix> view = std::nullopt);
    void RenderMapEffectObjects(IDirect3DDevice8* device);

    CBinTriPool m_nodes;
    CGrassTablePool m_grassTables;
    std::deque<CTerrainSector> m_sectors;

    int m_gridSize = 0;
    SectorCell m_windowCorner;
    std::vector<CTerrainSector*> m_window; ///< Column by column; all null while nothing is loaded.
    std::optional<SectorCell> m_centerCell;
    std::optional<ViewerCell> m_viewerCell;

    Culling m_culling;
    std::vector<SectorInView> m_inView; ///< Of the pass being drawn.
    CPlantGrid m_plants;
    CWaterSurface m_water;
};
