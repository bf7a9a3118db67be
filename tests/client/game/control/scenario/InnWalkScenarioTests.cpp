// A character who walks through the inn's open door, up its ramp and onto its upper floor, with the keys.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
/// The sample's inn, in its own space: its front is -z, and its inner walls stand this far out.
constexpr float kInnerHalfWidth = 430;
constexpr float kInnerHalfDepth = 330;
constexpr float kUpperFloor = 320;
constexpr float kWallTop = 640;
/// How near a walker's feet keep to the floor he walks on.
constexpr float kFootLeeway = 12;
constexpr float kHeadHeight = 150;

bool IsInside(const CGUIObject& window, uint32_t x, uint32_t y)
{
    const auto left = static_cast<uint32_t>(window.GetX());
    const auto top = static_cast<uint32_t>(window.GetY());
    return x >= left && x < left + static_cast<uint32_t>(window.GetWidth()) && y >= top &&
           y < top + static_cast<uint32_t>(window.GetHeight());
}

/// How many pixels of the world's part of the picture, below the bars along its top and outside the chat and the
/// map, show the grass outdoors: its green is nowhere in the inn, nor on the character.
int GrassPixels(const Image& picture)
{
    constexpr uint32_t kTopBars = 60;
    const CChatDlg* chat = GetChatDlg();
    const CMiniMapDlg* map = GetMiniMapDlg();
    int grass = 0;
    for (uint32_t y = kTopBars; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x)
        {
            if ((chat && IsInside(*chat, x, y)) || (map && IsInside(*map, x, y)) ||
                (chat && y >= static_cast<uint32_t>(chat->GetY()) && x >= static_cast<uint32_t>(chat->GetX())))
                continue;
            const uint32_t pixel = picture.At(x, y);
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int green = static_cast<int>((pixel >> 8) & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            grass += green > red + 25 && green > blue + 50;
        }
    return grass;
}

class InnWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
        own = GetCreatureMgr().GetControlledCreature();
        ASSERT_NE(own, nullptr);
        inn = test::FindTheInn();
        ASSERT_NE(inn, nullptr);
        GetCharacterControl().SwitchInterfaceMode();
        ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    }

    CVector3 Feet() const { return inn->ToLocal(own->GetPosition()); }
    CVector3 World(const CVector3& local) const { return Vec3TransformPoint(local, inn->GetWorldMatrix()); }

    /// Faces the way, given in the inn's space, and holds W until `arrived` holds of his feet there, or for `frames`.
    bool WalkUntil(const CVector3& way, int frames, const std::function<bool(const CVector3&)>& arrived)
    {
        CVector3 facing = Vec3TransformNormal(way, inn->GetWorldMatrix());
        GetCharacterControl().TurnPlayerToward(facing);
        game.Step(3);
        game.HoldKey('W');
        bool reached = false;
        for (int frame = 0; frame < frames && !reached; ++frame)
        {
            game.Step();
            reached = arrived(Feet());
        }
        game.ReleaseKey('W');
        game.Step(10);
        return reached;
    }

    /// With the keyboard interface, moves the mouse sideways as a hand does, over six frames, by a sixteenth of a turn
    /// at 300 pixels to the radian, which turns him and the view behind him; the view then comes to rest.
    void TurnTheViewASixteenth()
    {
        for (int frame = 0; frame < 6; ++frame)
        {
            INPUT input{.type = INPUT_MOUSE};
            input.mi.dx = 20;
            input.mi.dwFlags = MOUSEEVENTF_MOVE;
            SendInput(1, &input, sizeof(input));
            game.Step();
        }
        game.Step(2);
    }

    /// Walks from the square through the door, across the room, up the ramp and onto the upper floor.
    void GoUpToTheUpperFloor()
    {
        test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
        ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 0; }));
        ASSERT_TRUE(WalkUntil({-1, 0, 0}, 200, [](const CVector3& feet) { return feet.x < -340; }));
        ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 240; }));
        ASSERT_TRUE(WalkUntil({1, 0, 0}, 300, [](const CVector3& feet) { return feet.x > 330; }));
        ASSERT_TRUE(WalkUntil({0, 0, -1}, 200, [](const CVector3& feet) { return feet.z < -150; }));
        ASSERT_NEAR(Feet().y, kUpperFloor, kFootLeeway) << "he is not on the upper floor";
    }

    test::CScenario game;
    TAVCreature* own = nullptr;
    const CHouseObject* inn = nullptr;
};

