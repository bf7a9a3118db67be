// The view by a prop: tilted onto the ground and turned all the way round beside the stone trough, the eye keeps out of
// the trough and the character stays in the picture; a trough left out of the picture takes its water with it. The
// flag of the market's banner, a placed effect, counts as a prop.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/objects/PlacedBox.h"
#include "client/engine/world/objects/PropObstacles.h"
#include "client/engine/world/objects/SectorEffects.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const CSectorObject* FindProp(std::string_view mesh)
{
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (const CSectorObject& object : sector->GetObjects().GetList())
                if (object.GetMeshName() == mesh && object.IsBoxComputed())
                    return &object;
    return nullptr;
}

bool IsInside(const CSectorObject& prop, const CVector3& point)
{
    const std::optional<CMatrix> toLocal = MatrixInverse(prop.GetWorldMatrix());
    return toLocal && PointInBox(Vec3TransformPoint(point, *toLocal), prop.GetBox().minimum, prop.GetBox().maximum);
}

/// The name of the first prop of the loaded sectors that holds the point, or "".
std::string PropHolding(const CVector3& point)
{
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (const CSectorObject& object : sector->GetObjects().GetList())
                if (object.IsBoxComputed() && IsInside(object, point))
                    return object.GetMeshName();
    return "";
}

// With the view tilted down until its eye rests on the ground, the character stands where the eye would come to the
// trough's middle once the view is turned toward it, and then a step from its rim. All the way round, the eye keeps out
// of the trough, and he stays in the picture, drawn, and farther from the eye than the picture begins.
TEST(PropView, FromTheGroundTurnedRoundByTheTroughTheEyeKeepsOutAndTheCharacterInSight)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    ASSERT_TRUE(game.StepUntil([] { return FindProp("Trough.V3S") != nullptr; }));
    const CSectorObject& trough = *FindProp("Trough.V3S");
    const CVector3 middle =
        Vec3TransformPoint((trough.GetBox().minimum + trough.GetBox().maximum) * 0.5f, trough.GetWorldMatrix());

    CVector3 away = own.GetPosition() - middle;
    away.y = 0;
    away.Normalize();
    test::TiltViewToTheGround(game);
    const CVector3 look = CViewCamera::GetInstance().GetPosition() - own.GetModel()->GetPosition();
    const float reach = std::hypot(look.x, look.z);
    ASSERT_GT(reach, 300.0f) << "the view did not come down to the ground";

    const float width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());
    const float height = static_cast<float>(BaseGraphicsLayer::GetScreenHeight());
    const float towardTheTrough = std::atan2(-away.z, -away.x);
    // Where the eye would come to its middle, and a step from its rim.
    for (const float standOff : {reach, 160.0f})
    {
        test::SetDownOnTheGround(game, own, middle + away * standOff);
        for (int turn = -8; turn < 8; ++turn)
        {
            const float yaw = towardTheTrough + static_cast<float>(turn) * std::numbers::pi_v<float> / 16;
            ASSERT_TRUE(test::TurnViewTo(game, yaw));
            game.Step(2);
            const std::string view = std::to_string(static_cast<int>(standOff)) + "-" + std::to_string(turn + 8);
            SCOPED_TRACE("standing " + std::to_string(standOff) + " from the trough's middle, turned " +
                         std::to_string(turn) + " sixteenths of a half turn away from it");
            const CVector3 eye = CViewCamera::GetInstance().GetPosition();
            const CVector3 feet = own.GetModel()->GetPosition();
            const CVector3 toEye = eye - feet;
            SCOPED_TRACE("the eye " + std::to_string(toEye.x) + ", " + std::to_string(toEye.y) + ", " +
                         std::to_string(toEye.z) + " from his feet");
            EXPECT_EQ(PropHolding(eye), "") << "the eye is inside a prop";
            EXPECT_LT(eye.y - CTerrain::GetInstance().GetHeight(eye), 200.0f) << "the view no longer looks up from low";
            for (const float up : {10.0f, 48.0f, 90.0f})
            {
                CVector3 screen;
                EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(feet + CVector3{0, up, 0}, screen) && screen.z > 0 &&
                            screen.z < 1 && screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < height)
                    << up << " units above his feet, the character is out of the picture or nearer than it begins";
            }
            EXPECT_GT(test::ShareOfTheCharacterDrawn(game, own, "trough-view-" + view), 0.3f)
                << "the character is not drawn";
        }
    }
}
} // namespace

