// The view of a character who stands with his back to a house: the wall pulls the eye in, and the character stays in
// the picture.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace
{
/// The middle of the house nearest to the point, at the ground.
std::optional<CVector3> NearestHouse(const CVector3& point)
{
    std::optional<CVector3> nearest;
    test::ForEachWalledHouse([&](const CHouseObject&, CVector3 middle) {
        middle.y = point.y;
        if (!nearest || Vec3Distance(middle, point) < Vec3Distance(*nearest, point))
            nearest = middle;
    });
    return nearest;
}

TEST(WallView, ACharacterWithHisBackToAHouseStaysInThePicture)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CVector3 start = own.GetPosition();
    const std::optional<CVector3> house = NearestHouse(start);
    ASSERT_TRUE(house);

    // On the village's side of the house, beside its door, which a line to its middle would pass through: its wall.
    CVector3 out = start - *house;
    out.y = 0;
    out.Normalize();
    const CVector3 beside = *house + CVector3{-out.z * 150, 60, out.x * 150};
    const std::optional<CVector3> wall = test::FirstWall(beside + out * 2000, beside);
    ASSERT_TRUE(wall);
    // The character stands a step in front of it, and the eye is turned toward the house, so that the wall holds it.
    test::SetDownOnTheGround(game, own, *wall + out * 30);
    ASSERT_TRUE(test::TurnViewTo(game, std::atan2(-out.z, -out.x)));
    game.Step(5);

    const CVector3 feet = own.GetModel()->GetPosition();
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    CVector3 toEye = eye - feet;
    toEye.y = 0;
    ASSERT_LT(toEye.Length(), 300.0f) << "the wall did not hold the eye";
    EXPECT_GT(Vec3Dot(eye - *wall, out), -1.0f) << "the eye went into the house";

    const float width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());
    const float height = static_cast<float>(BaseGraphicsLayer::GetScreenHeight());
    for (const float up : {10.0f, 48.0f, 90.0f})
    {
        const CVector3 point = feet + CVector3{0, up, 0};
        CVector3 screen;
        EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(point, screen) && screen.z > 0 && screen.z < 1 &&
                    screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < height)
            << up << " units above his feet, the character is out of the picture, at " << screen.x << ", " << screen.y;
        EXPECT_GT(Vec3Distance(point, eye), 50.0f) << up << " units above his feet: nearer than the device draws";
        EXPECT_FALSE(CTerrain::GetInstance().IsSegmentBlocked(eye, point, nullptr))
            << up << " units above his feet: the house stands before him";
    }
    game.Capture("back-to-a-wall");
}
} // namespace

namespace
{

void RollWheel(test::CScenario& game, int notches)
{
    for (int notch = 0; notch < std::abs(notches); ++notch)
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        input.mi.mouseData = static_cast<DWORD>(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
        SendInput(1, &input, sizeof(input));
        game.Step(3);
    }
}

// A character who walks beside a house, under its eaves and round its corners, with the view turned all round him,
// far and near: the eye never comes so near a wall or the roof that the picture cuts it open, save where the nearest
// view keeps it close to the character.
TEST(WallView, BesideAHouseNoWallOrRoofComesNearerToTheEyeThanThePictureBegins)
{
    test::CScenario game;
    const CHouseObject* house = nullptr;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldByTheNearestHouse(game, house));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const MeshBox box = house->GetBox();
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const float clearance = test::NearCornerReach();

    // Just outside the eaves, which the box takes in: along the front, beside the gable and at a back corner.
    const CVector3 spots[] = {
        {0, 0, box.minimum.z - 20},
        {box.minimum.x - 20, 0, box.maximum.z * 0.6f},
        {box.maximum.x + 20, 0, box.maximum.z + 20},
    };
    int views = 0;
    for (const CVector3& local : spots)
    {
        test::SetDownOnTheGround(game, own, Vec3TransformPoint(local, house->GetWorldMatrix()));
        for (const int notches : {0, -25})
        {
            RollWheel(game, notches);
            for (int turn = 0; turn < 8; ++turn)
            {
                ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 4));
                game.Step(2);
                const CVector3 eye = CViewCamera::GetInstance().GetPosition();
                if (Vec3Distance(eye, camera.lookAtPoint) <= 101)
                    continue;
                ++views;
                const float nearest = test::NearestHouseTo(eye, clearance);
                EXPECT_GE(nearest, clearance - 1)
                    << "beside the house at " << local.x << ", " << local.z << ", the view turned " << turn
                    << " eighths and the wheel rolled " << notches << " notches: a wall or the roof " << nearest
                    << " units from the eye";
                if (nearest < clearance - 1)
                    game.Capture("house-before-the-eye");
            }
        }
        RollWheel(game, 25);
    }
    EXPECT_GT(views, 20) << "the views stood nearer to the character than the nearest view";
}
} // namespace