// From the square he walks in through the door, across the room to the foot of the ramp along the back wall, up it and
// onto the upper floor; inside, his feet keep to the floors. Up there, the room is closed over his head by one ceiling
// at the top of its walls, as the room below is by the upper floor: neither the roof nor the foot of the chimney, which
// stand above the walls, hangs into it.
TEST_F(InnWalk, ThroughTheDoorAndUpTheRampToAClosedUpperFloor)
{
    test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 0; }))
        << "he did not come in through the door; his feet stopped at " << Feet().z;
    EXPECT_NEAR(Feet().y, 10, kFootLeeway) << "inside the door he does not stand on the floor";

    ASSERT_TRUE(WalkUntil({-1, 0, 0}, 200, [](const CVector3& feet) { return feet.x < -340; }));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 240; }));
    ASSERT_TRUE(WalkUntil({1, 0, 0}, 300, [](const CVector3& feet) { return feet.x > 330; }))
        << "the ramp did not take him up; he stopped at " << Feet().x << ", " << Feet().y;
    ASSERT_NEAR(Feet().y, kUpperFloor, kFootLeeway) << "he is not on the upper floor";
    ASSERT_TRUE(WalkUntil({0, 0, -1}, 200, [](const CVector3& feet) { return feet.z < -150; }))
        << "from the head of the ramp he could not walk on across the upper floor";
    EXPECT_NEAR(Feet().y, kUpperFloor, kFootLeeway);

    std::optional<float> ceiling;
    for (float x = -kInnerHalfWidth + 50; x < kInnerHalfWidth; x += 100)
        for (float z = -kInnerHalfDepth + 50; z < kInnerHalfDepth; z += 100)
        {
            const CVector3 head = World({x, kUpperFloor + kHeadHeight, z});
            const std::optional<CVector3> above = test::FirstWall(head, head + CVector3{0, 2000, 0});
            ASSERT_TRUE(above) << "the sky shows straight above " << x << ", " << z;
            const float height = inn->ToLocal(*above).y;
            EXPECT_LE(height, kWallTop) << "above " << x << ", " << z << " the upper room opens into the roof";
            if (!ceiling)
                ceiling = height;
            EXPECT_NEAR(height, *ceiling, 1) << "above " << x << ", " << z << " the upper room is not closed by the "
                                             << "ceiling that closes it elsewhere";
        }
    if (HasFailure())
        game.Capture("inn-upper-floor");
}

// On the room's floor S walks him back whichever way he faces. Facing along one of the two diagonals of the world's
// axes, a walk's step sums to almost nothing across them, and the floor took it for a body that only trembles and held
// him where he stood: up against the ramp's side, which faces that way, S did nothing.
TEST_F(InnWalk, OnTheRoomsFloorSWalksHimBackWhicheverWayHeFaces)
{
    test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > -100; }));
    for (int turn = 0; turn < 8; ++turn)
    {
        const float angle = static_cast<float>(turn) * std::numbers::pi_v<float> / 4;
        SCOPED_TRACE(turn * 45);
        // He faces the way opposite to the one he is to walk, in the world's axes.
        CVector3 facing{-std::cos(angle), 0, -std::sin(angle)};
        GetCharacterControl().TurnPlayerToward(facing);
        game.Step(3);
        const CVector3 start = own->GetPosition();
        game.HoldKey('S');
        game.Step(30);
        game.ReleaseKey('S');
        game.Step(5);
        const CVector3 end = own->GetPosition();
        EXPECT_GT(std::hypot(end.x - start.x, end.z - start.z), 30.0f)
            << "S left him at " << Feet().x << "," << Feet().z;
        EXPECT_GT((end.x - start.x) * std::cos(angle) + (end.z - start.z) * std::sin(angle), 0.0f)
            << "he did not walk back";
    }
}