namespace
{
// From the ground beyond the trough, which then stands between the eye and the character and is left out of the
// picture, its water goes with it: the picture where the water would be is the one drawn without the sector's effects.
TEST(PropView, TheWaterOfATroughLeftOutGoesWithIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    ASSERT_TRUE(game.StepUntil([] { return FindProp("Trough.V3S") != nullptr; }));
    const CSectorObject& trough = *FindProp("Trough.V3S");
    const MeshBox& box = trough.GetBox();
    const CVector3 middle = Vec3TransformPoint((box.minimum + box.maximum) * 0.5f, trough.GetWorldMatrix());

    // A step from its long side, with the view on the ground beyond it.
    const CVector3 away = Vec3TransformNormal({0, 0, 1}, trough.GetWorldMatrix()).GetNormalized();
    test::SetDownOnTheGround(game, own, middle + away * (box.maximum.z + 60));
    test::TiltViewToTheGround(game);
    ASSERT_TRUE(test::TurnViewTo(game, std::atan2(-away.z, -away.x)));
    game.Step(5);
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    const std::optional<CMatrix> toLocal = MatrixInverse(trough.GetWorldMatrix());
    ASSERT_TRUE(toLocal);
    // His legs, 100 below the point looked at, are hidden from the eye by the trough.
    const CVector3 legs = GetCharacterControl().GetCamera().lookAtPoint - CVector3{0, 100, 0};
    ASSERT_TRUE(SegmentMeetsBox(Vec3TransformPoint(eye, *toLocal), Vec3TransformPoint(legs, *toLocal), box.minimum,
                                box.maximum))
        << "the trough does not stand between the eye and the character";

    // The water's surface lies about 80 above the trough's foot.
    CVector3 water;
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(Vec3TransformPoint({0, 80, 0}, trough.GetWorldMatrix()), water) &&
                water.z > 0 && water.z < 1);
    const Image seen = game.Capture("trough-left-out");
    CTerrainSector* sector = CTerrain::GetInstance().FindSectorAt(middle);
    ASSERT_TRUE(sector);
    sector->GetEffects().Clear();
    const Image bare = game.Capture("trough-left-out-without-effects");
    EXPECT_LT(test::ShareChangedAround(seen, bare, water, 12, 2).value_or(1), 0.1f)
        << "the water of the trough is drawn without it";
}
} // namespace

namespace
{
/// The box that the banner's flag, the one placed effect of the market with faces of its own, is drawn in.
std::optional<PlacedBox> FindFlag()
{
    std::optional<PlacedBox> flag;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector && !flag)
            sector->GetEffects().ForEachDrawnBox([&](const PlacedBox& drawn) { flag = flag.value_or(drawn); });
    return flag;
}

/// The share of the picture, sampled every fourth pixel each way, that differs between the two pictures.
float ShareOfThePictureChanged(const Image& one, const Image& other)
{
    int changed = 0;
    int counted = 0;
    for (uint32_t y = 0; y < one.height; y += 4)
        for (uint32_t x = 0; x < one.width; x += 4)
        {
            changed += test::PixelsDiffer(one.At(x, y), other.At(x, y));
            ++counted;
        }
    return counted > 0 ? static_cast<float>(changed) / static_cast<float>(counted) : 0.0f;
}

/// The frame as it is drawn, against the same frame without the sector's effects, which are loaded again after it.
float ShareOfThePictureFromEffects(test::CScenario& game, CTerrainSector& sector, const std::string& name)
{
    const Image seen = game.Capture(name);
    sector.GetEffects().Clear();
    const Image bare = game.Capture(name + "-without-effects");
    sector.GetEffects().Load();
    return ShareOfThePictureChanged(seen, bare);
}

