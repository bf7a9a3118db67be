// The village as the client loads it: every house, every prop and every townsman stands on the ground, neither over a
// gap nor sunk.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/objects/SectorObjects.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
/// A house's stone plinth reaches this far below its foot, and its floor this far above it.
constexpr float kPlinthDepth = 30;
constexpr float kFloorTop = 10;
/// A prop's or a townsman's foot this far over or under the ground is seen so.
constexpr float kPropLeeway = 5;
constexpr int kSamplesPerSide = 10;

TEST(VillageGround, EveryHouseAndPropStandsOnTheGround)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    const CTerrain& terrain = CTerrain::GetInstance();

    int houses = 0;
    test::ForEachWalledHouse([&](const CHouseObject& house, const CVector3&) {
        ++houses;
        const MeshBox& box = house.GetBox();
        float lowest = 1e9f;
        float highest = -1e9f;
        for (int i = 0; i <= kSamplesPerSide; ++i)
            for (int j = 0; j <= kSamplesPerSide; ++j)
            {
                const CVector3 local{std::lerp(box.minimum.x, box.maximum.x, static_cast<float>(i) / kSamplesPerSide),
                                     0,
                                     std::lerp(box.minimum.z, box.maximum.z, static_cast<float>(j) / kSamplesPerSide)};
                const float ground = terrain.GetHeight(Vec3TransformPoint(local, house.GetWorldMatrix()));
                lowest = std::min(lowest, ground);
                highest = std::max(highest, ground);
            }
        const CVector3 foot = house.GetPosition();
        EXPECT_GE(lowest, foot.y - kPlinthDepth)
            << "the ground under the house at " << foot.x << ", " << foot.z << " falls away below its plinth";
        EXPECT_LE(highest, foot.y + kFloorTop)
            << "the ground under the house at " << foot.x << ", " << foot.z << " rises above its floor";
    });
    EXPECT_EQ(houses, 6);

    int props = 0;
    for (CTerrainSector* sector : terrain.GetWindow())
        if (sector)
            for (const CSectorObject& prop : sector->GetObjects().GetList())
            {
                ++props;
                const CVector3 foot = prop.GetPosition();
                EXPECT_NEAR(terrain.GetHeight(foot), foot.y, kPropLeeway)
                    << prop.GetMeshName() << " at " << foot.x << ", " << foot.z << " does not stand on the ground";
            }
    EXPECT_GT(props, 20);
    if (HasFailure())
        game.Capture("village-ground");
}

// The registry sets a townsman's model below the height that the village's script gives him; he must still stand on
// the ground, not sunk to his ankles in it.
TEST(VillageGround, EveryTownsmanStandsOnTheGround)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    const CTerrain& terrain = CTerrain::GetInstance();
    CCreatureManager& creatures = GetCreatureMgr();

    int townsmen = 0;
    for (TAVCreature* creature = creatures.GetFirstCreature(); creature; creature = creatures.GetNextCreature())
        if (creature->GetKind() == CreatureKind::Npc && creature->GetModel())
        {
            ++townsmen;
            const CVector3 foot = creature->GetModel()->GetPosition();
            EXPECT_NEAR(terrain.GetHeight(foot), foot.y, kPropLeeway)
                << creature->GetName() << " at " << foot.x << ", " << foot.z << " does not stand on the ground";
        }
    EXPECT_GE(townsmen, 2); // The smith and the elder.
    if (HasFailure())
        game.Capture("village-townsmen");
}
} // namespace