// Inside the room, with his back to the front wall, in the corner by the window and in the corner at the back, and
// in the middle of the room, the mouse turns the keyboard interface's view all round him: wherever a wall, the floor
// above or the counter holds the eye, it stays far enough from the walls that the picture does not cut one open onto
// the outdoors. Up against a wall no eye behind him is clear of it, and the eye goes over him instead.
TEST_F(InnWalk, InsideTheRoomTheViewTurnedAllRoundNeverCutsAWallOpen)
{
    test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 0; }));
    const float clearance = test::NearCornerReach();
    const CControlCamera& camera = GetCharacterControl().GetCamera();

    int held = 0;
    bool captured = false;
    // Up to the counter, on to the front wall, along it into the corner and along the side wall to the back one.
    for (const CVector3& way : {CVector3{1, 0, 0}, CVector3{0, 0, -1}, CVector3{-1, 0, 0}, CVector3{0, 0, 1}})
    {
        WalkUntil(way, 120, [](const CVector3&) { return false; });
        for (int turn = 0; turn < 16; ++turn)
        {
            TurnTheViewASixteenth();
            const CVector3 eye = CViewCamera::GetInstance().GetPosition();
            if (Vec3Distance(eye, camera.lookAtPoint) < camera.secondDistance - 1)
                ++held;
            const float nearest = test::NearestHouseTo(eye, clearance);
            EXPECT_GE(nearest, clearance - 1)
                << "at " << Feet().x << ", " << Feet().z << ", turned " << turn << " sixteenths: a wall " << nearest
                << " units from the eye, which stands " << Vec3Distance(eye, camera.lookAtPoint)
                << " from the point looked at and " << inn->ToLocal(eye).y - Feet().y << " above his feet";
            const CVector3 local = inn->ToLocal(eye);
            EXPECT_TRUE(std::abs(local.x) < kInnerHalfWidth && std::abs(local.z) < kInnerHalfDepth)
                << "at " << Feet().x << ", " << Feet().z << ", turned " << turn << " sixteenths: the eye left the room";
            if (nearest < clearance - 1 && !captured)
            {
                game.Capture("inn-wall-cut-open");
                captured = true;
            }
        }
    }
    EXPECT_LT(Feet().x, -kInnerHalfWidth + 60) << "he never came up against the side wall";
    EXPECT_GT(held, 10) << "no wall held the eye";
}

// Up against the side wall, facing along it either way, no lift clears the wall beside the view: the keyboard
// interface's eye moves out from the wall into the room, far enough not to cut it open, and stays behind him at the
// nearest view and at the pitch that the player set.
TEST_F(InnWalk, AlongTheSideWallTheViewMovesOutFromItAndKeepsItsPitch)
{
    test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 0; }));
    WalkUntil({-1, 0, 0}, 150, [](const CVector3&) { return false; });
    ASSERT_LT(Feet().x, -kInnerHalfWidth + 60) << "he never came up against the side wall";
    const float clearance = test::NearCornerReach();
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    for (const float along : {1.0f, -1.0f})
    {
        CVector3 facing = Vec3TransformNormal({0, 0, along}, inn->GetWorldMatrix());
        GetCharacterControl().TurnPlayerToward(facing);
        game.Step(5);
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        const CVector3 way = eye - camera.lookAtPoint;
        const float pitch = std::asin(way.y / way.Length());
        EXPECT_NEAR(pitch, camera.secondPitch, 0.1f)
            << "facing " << along << " along the wall, " << Feet().x << " from the middle: the eye stands "
            << way.Length() << " from the point looked at";
        EXPECT_GE(way.Length(), 99) << "facing " << along << " along the wall";
        EXPECT_GE(test::NearestHouseTo(eye, clearance), clearance - 1) << "facing " << along << " along the wall";
        if (HasFailure())
            game.Capture("inn-along-the-side-wall");
    }
}

