#pragma once

#include "client/engine/world/house/HouseObject.h"

#include <cstdint>
#include <list>
#include <span>
#include <vector>

class CTerrainSector;

/// The house triangles of several segments from one start near that start, gathered at once. For each triangle, three
/// world points in `points` and in `segments` the bits of the segments (bit 0 for the first) whose own query takes its
/// house's triangles.
struct SegmentFanTriangles
{
    static constexpr size_t kMaxSegments = 32;

    std::vector<CVector3> points;
    std::vector<uint32_t> segments;
};

/// The houses of one terrain sector. The caller of a pass has set its device states.
class CSectorHouses
{
public:
    explicit CSectorHouses(CTerrainSector& sector) : m_sector(sector) {}

    /// Replaces the houses by those of the sector's record in the map storage.
    void CreateHouses();
    void Clear() { m_houses.clear(); }

    /// Adds the record's last house, as a hidden one.
    void AddHouse();
    /// Deletes the first house that stands less than 1 unit from there on each axis.
    void RemoveHouseAt(const CVector3& position);

    std::list<CHouseObject>& GetList() { return m_houses; }

    void UpdateHouseResources();
    void SetSiegeFlags(int ownerState);

    void RenderHouses(IDirect3DDevice8* device);
    /// For a sector that is out of view: the houses that reach out of it.
    void RenderSpanningHouses(IDirect3DDevice8* device);
    void RenderHousesReflection(IDirect3DDevice8* device);

    /// A house without rooms that holds `exceptHolderOf`, when given, does not count.
    bool IsSegmentBlocked(const CVector3& from, const CVector3& to, const CVector3* exceptHolderOf = nullptr);

    // These append three world points for each triangle that may be of interest.

    /// Those near the line through `position` along `direction` that do not face away from a light shining that way.
    void GetHouseTriangles(const CVector3& position, const CVector3& direction, std::vector<CVector3>& points);
    /// Of every house whose bounding sphere the segment reaches.
    void GetHouseTrianglesAlongSegment(const CVector3& start, const CVector3& end, std::vector<CVector3>& points);
    /// Of every house whose bounding sphere one of the segments from `start` to those of `ends` whose bits are set
    /// in `asked` reaches, the triangles of its octree nodes that touch the box around the ball of that radius about
    /// `start`.
    void GetHouseTrianglesAlongSegments(const CVector3& start, std::span<const CVector3> ends, uint32_t asked,
                                        float radius, SegmentFanTriangles& found);
    /// Of every house whose bounding sphere comes within `radius` of the segment, the triangles of its octree nodes
    /// that touch the box around the segment grown by `radius`.
    void GetHouseTrianglesAroundSegment(const CVector3& start, const CVector3& end, float radius,
                                        std::vector<CVector3>& points);
    /// Of all houses, for 10000 units from `start` toward `end`.
    void GetHouseTrianglesForPick(const CVector3& start, const CVector3& end, std::vector<CVector3>& points);

private:
    const CMapHouseRecord* FetchRecord() const;
    void AppendTriangles(const CHouseObject& house, const CVector3& start, const CVector3& end,
                         std::vector<CVector3>& points, const CVector3& facedDirection = {});
    /// Appends the triangles of `m_found` in the world, those that do not face along `facedDirection`; returns how
    /// many.
    size_t AppendFound(const CHouseObject& house, std::vector<CVector3>& points, const CVector3& facedDirection = {});

    CTerrainSector& m_sector;
    std::list<CHouseObject> m_houses;
    CCollisionOctree::Triangles m_found; ///< Working space of a query.
};