namespace
{
// At a house's front corner, with the view at its farthest turned all round him, the wall beside the line to the eye
// brings the eye in close: the view then sinks as the wheel's near view does, and the character's middle stays in the
// picture above the chat, rather than below it beneath his name.
TEST(WallView, AtAHousesCornerAViewPulledInCloseKeepsTheCharacterAboveTheChat)
{
    test::CScenario game;
    const CHouseObject* house = nullptr;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldByTheNearestHouse(game, house));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const MeshBox box = house->GetBox();
    test::SetDownOnTheGround(game, own,
                             Vec3TransformPoint({box.maximum.x + 20, 0, box.minimum.z - 20}, house->GetWorldMatrix()));
    ASSERT_NE(GetChatDlg(), nullptr);
    const float chatTop = static_cast<float>(GetChatDlg()->GetY());
    const float width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());

    const CControlCamera& camera = GetCharacterControl().GetCamera();
    int closeViews = 0;
    for (int turn = 0; turn < 16; ++turn)
    {
        ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 8));
        game.Step(2);
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        if (Vec3Distance(eye, camera.lookAtPoint) >= 200)
            continue;
        ++closeViews;
        const CVector3 feet = own.GetModel()->GetPosition();
        // His middle, where the near view looks: from so near his head and feet stand beyond the picture.
        for (const float up : {90.0f})
        {
            CVector3 screen;
            const bool shows = BaseGraphicsLayer::ProjectToScreen(feet + CVector3{0, up, 0}, screen) && screen.z > 0 &&
                               screen.z < 1 && screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < chatTop;
            EXPECT_TRUE(shows) << "the view turned " << turn << " sixteenths, " << Vec3Distance(eye, camera.lookAtPoint)
                               << " units from the point it looks at: " << up << " units above his feet, at "
                               << screen.x << ", " << screen.y << ", under the chat's top at " << chatTop;
            if (!shows)
                game.Capture("below-the-picture-at-a-corner");
        }
    }
    EXPECT_GT(closeViews, 0) << "no wall brought the eye in";
}
} // namespace

namespace
{
/// How far from the point looked at the line of the view that the player set first meets a house, or its length.
float ReachOfTheViewSet(const CVector3& lookAt, const CVector3& direction, float distance)
{
    const std::optional<CVector3> wall = test::FirstWall(lookAt, lookAt + direction * distance);
    return wall ? Vec3Distance(*wall, lookAt) : distance;
}

// Right beside the inn's long side wall, near its front, the view turned all round him with the mouse interface, and
// with the keyboard interface facing along the wall, its length behind him, while A or D walks him against it:
// wherever the line of the view that the player set runs along the wall, or meets it only aslant farther out, the eye
// keeps that view's tilt and stays out there, moved off the wall, rather than coming in to the nearest view or going up
// over his head; where the wall stands right behind him, the eye looks down on him no more steeply than the player
// could tilt it.
TEST(WallView, BesideAHouseWallTheViewKeepsItsTiltAndItsDistance)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CHouseObject* inn = test::FindTheInn();
    ASSERT_NE(inn, nullptr);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const float clearance = test::NearCornerReach();
    // Its front is -z, and its side walls stand some 430 units out.
    const CMatrix& place = inn->GetWorldMatrix();
    const std::optional<CVector3> wall =
        test::FirstWall(Vec3TransformPoint({-800, 60, -280}, place), Vec3TransformPoint({0, 60, -280}, place));
    ASSERT_TRUE(wall);
    const CVector3 out = Vec3TransformNormal({-1, 0, 0}, place).GetNormalized();
    test::SetDownOnTheGround(game, own, *wall + out * 30);

    int farViews = 0;
    bool captured = false;
    const auto expectTheViewSet = [&](const char* view, int turn, float pitch, float distance,
                                      const CVector3& direction) {
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        const CVector3 way = eye - camera.lookAtPoint;
        const float reach = ReachOfTheViewSet(camera.lookAtPoint, direction, distance);
        const float seen = std::asin(way.y / way.Length());
        // With his back to the wall no eye fits behind him, and it looks down on him, but no more steeply than the
        // steepest tilt that the player can set.
        EXPECT_LE(seen, CControlCamera::kMaxPitch + 0.02f)
            << view << " " << turn << ": the eye looks down on him from straight above";
        if (reach < 150)
            return;
        ++farViews;
        // A tree or a prop may hold the eye, but no nearer than three times the nearest view.
        const bool kept = std::abs(seen - pitch) < 0.1f && way.Length() > std::min(0.8f * reach, 290.0f);
        EXPECT_TRUE(kept) << view << " " << turn << ": the view set meets the wall " << reach
                          << " units out, but the eye stands " << way.Length() << " from the point looked at, tilted "
                          << seen << " for " << pitch;
        const float nearest = test::NearestHouseTo(eye, clearance);
        EXPECT_GE(nearest, clearance - 1) << view << " " << turn << ": the wall " << nearest << " units from the eye";
        if ((!kept || nearest < clearance - 1) && !captured)
        {
            game.Capture("beside-a-wall-pulled-in");
            captured = true;
        }
    };

    for (int turn = 0; turn < 16; ++turn)
    {
        ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 8));
        game.Step(2);
        expectTheViewSet("the mouse view turned sixteenths:", turn, camera.pitch, camera.distance,
                         EyeDirection(-camera.yaw, camera.pitch));
    }

    GetCharacterControl().SwitchInterfaceMode();
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    for (const BYTE key : {BYTE{'A'}, BYTE{'D'}})
    {
        CVector3 facing = Vec3TransformNormal({0, 0, -1}, place);
        GetCharacterControl().TurnPlayerToward(facing);
        game.Step(3);
        game.HoldKey(key);
        game.Step(30);
        game.ReleaseKey(key);
        game.Step(10);
        expectTheViewSet("the keyboard view along the wall, walked sideways with key", key, camera.secondPitch,
                         camera.secondDistance, EyeDirection(camera.followYaw, camera.secondPitch));
        test::SetDownOnTheGround(game, own, *wall + out * 30);
    }
    EXPECT_GT(farViews, 10) << "the views set met the wall near him";
}
} // namespace
