// A view from the ground in the grass sees the character over the tufts before the eye.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/// Tilts the view with the middle button held and the mouse moved up until its eye rests on the ground.
void TiltViewToTheGround(test::CScenario& game)
{
    test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    for (int step = 0; step < 40; ++step)
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dy = -20;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
    test::SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);
}

/// The share of the pixels along the character's middle, from his shins to his head, that differ between the two
/// pictures.
float ShareChanged(const Image& one, const Image& other, const CVector3& feet)
{
    int changed = 0;
    int counted = 0;
    for (float up = 20; up <= 90; up += 4)
    {
        CVector3 screen;
        if (!BaseGraphicsLayer::ProjectToScreen(feet + CVector3{0, up, 0}, screen) || screen.x < 10 || screen.y < 0 ||
            screen.x + 10 >= static_cast<float>(one.width) || screen.y >= static_cast<float>(one.height))
            continue;
        for (int across = -6; across <= 6; ++across)
        {
            const auto x = static_cast<uint32_t>(screen.x + static_cast<float>(across));
            const auto y = static_cast<uint32_t>(screen.y);
            const uint32_t a = one.At(x, y);
            const uint32_t b = other.At(x, y);
            int difference = 0;
            for (int shift = 0; shift < 24; shift += 8)
                difference += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
            changed += difference > 48;
            ++counted;
        }
    }
    return counted > 0 ? static_cast<float>(changed) / static_cast<float>(counted) : 1.0f;
}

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
    TiltViewToTheGround(game);
    game.Step(5);
    const CVector3 feet = own.GetModel()->GetPosition();
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    ASSERT_LT(eye.y - CTerrain::GetInstance().GetHeight(eye), 60.0f) << "the eye does not rest on the ground";

    // The frame as it is drawn, and again with the plants cleared away.
    const Image withPlants = game.Capture("grass-view-from-the-ground");
    CTerrain::GetInstance().GetPlants().Clear();
    const Image bare = game.Capture("grass-view-from-the-ground-bare");
    EXPECT_LT(ShareChanged(withPlants, bare, feet), 0.15f) << "the grass covers the character";
    // Beside the line to him the grass is drawn as before.
    EXPECT_GT(ShareChanged(withPlants, bare, feet + CVector3{-eye.z + feet.z, 0, eye.x - feet.x}.GetNormalized() * 300),
              0.15f)
        << "the grass beside him is gone too";
}
} // namespace