// In the room below, with the mouse interface, the view tilted as low as it goes and turned round him: as outdoors,
// its eye rests low and out toward the walls, not on the floor beside him, and looks up at him; wherever it stands
// beyond the close views, his middle is in the picture, above the chat, with no part of the inn between.
TEST_F(InnWalk, TiltedLowInTheRoomTheViewLooksUpAtHim)
{
    test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 0; }));
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode == CControlCamera::kOrbit; }));
    test::TiltViewToTheGround(game);
    ASSERT_NEAR(camera.pitch, CControlCamera::kMinPitch, 0.01f);
    const float chatTop = static_cast<float>(GetChatDlg()->GetY());
    const float width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());
    int outViews = 0;
    for (int turn = 0; turn < 8; ++turn)
    {
        ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 4));
        game.Step(2);
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        // Nearer, the close views sink toward his feet as the wheel's do, and show only his head.
        if (Vec3Distance(eye, camera.lookAtPoint) < 200)
            continue;
        ++outViews;
        const CVector3 middle = own->GetModel()->GetPosition() + CVector3{0, 90, 0};
        CVector3 screen;
        const bool shows = BaseGraphicsLayer::ProjectToScreen(middle, screen) && screen.z > 0 && screen.z < 1 &&
                           screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < chatTop;
        const std::optional<CVector3> wall = test::FirstWall(eye, middle);
        EXPECT_TRUE(shows && !wall) << "turned " << turn << " eighths, the eye " << inn->ToLocal(eye).y - Feet().y
                                    << " above his feet and " << Vec3Distance(eye, camera.lookAtPoint)
                                    << " from the point looked at: his middle at " << screen.x << ", " << screen.y
                                    << (wall ? ", behind a part of the inn" : "");
        if (!(shows && !wall))
            game.Capture("inn-tilted-low");
    }
    // Only the counter and the ramp's side stand so near him that the eye, kept clear of them, comes in close.
    EXPECT_GE(outViews, 5) << "the floor brought the eye in beside him";
    if (outViews < 5)
        game.Capture("inn-tilted-low-eye-beside-him");
}

/// How far out from the door's outer face he stands before it; each is a test of its own, since a distance's turns
/// take minutes on a loaded machine.
class InnDoorSpot : public InnWalk, public testing::WithParamInterface<int>
{
};

// Just outside the door, with the mouse interface, the view tilted as low as it goes and turned all round him, at five
// spots across the door: where the line down to the eye passed the doorway, the room's floor beyond it held the eye in
// the room, behind the front wall or down by his feet. The eye stays outdoors, with no part of the inn between it and
// his head, which stays in the picture above the chat.
TEST_P(InnDoorSpot, TiltedLowOutsideTheDoorTheViewTurnedAllRoundStaysOutdoorsAndSeesHim)
{
    constexpr float kFront = -kInnerHalfDepth - 20;
    const auto out = static_cast<float>(GetParam());
    test::SetDownOnTheGround(game, *own, World({0, 0, kFront - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > kFront - 150; }));
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode == CControlCamera::kOrbit; }));
    test::TiltViewToTheGround(game);
    ASSERT_NEAR(camera.pitch, CControlCamera::kMinPitch, 0.01f);
    const float chatTop = static_cast<float>(GetChatDlg()->GetY());
    const float width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());

    int failed = 0;
    bool captured = false;
    for (const float across : {-70.0f, -35.0f, 0.0f, 35.0f, 70.0f})
    {
        test::SetDownOnTheGround(game, *own, World({across, 0, kFront - out}));
        for (int turn = 0; turn < 16; ++turn)
        {
            ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 8));
            game.Step(2);
            const CVector3 eye = CViewCamera::GetInstance().GetPosition();
            const CVector3 local = inn->ToLocal(eye);
            const bool indoors =
                local.z > kFront && local.z < -kFront && std::abs(local.x) < -kFront + 100 && local.y < kWallTop;
            const CVector3 head = own->GetModel()->GetPosition() + CVector3{0, 90, 0};
            const std::optional<CVector3> wall = test::FirstWall(eye, head);
            // Nearer, the close views sink toward his feet as the wheel's do, and show only his head over the chat.
            const float away = Vec3Distance(eye, camera.lookAtPoint);
            CVector3 screen;
            const bool shows =
                away < 200 || (BaseGraphicsLayer::ProjectToScreen(head, screen) && screen.z > 0 && screen.z < 1 &&
                               screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < chatTop);
            const bool bad = indoors || wall || !shows;
            failed += bad;
            EXPECT_FALSE(bad) << across << " across the door, turned " << turn << " sixteenths: the eye stands at "
                              << local.x << ", " << local.y << ", " << local.z << ", " << away
                              << " from the point looked at" << (indoors ? ", in the room" : "")
                              << (wall ? ", behind a part of the inn" : "")
                              << (shows ? "" : ", his head out of the picture");
            if (bad && !captured)
            {
                game.Capture("inn-door-tilted-low");
                captured = true;
            }
        }
    }
    EXPECT_EQ(failed, 0) << "of 80 turns";
}

