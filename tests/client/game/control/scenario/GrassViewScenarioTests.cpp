// A view from the ground in the grass sees the character over the tufts before the eye.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/// The middle of the plant cell with the most plants near the point.
std::optional<CVector3> ThickestGrass(const CVector3& point)
{
    const CPlantCell* thickest = nullptr;
    for (const CPlantCell& cell : CTerrain::GetInstance().GetPlants().GetCells())
    {
        if (std::hypot(cell.GetOrigin().x - point.x, cell.GetOrigin().z - point.z) > 3000)
            continue;
        if (!thickest || cell.GetPlantCount() > thickest->GetPlantCount())
            thickest = &cell;
    }
    if (!thickest || thickest->GetPlantCount() < 10)
        return std::nullopt;
    return thickest->GetOrigin() + CVector3{kCellSize / 2, 0, kCellSize / 2};
}

// In the grass, with the view tilted down until its eye rests on the ground, the tufts before the eye do not cover the
// character: his upper body looks the same with the plants drawn as without them.
TEST(GrassView, FromTheGroundTheCharacterStaysInSight)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    std::optional<CVector3> grass;
    ASSERT_TRUE(game.StepUntil([&] { return (grass = ThickestGrass(own.GetPosition())).has_value(); }));
    test::SetDownOnTheGround(game, own, *grass);
    // The plants that the move brought into the window fade in.
    game.Step(60);
    test::TiltViewToTheGround(game);
    game.Step(5);
    const CVector3 feet = own.GetModel()->GetPosition();
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    ASSERT_LT(eye.y - CTerrain::GetInstance().GetHeight(eye), 60.0f) << "the eye does not rest on the ground";

    // The frame as it is drawn, and again with the plants cleared away.
    const Image withPlants = game.Capture("grass-view-from-the-ground");
    CTerrain::GetInstance().GetPlants().Clear();
    const Image bare = game.Capture("grass-view-from-the-ground-bare");
    EXPECT_LT(test::ShareChanged(withPlants, bare, feet), 0.15f) << "the grass covers the character";
    // Beside the line to him, on both sides, the grass is drawn as before. The tufts are scattered afresh each time a
    // cell is planted, and one strip may fall between them, so the share is taken over four.
    const CVector3 across = CVector3{feet.z - eye.z, 0, eye.x - feet.x}.GetNormalized();
    float beside = 0;
    for (const float offset : {-300.0f, -200.0f, 200.0f, 300.0f})
        beside += test::ShareChanged(withPlants, bare, feet + across * offset) / 4;
    EXPECT_GT(beside, 0.15f) << "the grass beside him is gone too";
}
} // namespace
