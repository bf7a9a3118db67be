#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

#include <vector>

class CTerrainSector;

/// The houses of one terrain sector. The caller of a pass has set its device states.
// TODO(H): build the houses behind these operations.
class CSectorHouses
{
public:
    explicit CSectorHouses(CTerrainSector&) {}

    /// Replaces the houses by those of the sector's record in the map storage.
    void CreateHouses() {}
    void Clear() {}

    void UpdateHouseResources() {}
    void SetSiegeFlags(int /*ownerState*/) {}

    void RenderHouses(IDirect3DDevice8*) {}
    void RenderSpanningHouses(IDirect3DDevice8*) {}
    void RenderHousesReflection(IDirect3DDevice8*) {}

    bool IsSegmentBlocked(const CVector3& /*from*/, const CVector3& /*to*/) { return false; }
    void GetHouseTriangles(const CVector3& /*position*/, const CVector3& /*direction*/, std::vector<CVector3>&) {}
    void GetHouseTrianglesAlongSegment(const CVector3& /*start*/, const CVector3& /*end*/, std::vector<CVector3>&) {}
    void GetHouseTrianglesForPick(const CVector3& /*start*/, const CVector3& /*end*/, std::vector<CVector3>&) {}
};
