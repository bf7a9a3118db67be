#pragma once

#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace test
{
/// The distance from the eye to the nearest house triangle within `reach` of it, or `reach`.
inline float NearestHouseTo(const CVector3& eye, float reach)
{
    std::vector<CVector3> points;
    CTerrain::GetInstance().GetHouseTrianglesAroundSegment(eye, eye, reach, points);
    float nearest = reach;
    for (size_t i = 0; i + 3 <= points.size(); i += 3)
        nearest = std::min(nearest, TrianglePointDistance(TriangleCorners(&points[i], 3), eye));
    return nearest;
}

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

/// The sample's inn, the one walled house with rooms to go into; null while it is not in the terrain's window.
inline const CHouseObject* FindTheInn()
{
    const CHouseObject* inn = nullptr;
    ForEachWalledHouse([&](const CHouseObject& house, const CVector3&) {
        if (!house.GetRecord().insideMesh.empty())
            inn = &house;
    });
    return inn;
}

/// The walled house whose middle lies nearest to `from`, measured against the standing house's own position.
inline const CHouseObject* NearestWalledHouse(const CVector3& from)
{
    const CHouseObject* nearest = nullptr;
    ForEachWalledHouse([&](const CHouseObject& each, const CVector3& middle) {
        if (!nearest || Vec3Distance(middle, from) < Vec3Distance(nearest->GetPosition(), from))
            nearest = &each;
    });
    return nearest;
}

/// Into the world, with the entry's notice gone and the pointer resting over open ground, so that it points at
/// nobody while the test walks or turns the view.
inline void ReachTheWorldWithThePointerOnTheGround(CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.PointThroughSystem(300, 200);
    game.Step(5);
}

/// Into the world so, and the walled house nearest to where the character entered it; failures are the test's.
inline void ReachTheWorldByTheNearestHouse(CScenario& game, const CHouseObject*& house)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheWorldWithThePointerOnTheGround(game));
    house = NearestWalledHouse(GetCreatureMgr().GetControlledCreature()->GetPosition());
    ASSERT_TRUE(house);
}

/// Sets the creature down on the ground below or above `spot`, and runs the frames in which the view follows it.
inline void SetDownOnTheGround(CScenario& game, TAVCreature& creature, CVector3 spot)
{
    spot.y = CTerrain::GetInstance().GetHeight(spot);
    creature.SetPosition(spot);
    game.Step(5);
}

/// Where the line from `from` to `to` first meets a house, if it does.
inline std::optional<CVector3> FirstWall(const CVector3& from, const CVector3& to)
{
    std::vector<CVector3> points;
    CTerrain::GetInstance().GetHouseTrianglesAlongSegment(from, to, points);
    std::optional<float> nearest;
    for (size_t i = 0; i + 3 <= points.size(); i += 3)
    {
        float hit = 0;
        if (IntersectRayTriangle(from, to, TriangleCorners(&points[i], 3), hit) && hit > 0 &&
            (!nearest || hit < *nearest))
            nearest = hit;
    }
    if (!nearest)
        return std::nullopt;
    return from + (to - from).GetNormalized() * *nearest;
}
} // namespace test
