// A character who walks among the props of the village: barrels, crates, fences and the stone trough.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/objects/SectorObjects.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
std::vector<const CSectorObject*> PropsNamed(std::string_view mesh)
{
    std::vector<const CSectorObject*> found;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (const CSectorObject& object : sector->GetObjects().GetList())
                if (object.GetMeshName() == mesh)
                    found.push_back(&object);
    return found;
}

/// Clicks the ground at that point of the world, where it shows between the windows.
bool ClickGround(test::CScenario& game, const CVector3& point)
{
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(point, screen) || screen.z < 0 || screen.z > 1 || screen.x < 10 ||
        screen.x > 620 || screen.y < 60 || screen.y > 420)
        return false;
    game.ClickThroughSystem(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return true;
}

// A walk whose way runs through the stone trough ends at its rim: the walker neither climbs onto it nor stands in its
// water.
TEST(PropWalk, AWalkThroughTheTroughEndsAtItsRim)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const std::vector<const CSectorObject*> troughs = PropsNamed("Trough.V3S");
    ASSERT_EQ(troughs.size(), 1u);
    const CSectorObject& trough = *troughs.front();
    ASSERT_TRUE(game.StepUntil([&] { return trough.IsBoxComputed(); }));
    const std::optional<CMatrix> toLocal = MatrixInverse(trough.GetWorldMatrix());
    ASSERT_TRUE(toLocal);
    const MeshBox box = trough.GetBox();

    // From beside each of its four sides, toward the far side where it shows.
    const CVector3 sides[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    int walks = 0;
    for (const CVector3& side : sides)
    {
        const CVector3 reach{box.maximum.x + 150, 0, box.maximum.z + 150};
        test::SetDownOnTheGround(game, own, Vec3TransformPoint(Vec3Scale(side, reach), trough.GetWorldMatrix()));
        bool clicked = false;
        for (const float share : {-1.0f, -0.5f})
        {
            CVector3 to = Vec3TransformPoint(Vec3Scale(side, reach) * share, trough.GetWorldMatrix());
            to.y = CTerrain::GetInstance().GetHeight(to);
            if ((clicked = ClickGround(game, to)))
                break;
        }
        if (!clicked)
            continue;
        ++walks;
        float deepest = 0;
        for (int frame = 0; frame < 150; ++frame)
        {
            game.Step();
            const CVector3 local = Vec3TransformPoint(own.GetPosition(), *toLocal);
            deepest = std::max(deepest, std::min(std::min(local.x - box.minimum.x, box.maximum.x - local.x),
                                                 std::min(local.z - box.minimum.z, box.maximum.z - local.z)));
        }
        EXPECT_LE(deepest, 0.0f) << "from the side " << side.x << ", " << side.z << " the walker came " << deepest
                                 << " units into the trough";
        if (deepest > 0)
            game.Capture("in-the-trough");
    }
    EXPECT_GE(walks, 2) << "the trough's far side was out of sight";
}

} // namespace
