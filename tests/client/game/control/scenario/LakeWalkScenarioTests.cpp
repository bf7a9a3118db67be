// A character who walks from the shore into the village's lake, with the keys: the view follows him from above the
// water, and the sky stays in the picture; out where the bed lies deep he swims at the surface, drawn lifted there.

#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{
/// How deep under the surface the lake bed lies where the walk ends: there a view whose eye rests on the ground looks
/// from under the water, unless the water holds it up.
constexpr float kWadeDepth = 200;
/// The band at the top of the picture where the view, tilted up from the ground, sees only the sky.
constexpr uint32_t kSkyRows = 60;
/// How high over the water an eye sees the sky without doubt.
constexpr float kClearView = 150;
/// Of a swimmer's feet under the surface: his body floats this deep, and is drawn lifted by at most the lift.
constexpr float kFloatDepth = 80 + kBodyHeight;
constexpr float kSwimLift = 160;

struct Lake
{
    CVector3 middle;
    float surface;
};

/// The one water plane of the loaded sectors.
std::optional<Lake> FindLake()
{
    for (const CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector && sector->GetWater())
        {
            const CMapWaterRecord& water = *sector->GetWater();
            const CVector3 middle = sector->GetPosition() + CVector3{water.left + water.width / 2, water.height,
                                                                     water.nearEdge + water.depth / 2};
            return Lake{middle, water.height};
        }
    return std::nullopt;
}

/// The share of the pixels of the picture's top rows that differ between the two pictures.
float SkyChanged(const Image& one, const Image& other)
{
    int changed = 0;
    int counted = 0;
    for (uint32_t y = 0; y < kSkyRows; y += 3)
        for (uint32_t x = 0; x < one.width; x += 5)
        {
            changed += test::PixelsDiffer(one.At(x, y), other.At(x, y));
            ++counted;
        }
    return static_cast<float>(changed) / static_cast<float>(counted);
}

/// Sets him down on the lake's western shore, facing east across it, with the keyboard interface; the lake, or a
/// failure.
std::optional<Lake> StandOnTheWesternShore(test::CScenario& game, TAVCreature& own, CVector3& shore)
{
    const CTerrain& terrain = CTerrain::GetInstance();
    const std::optional<Lake> lake = FindLake();
    EXPECT_TRUE(lake) << "the village has no lake";
    if (!lake)
        return std::nullopt;
    shore = lake->middle;
    while (terrain.GetHeight(shore) < lake->surface && shore.x > lake->middle.x - 10000)
        shore.x -= 20;
    EXPECT_GE(terrain.GetHeight(shore), lake->surface) << "no shore west of the lake's middle";
    test::SetDownOnTheGround(game, own, shore);
    game.TapKey(VK_ESCAPE);
    EXPECT_TRUE(GetCharacterControl().keyboardInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    EXPECT_TRUE(game.StepUntil([&] { return camera.mode < CControlCamera::kPath; }));
    CVector3 east{1, 0, 0};
    GetCharacterControl().TurnPlayerToward(east);
    game.Step(60);
    if (::testing::Test::HasFailure())
        return std::nullopt;
    return lake;
}

// From the western shore he walks east into the lake, with the view tilted until its eye rests on the ground, until the
// bed lies deep under the surface. On every frame of the way the eye stays 30 units over the water where it lies over
// the water, as it does over the ground; at the end the top of the picture shows the sky as an eye high over the
// water sees it, not the water's surface seen from below.
TEST(LakeWalk, TheViewStaysAboveTheWater)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CTerrain& terrain = CTerrain::GetInstance();
    CVector3 shore;
    const std::optional<Lake> lake = StandOnTheWesternShore(game, own, shore);
    ASSERT_TRUE(lake);
    // With the keys, the mouse moved up sinks the view until its eye rests on the ground.
    for (int step = 0; step < 30; ++step)
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dy = -20;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
    game.Step(20);
    const CViewCamera& view = CViewCamera::GetInstance();
    ASSERT_LT(view.GetPosition().y - terrain.GetHeight(view.GetPosition()), 60.0f)
        << "the eye does not rest on the ground";

    float lowestClearance = 1e9f;
    const auto measure = [&] {
        const CVector3 eye = view.GetPosition();
        if (const std::optional<float> water = terrain.GetWaterHeight(eye))
            lowestClearance = std::min(lowestClearance, eye.y - *water);
    };
    bool deep = false;
    game.HoldKey('W');
    for (int frame = 0; frame < 500 && !deep; ++frame)
    {
        game.Step();
        measure();
        deep = terrain.GetHeight(own.GetPosition()) < lake->surface - kWadeDepth;
    }
    game.ReleaseKey('W');
    ASSERT_TRUE(deep) << "he did not come into deep water; he stopped " << own.GetPosition().x - shore.x
                      << " from the shore";
    game.Step(10);
    measure();

    EXPECT_GE(lowestClearance, 29.5f) << "the eye went under the water";
    const Image inTheLake = game.Capture("lake-walk-deep");
    // The same frame again with the eye lifted well clear of the water: the clouds drift, so a picture of the shore
    // taken before the walk would differ in its sky band by as much as the water does.
    CViewCamera& lifted = CViewCamera::GetInstance();
    const CMatrix eyeTransform = lifted.GetInverseViewMatrix();
    const std::optional<CVector3> lookAt = lifted.GetLookAtPoint();
    lifted.SetPosition({view.GetPosition().x, lake->surface + kClearView, view.GetPosition().z});
    const Image overTheWater = game.Capture("lake-walk-over-the-water");
    lifted.SetInverseViewMatrix(eyeTransform);
    if (lookAt)
        lifted.SetLookAtPoint(*lookAt);
    EXPECT_LT(SkyChanged(overTheWater, inTheLake), 0.2f) << "the water's surface covers the sky";
}

