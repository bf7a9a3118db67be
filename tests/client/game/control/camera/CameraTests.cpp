// The game camera in the sample world: where it puts the eye, how it dips, shakes and tints, and the colour blend.

#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/effect/script/EffectScriptHost.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/mesh/MeshObject.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/control/GameEffectScriptHost.h"
#include "common/base/FrameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/Png.h"
#include "tests/support/world/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr RenderOption kSmallWorld{.plants = 0, .terrainGridSize = 3};
/// High above the village, where no ground or house is near the eye.
const CVector3 kHigh = test::kSampleVillage + CVector3{0, 5000, 0};

void ExpectNear(const CVector3& actual, const CVector3& expected, float tolerance = 0.05f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The camera's timer at 100 ticks a second on a stopped clock: every frame is one tick.
class GameCamera : public testing::Test, public test::CTestWorld
{
protected:
    GameCamera() : CTestWorld(kSmallWorld)
    {
        MoveTo(test::kSampleVillage + CVector3{0, 800, 0});
        ResetCameraEffects();
        SetCameraTimer(AddFrameTimer(100), 100);
        ResetFrameClock();
        UpdateFrameTimers();
    }
    ~GameCamera() override
    {
        ResetCameraEffects();
        CSceneLayer::ScreenFlashColor = 0;
    }

    void NextFrame()
    {
        clock.Advance(10);
        UpdateFrameTimers();
    }
    /// The screen tint after each of that many frames of the follow camera.
    std::vector<uint32_t> TintFrames(int frames)
    {
        std::vector<uint32_t> colours;
        for (int tick = 1; tick <= frames; ++tick)
        {
            NextFrame();
            camera.UpdateFollow(kHigh.x, kHigh.y, kHigh.z, 0, 0, 0);
            colours.push_back(CSceneLayer::ScreenFlashColor);
        }
        return colours;
    }

    CManualClock clock;
    CControlCamera camera;
};

TEST_F(GameCamera, TheEyeLiesAlongYawAndPitchAndTheOrbitReversesTheYaw)
{
    ExpectNear(CControlCamera::SetCollisionPosition(kHigh, 0, 0, 1000), kHigh + CVector3{1000, 0, 0});
    ExpectNear(CControlCamera::SetCollisionPosition(kHigh, 1.5707964f, 0, 1000), kHigh + CVector3{0, 0, -1000});
    ExpectNear(CControlCamera::SetCollisionPosition(kHigh, 0, 1.5707964f, 500), kHigh + CVector3{0, 500, 0});

    camera.mode = CControlCamera::kOrbit;
    camera.yaw = 1.5707964f;
    camera.pitch = 1.5f;
    camera.distance = 1000;
    camera.UpdateOrbit(kHigh.x, kHigh.y, kHigh.z, 0, 0);
    EXPECT_FLOAT_EQ(camera.pitch, 1.2707951f);
    const float p = 1.2707951f;
    ExpectNear(camera.lastEye, kHigh + CVector3{0, std::sin(p), std::cos(p)} * 1000, 0.1f);
    ExpectNear(CViewCamera::GetInstance().GetPosition(), camera.lastEye, 0.1f);

    camera.secondPitch = -1.0f;
    camera.mode = CControlCamera::kFollow;
    camera.UpdateFollow(kHigh.x, kHigh.y, kHigh.z, 0, 0, 0);
    EXPECT_FLOAT_EQ(camera.secondPitch, -0.8707951f);
}

TEST_F(GameCamera, AClosedInCameraSinksAndTheEyeStaysAboveTheGround)
{
    const struct
    {
        float distance;
        float sink;
    } closeness[] = {{100, 40}, {150, 20}, {199, 0.4f}, {200, 0}, {600, 0}};
    camera.mode = CControlCamera::kFollow;
    camera.secondPitch = 0;
    for (const auto& close : closeness)
    {
        camera.secondDistance = close.distance;
        camera.UpdateFollow(kHigh.x, kHigh.y, kHigh.z, 0, 150, 0);
        EXPECT_NEAR(camera.lastEye.y, kHigh.y + 150 - close.sink, 0.01f) << close.distance;
        EXPECT_NEAR(camera.lookAtPoint.y, kHigh.y + 150 - close.sink, 0.01f) << close.distance;
    }

    const CVector3 ground = test::kSampleVillage + CVector3{-600, 0, 300};
    const float below = CTerrain::GetInstance().GetHeight(ground.x + 1000, ground.z);
    const CVector3 lookAt{ground.x, below + 10, ground.z};
    const CVector3 eye = CControlCamera::SetCollisionPosition(lookAt, 0, 0, 1000);
    EXPECT_NEAR(eye.y, below + 30, 0.01f) << "lifted to 30 above the terrain under the eye";

    // A resting character's low view, pulled in all the way: the view sinks, but the eye stays out of the grass.
    CVector3 feet = ground;
    feet.y = CTerrain::GetInstance().GetHeight(feet);
    camera.secondPitch = CControlCamera::kMinPitch;
    camera.secondDistance = 100;
    camera.UpdateFollow(feet.x, feet.y, feet.z, 0, 54, 0);
    EXPECT_NEAR(camera.lookAtPoint.y, feet.y + 54 - 40, 0.01f);
    EXPECT_GE(camera.lastEye.y, CTerrain::GetInstance().GetHeight(camera.lastEye) + 30 - 0.01f);
}

TEST_F(GameCamera, AHitShakeDipsTenUnitsInHalfASineWaveOfFortyFrames)
{
    camera.mode = CControlCamera::kFollow;
    camera.secondPitch = 0;
    StartCameraHitShake();
    int frames = 0;
    float deepest = 0;
    while (GetCameraHitShake() > 0 && frames < 100)
    {
        NextFrame();
        camera.UpdateFollow(kHigh.x, kHigh.y, kHigh.z, 0, 0, 0);
        deepest = std::max(deepest, kHigh.y - camera.lookAtPoint.y);
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    EXPECT_NEAR(deepest, 10, 0.01f);
}

TEST_F(GameCamera, AQuakeShakesTheViewUntilItsTicksHavePassed)
{
    camera.mode = CControlCamera::kFollow;
    // The world unlocks the after-image when the player enters it.
    CSceneLayer::GetPostEffect()->SetLocked(ScreenEffect::AfterImage, false);
    StartCameraQuake(30, {20, 20, 20});
    for (int frame = 1; frame <= 31; ++frame)
    {
        NextFrame();
        camera.UpdateFollow(kHigh.x, kHigh.y, kHigh.z, 0, 0, 0);
        const float offset = Vec3Distance(CViewCamera::GetInstance().GetPosition(), camera.lastEye);
        EXPECT_NEAR(offset, 20, 0.1f) << "each frame of the quake, " << frame;
        EXPECT_EQ(IsCameraQuakeRunning(), frame < 31) << frame;
        EXPECT_EQ(CSceneLayer::GetPostEffect()->IsEffectOn(ScreenEffect::AfterImage), frame < 31) << frame;
    }
    NextFrame();
    camera.UpdateFollow(kHigh.x, kHigh.y, kHigh.z, 0, 0, 0);
    EXPECT_NEAR(Vec3Distance(CViewCamera::GetInstance().GetPosition(), camera.lastEye), 0, 0.001f);
    EXPECT_FALSE(CSceneLayer::GetPostEffect()->IsEffectOn(ScreenEffect::AfterImage));
}

TEST_F(GameCamera, TheScreenTintRisesHoldsFallsAndClearsItself)
{
    camera.mode = CControlCamera::kFollow;
    StartScreenTint(10, 20, 10, 0xFFFFFFFF);
    const std::vector<uint32_t> colours = TintFrames(41);
    EXPECT_EQ(colours[4], 0x7F7F7F7Fu) << "half way up at tick 5";
    EXPECT_EQ(colours[14], 0xFFFFFFFFu);
    EXPECT_EQ(colours[34], 0x7F7F7F7Fu) << "half way down at tick 35";
    EXPECT_EQ(colours[38], 0x19191919u);
    EXPECT_EQ(colours[39], 0u) << "off at tick 40";
    EXPECT_EQ(colours[40], 0u);
}

TEST_F(GameCamera, APathCarriesTheEyeToItsEndAndHandsOverToTheNextMode)
{
    camera.mode = CControlCamera::kPath;
    camera.nextMode = CControlCamera::kFollow;
    camera.path.start = kHigh;
    camera.path.position = kHigh;
    camera.path.end = kHigh + CVector3{10, 0, 0};
    camera.path.velocity = {4, 0, 0};
    camera.path.target = kHigh + CVector3{0, 0, 1000};
    camera.UpdateOrbit(0, 0, 0, 0, 0);
    NextFrame();
    camera.UpdateOrbit(0, 0, 0, 0, 0);
    ExpectNear(camera.lastEye, kHigh + CVector3{4, 0, 0});
    EXPECT_EQ(camera.mode, CControlCamera::kPath);
    NextFrame();
    camera.UpdatePath();
    NextFrame();
    camera.UpdatePath();
    EXPECT_EQ(camera.mode, CControlCamera::kFollow) << "12 units along a path of 10";

    camera.mode = CControlCamera::kOff;
    const CVector3 before = camera.lastEye;
    NextFrame();
    camera.UpdatePath();
    ExpectNear(camera.lastEye, before);
}

TEST(LerpColor, BlendsEachChannelAndUsesOnlyTheFractionOfLargeSteps)
{
    const struct
    {
        uint32_t a;
        uint32_t b;
        float fraction;
        uint32_t expected;
    } blends[] = {
        {0xFF000000, 0xFF0000FF, 0.5f, 0xFF00007F}, {0xFF000000, 0xFF0000FF, 1.5f, 0xFF00007F},
        {0xFF0000FF, 0xFF000000, 0.5f, 0xFF000080}, {0x00000000, 0xFFFFFFFF, 1.0f, 0xFFFFFFFF},
        {0x80402010, 0x80402010, 0.3f, 0x80402010}, {0xFFFFFFFF, 0x00000000, 0.25f, 0xC0C0C0C0},
    };
    for (const auto& blend : blends)
    {
        uint32_t out = 0;
        EXPECT_EQ(LerpColor(out, blend.a, blend.b, blend.fraction), blend.expected) << std::hex << blend.a;
        EXPECT_EQ(out, blend.expected);
    }
}
} // namespace

namespace
{
TEST_F(GameCamera, TheGamesScriptHostStartsTheCamerasEffectsInMilliseconds)
{
    CGameEffectScriptHost host;
    SetEffectScriptHost(&host);
    camera.mode = CControlCamera::kFollow;
    GetEffectScriptHost().StartScreenTint(100, 200, 100, 0xFFFFFFFF);
    const std::vector<uint32_t> colours = TintFrames(40);
    EXPECT_EQ(colours[4], 0x7F7F7F7Fu) << "100 ms are 10 ticks at 100 a second";
    EXPECT_EQ(colours[39], 0u);

    GetEffectScriptHost().StartCameraQuake(50, {5, 5, 5});
    EXPECT_TRUE(IsCameraQuakeRunning());
    EXPECT_EQ(GetEffectScriptHost().FindCreature(12), nullptr);
    SetEffectScriptHost(nullptr);
}
} // namespace

namespace
{
TEST_F(GameCamera, AHouseBetweenTheLookAtPointAndTheEyePullsTheEyeInFrontOfIt)
{
    CVector3 spot = test::kSampleVillage + CVector3{0, 0, -1500};
    spot.y = CTerrain::GetInstance().GetHeight(spot);
    MoveTo(spot + CVector3{-800, 300, 0}, {1, 0, 0});
    const CVector3 lookAt = spot + CVector3{-600, 120, 0};
    ExpectNear(CControlCamera::SetCollisionPosition(lookAt, 0, 0, 1000), lookAt + CVector3{1000, 0, 0});

    CCharacterMgr& characters = CCharacterMgr::GetInstance();
    CY3DGeneralChrModel* tower =
        characters.AddCharacter("NPC_ChrSelect.GCMDS", "", "", -1, nullptr, true, 0, spot.x, spot.y, spot.z);
    ASSERT_NE(tower, nullptr);
    for (int frame = 0; frame < 3; ++frame)
    {
        Step();
        FinishLoading();
    }
    // The house takes its bounds once it has been drawn.
    Capture();
    Step();
    const CVector3 eye = CControlCamera::SetCollisionPosition(lookAt, 0, 0, 1000);
    // The tower's wall stands 150 units before its middle; the eye keeps clear of it by more than the device's near
    // distance, or the picture would show the inside of the wall.
    EXPECT_LT(eye.x, spot.x - 150 - 50) << "in front of the tower's wall";
    EXPECT_GT(eye.x, lookAt.x + 300);
    EXPECT_NEAR(eye.y, lookAt.y, 0.01f);

    // From a point outside the tower's bounding sphere, the eye is kept out of it all the same.
    const CVector3 farther = spot + CVector3{-900, 120, 0};
    const CVector3 farEye = CControlCamera::SetCollisionPosition(farther, 0, 0, 1000);
    EXPECT_LT(farEye.x, spot.x - 150 - 50) << "in front of the tower's wall";

    // With the wall 120 units behind the point looked at, the eye could not keep both the nearest view's 100 units
    // from that point, where the device still draws the character, and its clearance from the wall: it rises over him.
    const CVector3 close = spot + CVector3{-150 - 120, 120, 0};
    const CVector3 closeEye = CControlCamera::SetCollisionPosition(close, 0, 0, 1000);
    EXPECT_GE(Vec3Distance(closeEye, close), 99.5f);
    EXPECT_LE(closeEye.x, spot.x - 150 - EyeClearance() + 0.5f) << "in front of the tower's wall";
    EXPECT_GT(closeEye.y, close.y + 50) << "not over him";
    characters.RemoveCharacter(tower);
}

// Round every house of the village, a step outside its walls and with the view turned all round: beside a door the line
// to the point looked at passes through the doorway while the wall beside it stands between the eye and the
// character's legs. Wherever the eye ends, it sees the character's legs and head.
TEST_F(GameCamera, TheEyeNeverEndsWhereAHouseHidesTheCharacter)
{
    EnterTheVillageWithItsHousesWalled();
    constexpr int kYaws = 16;
    constexpr float kStepOut = 40;
    int tried = 0;
    std::vector<std::string> hidden;
    test::ForEachWalledHouse([&](const CHouseObject& house, const CVector3&) {
        const MeshBox& box = house.GetBox();
        const CVector3 low = box.minimum - CVector3{kStepOut, 0, kStepOut};
        const CVector3 high = box.maximum + CVector3{kStepOut, 0, kStepOut};
        for (int along = 1; along < 20; ++along)
        {
            const float share = static_cast<float>(along) / 20;
            const CVector3 sides[] = {{low.x + share * (high.x - low.x), 0, low.z},
                                      {low.x + share * (high.x - low.x), 0, high.z},
                                      {low.x, 0, low.z + share * (high.z - low.z)},
                                      {high.x, 0, low.z + share * (high.z - low.z)}};
            for (const CVector3& local : sides)
            {
                CVector3 feet = Vec3TransformPoint(local, house.GetWorldMatrix());
                feet.y = CTerrain::GetInstance().GetHeight(feet);
                for (int turn = 0; turn < kYaws; ++turn)
                {
                    camera.mode = CControlCamera::kOrbit;
                    camera.yaw = static_cast<float>(turn) * 2 * 3.1415927f / kYaws;
                    camera.pitch = CControlCamera::kStartPitch - 0.16666667f;
                    camera.UpdateOrbit(feet.x, feet.y, feet.z, 150, 0);
                    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
                    ++tried;
                    for (const float up : {40.0f, 90.0f})
                        if (CTerrain::GetInstance().IsSegmentBlocked(eye, feet + CVector3{0, up, 0}))
                        {
                            char line[160];
                            std::snprintf(line, sizeof(line), "feet (%.0f, %.0f, %.0f), yaw %d/%d, %.0f up", feet.x,
                                          feet.y, feet.z, turn, kYaws, up);
                            hidden.emplace_back(line);
                            break;
                        }
                }
            }
        }
    });
    ASSERT_GT(tried, 0);
    EXPECT_TRUE(hidden.empty()) << hidden.size() << " of " << tried << " views hide him, first " << hidden.front();
}
} // namespace

namespace
{
/// The tree of the village's sector nearest to `spot`.
const CTreeField::Tree* NearestTree(const CVector3& spot)
{
    const CTerrainSector* sector = CTerrain::GetInstance().FindSectorAt(spot);
    if (!sector)
        return nullptr;
    const CTreeField::Tree* nearest = nullptr;
    for (int i = 0; i < kSamplesPerSide; ++i)
        for (int j = 0; j < kSamplesPerSide; ++j)
            if (const CTreeField::Tree* tree = sector->GetTrees().FindTree(i, j))
                if (!nearest || Vec3Distance(tree->position, spot) < Vec3Distance(nearest->position, spot))
                    nearest = tree;
    return nearest;
}

/// The share of the pixels around the middle of the two pictures, where the look-at point lies, that differ.
float ChangedMiddle(const Image& a, const Image& b)
{
    constexpr uint32_t kHalf = 60;
    int changed = 0;
    int all = 0;
    for (uint32_t y = a.height / 2 - kHalf; y < a.height / 2 + kHalf; ++y)
        for (uint32_t x = a.width / 2 - kHalf; x < a.width / 2 + kHalf; ++x, ++all)
            changed += a.At(x, y) != b.At(x, y);
    return static_cast<float>(changed) / static_cast<float>(all);
}

// The follow camera behind a character who stands beside a trunk. With the tree between them, low, the trunk stands
// before the point the view looks at, and steep, the eye lies in the crown: either way the picture around that point
// is the one without the tree, not a wall of bark or leaves. Seen from the other side, the tree stands beyond the
// character and stays in the picture.
TEST_F(GameCamera, ATreeThatHoldsTheEyeOrStandsBeforeTheLookAtPointIsLeftOutOfThePicture)
{
    const CVector3 wood = test::kSampleVillage + CVector3{500, 0, -5000};
    // The village's own zone, which the player enters, with its woods to the north.
    EnterZone("Zone1");
    CSceneLayer::ResetTerrainCells();
    MoveTo(wood + CVector3{0, 800, 0});
    const CTreeField::Tree* tree = NearestTree(wood);
    ASSERT_NE(tree, nullptr);
    const CMeshObject* mesh = CSceneLayer::TreeMeshes[tree->kind];
    ASSERT_NE(mesh, nullptr);
    const CVector3 feet = tree->position + CVector3{120, 0, 0};
    MoveTo(feet + CVector3{0, 300, 0}, {-1, 0, 0});
    camera.mode = CControlCamera::kFollow;
    const struct
    {
        const char* name;
        float pitch;
        float yaw; ///< Pi looks from beyond the tree back at the character, 0 from the open side toward the tree.
        bool leftOut;
    } poses[] = {{"the trunk before the look-at point", 0.3f, 3.1415927f, true},
                 {"the eye in the crown", 1.0f, 3.1415927f, true},
                 {"the tree beyond the character", 0.3f, 0, false}};
    for (const auto& pose : poses)
    {
        camera.secondPitch = pose.pitch;
        camera.UpdateFollow(feet.x, feet.y, feet.z, pose.yaw, 150, 0);
        const Image seen = Capture();

        const auto kept = CSceneLayer::TreeMeshes;
        CSceneLayer::TreeMeshes[tree->kind] = nullptr;
        camera.UpdateFollow(feet.x, feet.y, feet.z, pose.yaw, 150, 0);
        const Image without = Capture();
        CSceneLayer::TreeMeshes = kept;
        test::SavePng(std::string("tree-camera-") + std::to_string(&pose - poses), seen.width, seen.height,
                      seen.pixels);
        if (pose.leftOut)
            EXPECT_LT(ChangedMiddle(seen, without), 0.1f) << pose.name;
        else
            EXPECT_GT(ChangedMiddle(seen, without), 0.1f) << pose.name;
    }
}

// A crown that the eye comes close to without coming into it, beside the line to the point looked at rather than
// across its middle, fills the picture with leaves cut open where the device begins to draw: it is left out as one
// that holds the eye.
TEST_F(GameCamera, ATreeThatComesCloseToTheEyeIsLeftOutOfThePicture)
{
    const CVector3 wood = test::kSampleVillage + CVector3{500, 0, -5000};
    EnterZone("Zone1");
    CSceneLayer::ResetTerrainCells();
    MoveTo(wood + CVector3{0, 800, 0});
    const CTreeField::Tree* tree = NearestTree(wood);
    ASSERT_NE(tree, nullptr);
    const CMeshObject* mesh = CSceneLayer::TreeMeshes[tree->kind];
    ASSERT_NE(mesh, nullptr);
    const MeshBox& box = mesh->GetBox();

    // With yaw 0 the eye lies on the +x side of the point looked at and looks back along -x, here at the crown's
    // middle height, 30 units off the +x side of the tree's box and off its middle across.
    const float pitch = 0.3f;
    const CVector3 eye = tree->position + CVector3{box.maximum.x + 30, 0.6f * box.maximum.y, 0.6f * box.maximum.z};
    const CVector3 lookAt = eye - EyeDirection(0, pitch) * CControlCamera::kStartSecondDistance;
    MoveTo(eye);
    camera.mode = CControlCamera::kFollow;
    camera.secondPitch = pitch;
    camera.UpdateFollow(lookAt.x, lookAt.y - 150, lookAt.z, 0, 150, 0);
    ASSERT_LT(Vec3Distance(CViewCamera::GetInstance().GetPosition(), eye), 1.0f) << "nothing else placed the eye";
    const Image seen = Capture();

    const auto kept = CSceneLayer::TreeMeshes;
    CSceneLayer::TreeMeshes[tree->kind] = nullptr;
    camera.UpdateFollow(lookAt.x, lookAt.y - 150, lookAt.z, 0, 150, 0);
    const Image without = Capture();
    CSceneLayer::TreeMeshes = kept;
    test::SavePng("tree-camera-close", seen.width, seen.height, seen.pixels);
    EXPECT_LT(ChangedMiddle(seen, without), 0.1f);
}
} // namespace

namespace
{
/// The fence of the loaded sectors nearest to `spot`, drawn once so that its box is known.
CSectorObject* NearestFence(const CVector3& spot)
{
    CSectorObject* nearest = nullptr;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (CSectorObject& object : sector->GetObjects().GetList())
                if (object.GetMeshName() == "Fence.V3S" &&
                    (!nearest || Vec3Distance(object.GetPosition(), spot) < Vec3Distance(nearest->GetPosition(), spot)))
                    nearest = &object;
    return nearest;
}

// The follow camera behind a character who stands just beyond a fence, low, so that the fence stands before the
// character's legs: the picture about the point that the view looks at is the one without the fence.
TEST_F(GameCamera, AFenceBetweenTheEyeAndTheCharacterIsLeftOutOfThePicture)
{
    EnterZone("Zone1");
    CSceneLayer::ResetTerrainCells();
    MoveTo(test::kSampleVillage + CVector3{0, 800, 0});
    Capture();
    FinishLoading();
    Capture();
    CSectorObject* fence = NearestFence(test::kSampleVillage);
    ASSERT_NE(fence, nullptr);
    ASSERT_TRUE(fence->IsBoxComputed());
    const CMatrix placement = fence->GetDrawMatrix();
    // The fence runs along its x axis; the character stands 150 units off it, on its z axis.
    const CVector3 across = Vec3TransformNormal({0, 0, 1}, placement).GetNormalized();
    CVector3 feet = fence->GetPosition() + across * 150;
    feet.y = CTerrain::GetInstance().GetHeight(feet);
    MoveTo(feet + CVector3{0, 300, 0});
    // The yaw that puts the eye on the other side of the fence.
    const float yaw = std::atan2(across.z, -across.x);
    // Low enough that the fence stands before the legs, though not before the chest.
    camera.secondPitch = 0.05f;
    camera.UpdateFollow(feet.x, feet.y, feet.z, yaw, 150, 0);
    const Image seen = Capture();

    CMatrix away = placement;
    away.SetTranslation(placement.GetTranslation() + CVector3{0, -5000, 0});
    fence->SetDrawMatrix(away);
    camera.UpdateFollow(feet.x, feet.y, feet.z, yaw, 150, 0);
    const Image without = Capture();
    fence->SetDrawMatrix(placement);
    test::SavePng("fence-camera", seen.width, seen.height, seen.pixels);
    EXPECT_LT(ChangedMiddle(seen, without), 0.05f);
}
} // namespace

namespace
{
/// Where the eye went, and how the wall lift went, when each step of the lift asked the houses on its own.
struct SteppedPlacement
{
    CVector3 eye;
    bool lifted = false;  ///< A step left the eye clearer than the pitch that was set.
    bool cleared = false; ///< A step left the eye clear of the houses at the nearest view.
};

SteppedPlacement PlaceBeforeHousesAskingAtEachStep(const CVector3& lookAt, float yaw, float pitch, float distance,
                                                   bool inRoom)
{
    // A sunk view of a character in a room whose line meets a floor first starts from where the eye rests above it.
    if (const std::optional<CVector3> rest = EyeDirection(yaw, pitch).y < 0 && inRoom
                                                 ? EyeRestingAboveFloor(lookAt, EyeDirection(yaw, pitch), distance)
                                                 : std::nullopt)
    {
        distance = Vec3Distance(*rest, lookAt);
        pitch = std::asin((rest->y - lookAt.y) / distance);
    }
    const auto directionAt = [&](float p) { return EyeDirection(yaw, p); };
    const auto reachAlong = [&](const CVector3& direction) { return ReachBeforeHouses(lookAt, direction, distance); };

    SteppedPlacement placement;
    CVector3 direction = directionAt(pitch);
    const float held = reachAlong(direction);
    float reach = ReachClearOfHouses(lookAt, direction, held, 0);
    const float nearest = std::min(distance, 100.0f);
    // A wall beside the line moves the eye off it before any lift is tried.
    if (const std::optional<CVector3> moved = EyeMovedOffHouses(lookAt, direction, held);
        reach < held && moved && Vec3Distance(*moved, lookAt) > std::max(reach, nearest))
    {
        placement.eye = *moved;
        return placement;
    }
    CVector3 farthestWay = direction;
    float farthest = held;
    bool farthestLifted = false;
    for (float raised = pitch; reach < nearest && raised < CControlCamera::kMaxPitch;)
    {
        raised = std::min(raised + 0.1f, CControlCamera::kMaxPitch);
        const CVector3 lifted = directionAt(raised);
        const float liftedHeld = std::min(reachAlong(lifted), std::min(distance, nearest + EyeClearance()));
        if (liftedHeld > farthest)
        {
            farthest = liftedHeld;
            farthestWay = lifted;
            farthestLifted = true;
        }
        if (const float clear = ReachClearOfHouses(lookAt, lifted, liftedHeld, 0); clear > reach)
        {
            reach = clear;
            direction = lifted;
            placement.lifted = true;
            placement.cleared = reach >= nearest;
        }
    }
    if (reach < 50)
    {
        direction = farthestWay;
        reach = ReachClearOfHouses(lookAt, direction, std::min(farthest, distance), nearest);
        placement.lifted = farthestLifted;
    }
    placement.eye = lookAt + direction * reach;
    placement.eye.y = std::max(placement.eye.y, CTerrain::GetInstance().GetHeight(placement.eye) + 30);
    return placement;
}

/// The placement so, which then keeps the eye of a point looked at outdoors out of the rooms.
SteppedPlacement PlaceAskingAtEachStep(const CVector3& lookAt, float yaw, float pitch, float distance)
{
    const bool inRoom = StandsInAHouseRoom(lookAt);
    SteppedPlacement placement = PlaceBeforeHousesAskingAtEachStep(lookAt, yaw, pitch, distance, inRoom);
    if (!inRoom)
        placement.eye = EyeKeptOutOfRooms(lookAt, placement.eye, std::min(distance, 100.0f));
    return placement;
}

// Around every house of the village, just in front of its walls, farther off and inside it, at low, level and steep
// tilts: the lift asks the houses once for all of its steps, and the eye goes exactly where asking them at each step
// put it, whether a step clears the wall, none does, or no lift is needed.
TEST_F(GameCamera, TheWallLiftPlacesTheEyeWhereAskingTheHousesAtEachStepDid)
{
    EnterTheVillageWithItsHousesWalled();
    std::vector<CVector3> middles;
    test::ForEachWalledHouse([&](const CHouseObject&, const CVector3& middle) { middles.push_back(middle); });
    ASSERT_GE(middles.size(), 3u);

    int placements = 0;
    int lifted = 0;
    int cleared = 0;
    const auto expectSame = [&](const CVector3& lookAt, float yaw, const char* where) {
        for (const float pitch : {CControlCamera::kMinPitch, 0.0f, 0.3f, 0.9f})
        {
            for (const float distance : {150.0f, 600.0f, 1000.0f})
            {
                const SteppedPlacement expected = PlaceAskingAtEachStep(lookAt, yaw, pitch, distance);
                const CVector3 eye = CControlCamera::SetCollisionPosition(lookAt, yaw, pitch, distance);
                EXPECT_TRUE(eye.x == expected.eye.x && eye.y == expected.eye.y && eye.z == expected.eye.z)
                    << where << " at " << lookAt.x << ", " << lookAt.y << ", " << lookAt.z << ", yaw " << yaw
                    << ", pitch " << pitch << ", distance " << distance << ": the eye at " << eye.x << ", " << eye.y
                    << ", " << eye.z << " rather than " << expected.eye.x << ", " << expected.eye.y << ", "
                    << expected.eye.z;
                ++placements;
                lifted += expected.lifted;
                cleared += expected.cleared;
            }
        }
    };
    for (const CVector3& middle : middles)
    {
        CVector3 inside = middle;
        inside.y = CTerrain::GetInstance().GetHeight(middle) + 120;
        for (int side = 0; side < 8; ++side)
        {
            const float angle = static_cast<float>(side) * 0.7853982f;
            const CVector3 out{std::cos(angle), 0, std::sin(angle)};
            // The yaw that turns the eye from the point looked at toward the house.
            const float yaw = std::atan2(out.z, -out.x);
            expectSame(inside, yaw, "inside");
            const std::optional<CVector3> wall = test::FirstWall(inside + out * 2000, inside);
            if (!wall)
                continue;
            for (const float gap : {5.0f, 25.0f, 60.0f, 150.0f})
                expectSame(*wall + out * gap, yaw, "before a wall");
        }
    }
    EXPECT_GT(lifted - cleared, 0) << "no placement where no step clears the wall";
    EXPECT_GT(cleared, 0) << "no placement where a step clears the wall";
    EXPECT_GT(placements - lifted, 0) << "no placement without a lift";
    std::printf("%d placements, %d lifted, %d of them clear of the wall\n", placements, lifted, cleared);
}
} // namespace
