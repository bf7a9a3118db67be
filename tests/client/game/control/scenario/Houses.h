#pragma once

#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"

namespace test
{
/// Calls `visit(house, middle)` for each house in the terrain's window that has walls to meet (a built octree and a
/// box with height), with the middle of its box in the world.
template <typename Visit>
void ForEachWalledHouse(Visit&& visit)
{
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
    {
        if (!sector)
            continue;
        for (const CHouseObject& house : sector->GetHouses().GetList())
        {
            const MeshBox& box = house.GetBox();
            if (!house.GetMeshSet().GetOctree() || box.maximum.y <= box.minimum.y)
                continue;
            visit(house, Vec3TransformPoint((box.minimum + box.maximum) * 0.5f, house.GetWorldMatrix()));
        }
    }
}
} // namespace test