// Walked out with W until the bed lies deep, he floats: his body keeps its depth under the surface on every frame of
// the way, in the water all along, and once the lift has grown his figure is drawn with its feet at the surface. The
// lift used to stay in the body's place, so that he rose out of the water, fell back, rose again, and was drawn
// under the surface most of the time.
TEST(LakeWalk, OutInTheDeepWaterHeSwimsAtTheSurface)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    CY3DGeneralChrModel& model = *own.GetModel();
    const CTerrain& terrain = CTerrain::GetInstance();
    CVector3 shore;
    const std::optional<Lake> lake = StandOnTheWesternShore(game, own, shore);
    ASSERT_TRUE(lake);
    const float floating = lake->surface - kFloatDepth;

    game.HoldKey('W');
    int deepFrames = 0;
    float lowest = 1e9f;
    float highest = -1e9f;
    int outOfTheWater = 0;
    for (int frame = 0; frame < 900 && deepFrames < 150; ++frame)
    {
        game.Step();
        if (terrain.GetHeight(own.GetPosition()) > lake->surface - kWadeDepth)
            continue;
        ++deepFrames;
        const float feet = model.GetPosition().y;
        lowest = std::min(lowest, feet);
        highest = std::max(highest, feet);
        outOfTheWater += CSceneLayer::GetCharacterContactState(&model) != static_cast<int>(ContactState::Water);
    }
    ASSERT_EQ(deepFrames, 150) << "he did not come far into deep water; he stopped " << own.GetPosition().x - shore.x
                               << " from the shore";
    EXPECT_NEAR(lowest, floating, 1.0f) << "his feet sank below where a swimmer floats";
    EXPECT_NEAR(highest, floating, 1.0f) << "his feet rose above where a swimmer floats";
    EXPECT_EQ(outOfTheWater, 0) << "frames in deep water on which he was not in it";
    ASSERT_TRUE(model.GetSkin());
    EXPECT_NEAR(model.GetSkin()->GetPosition().y, floating + kSwimLift, 5.0f)
        << "his figure is not drawn at the surface";
    game.ReleaseKey('W');
}
} // namespace