INSTANTIATE_TEST_SUITE_P(OutFromTheDoor, InnDoorSpot, testing::Values(20, 40, 80),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Units"; });

/// The places of the room below where the view is turned round him, by how many of the walks from the door he has
/// walked: by the counter, by the front wall, in the front corner and along the side wall. Each is a test of its own,
/// since a place's turns take a few minutes on a loaded machine.
class InnRoomPlace : public InnWalk, public testing::WithParamInterface<int>
{
};

// In the room below, at each place, the view turned all round him: the keyboard interface's with the mouse, and the
// mouse interface's with the middle button, at the pitch it starts with and tilted as high as it goes. The eye stays
// in the room and no wall, nor the counter, stands between it and his chest.
TEST_P(InnRoomPlace, TheViewTurnedAllRoundKeepsHimInSight)
{
    test::SetDownOnTheGround(game, *own, World({0, 0, -kInnerHalfDepth - 250}));
    ASSERT_TRUE(WalkUntil({0, 0, 1}, 200, [](const CVector3& feet) { return feet.z > 0; }));
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    bool captured = false;
    const auto expectInSight = [&](const char* view, int turn) {
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        const CVector3 chest = own->GetModel()->GetPosition() + CVector3{0, 60, 0};
        const CVector3 local = inn->ToLocal(eye);
        const bool inside = std::abs(local.x) < kInnerHalfWidth && std::abs(local.z) < kInnerHalfDepth;
        const std::optional<CVector3> wall = test::FirstWall(eye, chest);
        EXPECT_TRUE(inside && !wall) << view << " at " << Feet().x << ", " << Feet().z << ", turned " << turn
                                     << " sixteenths: the eye stands at " << local.x << ", " << local.y << ", "
                                     << local.z << (wall ? " behind a wall" : "")
                                     << (inside ? "" : " outside the room");
        if (!(inside && !wall) && !captured)
        {
            game.Capture("inn-view-behind-a-wall");
            captured = true;
        }
    };
    const CVector3 ways[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
    for (int walked = 0; walked < GetParam(); ++walked)
        WalkUntil(ways[walked], 120, [](const CVector3&) { return false; });
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    WalkUntil(ways[GetParam()], 120, [](const CVector3&) { return false; });
    for (int turn = 0; turn < 16; ++turn)
    {
        TurnTheViewASixteenth();
        expectInSight("the keyboard view", turn);
    }
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode == CControlCamera::kOrbit; }));
    for (const int tilt : {0, 20})
    {
        if (tilt != 0)
        {
            // Dragging down with the middle button raises the eye over him.
            test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
            game.Step(2);
            for (int step = 0; step < 30; ++step)
            {
                INPUT input{.type = INPUT_MOUSE};
                input.mi.dy = tilt;
                input.mi.dwFlags = MOUSEEVENTF_MOVE;
                SendInput(1, &input, sizeof(input));
                game.Step();
            }
            test::SendButton(MOUSEEVENTF_MIDDLEUP);
            game.Step(2);
        }
        for (int turn = 0; turn < 16; ++turn)
        {
            ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 8));
            game.Step(2);
            expectInSight(tilt == 0 ? "the mouse view" : "the mouse view tilted up", turn);
        }
    }
}

std::string PlaceName(const testing::TestParamInfo<int>& info)
{
    constexpr const char* kPlaces[] = {"ByTheCounter", "ByTheFrontWall", "InTheFrontCorner", "AlongTheSideWall"};
    return kPlaces[info.param];
}

INSTANTIATE_TEST_SUITE_P(InTheRoomBelow, InnRoomPlace, testing::Range(0, 4), PlaceName);