// In the usual view and tilted down to the ground, the character stands across the face of the market banner's flag
// from where the eye would stand 80 and 200 beyond it once the view is turned toward it; the view is turned all the way
// round. The flag, a placed effect, is kept out of or left out of the picture as a prop is: it never hides the
// character and never fills the picture.
TEST(PropView, RoundTheMarketBannerTheFlagNeitherHidesTheCharacterNorFillsThePicture)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    ASSERT_TRUE(game.StepUntil([] { return FindFlag().has_value(); }));
    const PlacedBox flag = *FindFlag();
    const CVector3 middle = Vec3TransformPoint((flag.box.minimum + flag.box.maximum) * 0.5f, flag.placement);
    CTerrainSector* sector = CTerrain::GetInstance().FindSectorAt(middle);
    ASSERT_TRUE(sector);
    // Across the flag's face, where it hides the most.
    CVector3 away = Vec3TransformNormal({0, 0, -1}, flag.placement);
    away.y = 0;
    away.Normalize();
    const float towardTheFlag = std::atan2(-away.z, -away.x);

    for (const bool low : {false, true})
    {
        if (low)
            test::TiltViewToTheGround(game);
        const CVector3 look = CViewCamera::GetInstance().GetPosition() - own.GetModel()->GetPosition();
        const float reach = std::hypot(look.x, look.z);
        for (const float standOff : {reach - 80, reach - 200})
        {
            test::SetDownOnTheGround(game, own, middle + away * standOff);
            for (int turn = 0; turn < 12; ++turn)
            {
                const float yaw = towardTheFlag + static_cast<float>(turn) * std::numbers::pi_v<float> / 6;
                ASSERT_TRUE(test::TurnViewTo(game, yaw));
                game.Step(2);
                const std::string view = std::string(low ? "low-" : "usual-") +
                                         std::to_string(static_cast<int>(standOff)) + "-" + std::to_string(turn);
                SCOPED_TRACE(std::string(low ? "in the lowest view" : "in the usual view") + ", standing " +
                             std::to_string(standOff) + " from the flag, turned " + std::to_string(turn) +
                             " twelfths of a turn away from it");
                EXPECT_GT(test::ShareOfTheCharacterDrawn(game, own, "banner-view-" + view), 0.3f)
                    << "the character is not drawn";
                EXPECT_LT(ShareOfThePictureFromEffects(game, *sector, "banner-view-" + view), 0.25f)
                    << "the flag fills the picture";
            }
        }
    }
}
} // namespace

namespace
{
/// Whether the segment between the two world points passes through the placed box.
bool Crosses(const PlacedBox& placed, const CVector3& from, const CVector3& to)
{
    const std::optional<CMatrix> toLocal = MatrixInverse(placed.placement);
    return toLocal && SegmentMeetsBox(Vec3TransformPoint(from, *toLocal), Vec3TransformPoint(to, *toLocal),
                                      placed.box.minimum, placed.box.maximum);
}

// Each low prop of the village, as high as a man's knees or his chest, stands between the eye and a character a step
// beyond it, with the eye far off and so high that the line to his knees just clears the prop's near top edge while
// the line to his feet runs into it. It hides his feet, and so it is left out of the picture.
TEST(PropView, ALowPropThatHidesOnlyTheCharactersFeetIsLeftOut)
{
    constexpr float kHeadAboveFeet = 150; // Where the view looks, from the standing character's feet.
    constexpr float kKneesAboveFeet = 50;
    constexpr float kStepBeyond = 110;
    constexpr float kEyeDistance = 1000;

    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    ASSERT_TRUE(game.StepUntil([] { return FindProp("Crate.V3S") != nullptr && FindProp("Barrel.V3S") != nullptr; }));

    std::vector<std::string> tried;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
    {
        if (!sector)
            continue;
        for (const CSectorObject& prop : sector->GetObjects().GetList())
        {
            const MeshBox& box = prop.GetBox();
            const float height = box.maximum.y - box.minimum.y;
            if (!prop.IsBoxComputed() || IsPassable(prop) || height < 60 || height > 150 ||
                std::ranges::find(tried, prop.GetMeshName()) != tried.end())
                continue;
            tried.push_back(prop.GetMeshName());
            SCOPED_TRACE(prop.GetMeshName());

            // Along the prop's own x axis: the character beyond its far side, the eye far off before its near one.
            const float middleZ = (box.minimum.z + box.maximum.z) / 2;
            const CVector3 feet{box.maximum.x + kStepBeyond, box.minimum.y, middleZ};
            const float rise = (box.maximum.y + 2 - (feet.y + kKneesAboveFeet)) / kStepBeyond;
            const CVector3 eye = feet + CVector3{-kEyeDistance, kKneesAboveFeet + rise * kEyeDistance, 0};
            const PlacedBox placed = PlacedBoxOf(prop);
            const CVector3 worldFeet = Vec3TransformPoint(feet, placed.placement);
            const CVector3 worldEye = Vec3TransformPoint(eye, placed.placement);
            const CVector3 head = worldFeet + CVector3{0, kHeadAboveFeet, 0};
            ASSERT_FALSE(Crosses(placed, worldEye, head));
            ASSERT_FALSE(Crosses(placed, worldEye, worldFeet + CVector3{0, kKneesAboveFeet, 0}));
            ASSERT_TRUE(Crosses(placed, worldEye, worldFeet + CVector3{0, 10, 0}));

            CViewCamera& camera = CViewCamera::GetInstance();
            camera.LookAt(worldEye, head);
            camera.SetLookAtPoint(head);
            EXPECT_TRUE(IsInTheWay(placed, camera)) << "the prop that hides the character's feet is drawn";
        }
    }
    EXPECT_NE(std::ranges::find(tried, "Crate.V3S"), tried.end());
    EXPECT_NE(std::ranges::find(tried, "Barrel.V3S"), tried.end());
}
} // namespace