// Up on the upper floor, with the mouse interface, the view turned all round him keeps his head and shoulders above the
// chat: the walls and the ceiling hold the eye in to the nearest view, which sinks the point looked at as the nearest
// wheel step does outdoors, and shows him as that does, never lifted so high or sunk so low that he leaves the picture.
TEST_F(InnWalk, OnTheUpperFloorTheMouseViewTurnedAllRoundShowsHimAboveTheChat)
{
    ASSERT_NO_FATAL_FAILURE(GoUpToTheUpperFloor());
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    // The eye glides from the keyboard view to the mouse view first.
    for (int frame = 0; frame < 3000 && camera.mode != CControlCamera::kOrbit; ++frame)
        game.Step();
    ASSERT_EQ(camera.mode, CControlCamera::kOrbit) << "the view never came to rest behind him";

    ASSERT_NE(GetChatDlg(), nullptr);
    const float chatTop = static_cast<float>(GetChatDlg()->GetY());
    const float width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());
    bool captured = false;
    for (int turn = 0; turn < 16; ++turn)
    {
        ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 8));
        game.Step(2);
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        const CVector3 feet = own->GetModel()->GetPosition();
        // His head, just below its top.
        const CVector3 head = feet + CVector3{0, 90, 0};
        CVector3 screen;
        const bool shows = BaseGraphicsLayer::ProjectToScreen(head, screen) && screen.z > 0 && screen.z < 1 &&
                           screen.x >= 0 && screen.x < width && screen.y >= 0 && screen.y < chatTop;
        EXPECT_TRUE(shows) << "the view turned " << turn << " sixteenths, the eye "
                           << Vec3Distance(eye, camera.lookAtPoint) << " units from the point it looks at and "
                           << eye.y - feet.y << " above his feet: his head at " << screen.x << ", " << screen.y
                           << ", under the chat's top at " << chatTop;
        if (!shows && !captured)
        {
            game.Capture("upper-floor-under-the-chat");
            captured = true;
        }
    }
}

// Up on the upper floor, whose walls have no door, nothing of the outdoors can show: with his back to the front wall
// and in the corner by the window, the keyboard interface's view turned all round him by the mouse, and the mouse
// interface's view turned all round with the middle button, shows no grass, and the eye keeps clear of the walls.
TEST_F(InnWalk, OnTheUpperFloorNoViewInEitherInterfaceCutsAWallOpenOntoTheGrass)
{
    ASSERT_NO_FATAL_FAILURE(GoUpToTheUpperFloor());
    const float clearance = test::NearCornerReach();
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    bool captured = false;
    const auto expectTheWallsWhole = [&](const char* where, int turn) {
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        const float nearest = test::NearestHouseTo(eye, clearance);
        EXPECT_GE(nearest, clearance - 1)
            << where << ", turned " << turn << " sixteenths: a wall " << nearest << " units from the eye, which stands "
            << Vec3Distance(eye, camera.lookAtPoint) << " from the point looked at";
        const int grass = GrassPixels(game.Capture("inn-upper-floor-view"));
        EXPECT_EQ(grass, 0) << where << ", turned " << turn << " sixteenths: the grass outside shows";
        if ((grass > 0 || nearest < clearance - 1) && !captured)
        {
            game.Capture("inn-upper-floor-cut-open");
            captured = true;
        }
    };

    // Back to the front wall, then along it into the corner.
    for (const auto& [way, where] :
         {std::pair{CVector3{0, 0, -1}, "by the front wall"}, std::pair{CVector3{-1, 0, 0}, "in the front corner"}})
    {
        WalkUntil(way, 120, [](const CVector3&) { return false; });
        for (int turn = 0; turn < 16; ++turn)
        {
            TurnTheViewASixteenth();
            expectTheWallsWhole(where, turn);
        }
    }
    EXPECT_LT(Feet().x, -kInnerHalfWidth + 60) << "he never came into the corner";
    EXPECT_LT(Feet().z, -kInnerHalfDepth + 60) << "he never came up against the front wall";

    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode == CControlCamera::kOrbit; }));
    for (int turn = 0; turn < 16; ++turn)
    {
        ASSERT_TRUE(test::TurnViewTo(game, static_cast<float>(turn) * std::numbers::pi_v<float> / 8));
        game.Step(2);
        expectTheWallsWhole("in the corner with the mouse interface", turn);
    }
}
} // namespace
