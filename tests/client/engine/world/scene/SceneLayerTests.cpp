/*
 * Drives the scene layer through a small test world and judges it by its static state, by captured
 * pictures and by the device's draw calls. A typical test enters a zone, moves the camera, steps
 * or captures frames and then reads the result. Much of what is set and read, such as the hour,
 * the health ratio, the scene mode and the pick ray, is static in CSceneLayer, so one call leaves
 * its results for the next and the order of calls matters. Separate tests cover render target
 * textures and the views of the cube's faces.
 */
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/RenderTargetTexture.h"
#include "client/engine/world/terrain/PassStates.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/ViewRanges.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/Format.h"
#include "common/base/ManualClock.h"
#include "common/base/math/Color.h"
#include "common/base/Random.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/world/TestWorld.h"

#include <algorithm>
#include <numbers>

namespace
{
constexpr RenderOption kSmallWorld{.plants = 0, .terrainGridSize = 3};

class SceneLayerTest : public testing::Test, public test::CTestWorld
{
protected:
    // The world is built together with the fixture, so a derived fixture that needs other options
    // has to pass them here; changing them in SetUp would come after the world exists.
    explicit SceneLayerTest(const RenderOption& options = kSmallWorld) : CTestWorld(options) {}

    CPostEffect& Post() { return *CSceneLayer::GetPostEffect(); }
    // The health tests read the layer's reaction from these two effects: Saturation2 stands for
    // drained colour and AfterImage for the blur.
    bool IsDraining() { return Post().IsEffectOn(ScreenEffect::Saturation2); }
    bool IsBlurred() { return Post().IsEffectOn(ScreenEffect::AfterImage); }

    /// The camera above the village, looking at it from the south west.
    Image ShowVillage(const CVector3& offset = {-3500, 900, -3500})
    {
        // The direction handed to MoveTo is the offset reversed: the default offset looks along
        // (3500, -900, 3500), so the village stays in the middle of the picture for any offset.
        const CVector3 eye = test::kSampleVillage + offset;
        MoveTo(eye, test::kSampleVillage - eye);
        return Capture();
    }
};

TEST_F(SceneLayerTest, LaggingFramesSkipTheirSecondHalfAndRaiseTheThreshold)
{
    // A quarter of full health drains the colour as soon as the second half of a frame runs, which
    // makes IsDraining the probe for whether that half was skipped.
    CSceneLayer::PlayerHealthRatio = 0.25f;
    for (int frame = 0; frame < 5; ++frame)
    {
        Step(12);
        EXPECT_FALSE(IsDraining()) << frame;
    }
    // The fifth lagging frame in a row raised the threshold and emptied the count. The next frame
    // of 12 ticks is therefore below the threshold of 20 and runs in full, which starts the drain.
    EXPECT_EQ(Layer().LagThreshold, 20);
    EXPECT_EQ(Layer().LagCount, 0);

    Step(12);
    EXPECT_TRUE(IsDraining());
    EXPECT_EQ(Layer().LagCount, 0);

    // 25 ticks exceed the new threshold of 20 and count as one lagging frame; a single short frame
    // afterwards clears the count, so only unbroken runs of lag raise the threshold.
    Step(25);
    EXPECT_EQ(Layer().LagCount, 1);
    Step(1);
    EXPECT_EQ(Layer().LagCount, 0);

    // 60 is the ceiling. Frames of 70 ticks still lag, yet five of them leave the threshold where
    // it is, whereas five lagging frames raised it above.
    Layer().LagThreshold = 60;
    for (int frame = 0; frame < 5; ++frame)
        Step(70);
    EXPECT_EQ(Layer().LagThreshold, 60);
}

TEST_F(SceneLayerTest, AfterAZoneLoadTheBodyRestsForSixtyFullFrames)
{
    // The start-up zone's load rests the body too. These frames use that rest up, so that what is
    // measured below belongs to the load of Zone8 alone.
    for (int frame = 0; frame < 200; ++frame)
        Step();
    ASSERT_FALSE(CCollision::GetInstance().IsDisabled());

    EnterZone("Zone8");
    // At 70 ticks these frames lag under any threshold up to the ceiling of 60, and a lagging
    // frame takes nothing off the rest. After ten of them, 59 full frames still leave the body
    // resting and the sixtieth frees it.
    for (int frame = 0; frame < 10; ++frame)
        Step(70);
    for (int frame = 0; frame < 59; ++frame)
        Step();
    EXPECT_TRUE(CCollision::GetInstance().IsDisabled());
    Step();
    EXPECT_FALSE(CCollision::GetInstance().IsDisabled());
}

// Long frames end the rest sooner: it lasts no more than 60 ticks, as many as 60 short frames take.
TEST_F(SceneLayerTest, AfterAZoneLoadInLongFramesTheBodyRestsForSixtyTicks)
{
    for (int frame = 0; frame < 200; ++frame)
        Step();
    EnterZone("Zone8");
    // Seven ticks are too few to lag, so these frames do count towards the rest: 8 x 7 = 56 falls
    // short of 60, and the ninth frame brings 63.
    for (int frame = 0; frame < 8; ++frame)
        Step(7);
    EXPECT_TRUE(CCollision::GetInstance().IsDisabled()) << "56 ticks";
    Step(7);
    EXPECT_FALSE(CCollision::GetInstance().IsDisabled()) << "63 ticks";
}

TEST_F(SceneLayerTest, TheHourAdvancesOnceForEachWholeTickBeyondTheFirst)
{
    struct Case
    {
        float hour;
        float step;
        float ticks;
        float expected;
    };
    // The edges lie at whole ticks: with a step of 0.5, a frame of 2 ticks leaves the hour at 10,
    // one of 2.5 advances it once to 10.5, and one of 4 advances it twice. Reaching 24 wraps to 0,
    // whether in one step from 23.5 or in two from 23.
    for (const Case& c : {Case{10, 0.5f, 2.5f, 10.5f}, Case{10, 0.5f, 0.5f, 10}, Case{10, 0.5f, 2, 10},
                          Case{10, 0.25f, 4, 10.5f}, Case{23.5f, 0.5f, 3, 0}, Case{23, 0.5f, 4, 0}})
    {
        CSceneLayer::HourOfDay = c.hour;
        CSceneLayer::HourStep = c.step;
        Step(c.ticks);
        EXPECT_FLOAT_EQ(CSceneLayer::HourOfDay, c.expected) << c.hour << " + " << c.ticks << " ticks";
    }
}

TEST_F(SceneLayerTest, LowHealthStartsTheHeartbeatDrainsTheColourAndThenBlurs)
{
    struct Case
    {
        float health;
        bool heartbeat;
        bool drained;
        bool blurred;
    };
    // The cases run in one world, so their order is part of the test. Health falls to 0, where the
    // heartbeat stops but both effects stay, then rises again: at 0.25 the heartbeat restarts and
    // the blur goes, and at 0.5 nothing is left. The blur sets in between 0.25 and 0.2, the other
    // two between 0.5 and 0.3.
    for (const Case& c : {Case{0.5f, false, false, false}, Case{0.3f, true, true, false},
                          Case{0.25f, true, true, false}, Case{0.2f, true, true, true}, Case{0.15f, true, true, true},
                          Case{0, false, true, true}, Case{0.25f, true, true, false}, Case{0.5f, false, false, false}})
    {
        CSceneLayer::PlayerHealthRatio = c.health;
        Step();
        EXPECT_EQ(CSceneLayer::HeartbeatPlaying, c.heartbeat) << c.health;
        EXPECT_EQ(IsDraining(), c.drained) << c.health;
        EXPECT_EQ(IsBlurred(), c.blurred) << c.health;
    }

    // The last case left both effects off. A locked effect then stays off even at a health of 0.1,
    // while the blur, which is not locked, still comes on.
    Post().SetLocked(ScreenEffect::Saturation2, true);
    CSceneLayer::PlayerHealthRatio = 0.1f;
    Step();
    EXPECT_FALSE(IsDraining());
    EXPECT_TRUE(IsBlurred());
}

TEST(SceneLayer, TheViewRangeCaseSetsTheDistances)
{
    struct Case
    {
        int viewRange;
        float house, object, objectShadow, grass, houseMedium;
    };
    // The last two cases expect the same ranges: -1, which is below the other choices, ends up
    // with the distances of 4 and not with those of 0.
    for (const Case& c : {Case{0, 9000, 5000, 4600, 5000, 15000}, Case{1, 28000, 5000, 4000, 6000, 15000},
                          Case{2, 57000, 5000, 4000, 8000, 15000}, Case{3, 76000, 10000, 9000, 10000, 15000},
                          Case{4, 76000, 10000, 9000, 5000, 10000}, Case{-1, 76000, 10000, 9000, 5000, 10000}})
    {
        RenderOption options = kSmallWorld;
        options.viewRange = c.viewRange;
        // The options go in at construction, so a fresh world is built for each case and torn down
        // before the next one.
        test::CTestWorld world(options);
        const ViewRangeSettings& ranges = GetViewRanges();
        EXPECT_EQ(ranges.TessellationThreshold, 25) << c.viewRange;
        EXPECT_EQ(ranges.HouseRange, c.house) << c.viewRange;
        EXPECT_EQ(ranges.ObjectRange, c.object) << c.viewRange;
        EXPECT_EQ(ranges.ObjectShadowRange, c.objectShadow) << c.viewRange;
        EXPECT_EQ(ranges.GrassRange, c.grass) << c.viewRange;
        EXPECT_EQ(ranges.HouseMediumRange, c.houseMedium) << c.viewRange;
        EXPECT_EQ(ranges.HouseFallbackRange, 15000) << c.viewRange;
        EXPECT_EQ(ranges.HouseInsideRange, 4200) << c.viewRange;
    }
}

TEST_F(SceneLayerTest, ZonesTakeTheirHourFromTheInfoFileAndOnlyZone8DoublesTheObjectRange)
{
    // Before any EnterZone the world already stands in its start-up zone, which counts as the
    // character selection and sets the hour to 18.
    EXPECT_TRUE(CSceneLayer::IsCharSelectZone);
    EXPECT_EQ(CSceneLayer::HourOfDay, 18);

    EnterZone("Zone8");
    // Entering the same zone twice shows that the doubling starts from the plain range: 10000
    // becomes 20000 and not 40000 the second time. Zone9 then has to bring the plain 10000 back.
    EnterZone("Zone8");
    EXPECT_EQ(CSceneLayer::ZoneName, "Zone8");
    EXPECT_FALSE(CSceneLayer::IsCharSelectZone);
    EXPECT_EQ(CSceneLayer::HourOfDay, 13);
    EXPECT_EQ(GetViewRanges().ObjectRange, 20000);

    EnterZone("Zone9");
    EXPECT_EQ(GetViewRanges().ObjectRange, 10000);
    EXPECT_TRUE(CTerrain::GetInstance().GetCulling().houses);
}

TEST_F(SceneLayerTest, RepeatedZoneChangesLeakNothing)
{
    const auto changeZones = [this](int count) {
        for (int change = 0; change < count; ++change)
        {
            EnterZone(change % 2 ? "Zone9" : "Zone8");
            ShowVillage();
        }
    };
    // The first two changes visit both zones and let whatever is made once and kept be made before
    // the count is taken. Six more changes again end in Zone9, so both counts are taken in the
    // same state and have to match exactly.
    changeZones(2);
    const int64_t afterTwo = test::CountHeap().liveBlocks;
    changeZones(6);
    EXPECT_EQ(test::CountHeap().liveBlocks, afterTwo);
}

TEST_F(SceneLayerTest, PlacedInstancesOutlastAZoneChange)
{
    EnterZone("Zone8");
    const CVector3 place = test::kSampleVillage + CVector3{-1500, 0, -1500};
    const int sack = CSceneLayer::AddInstanceObject("Sack.V3S", place, 0);
    EnterZone("Zone9");
    ShowVillage();

    const CVector3 ground{place.x, CTerrain::GetInstance().GetHeight(place), place.z};
    // The number was handed out in Zone8 and is used here in Zone9, after the load. The second
    // sack then makes the same journey the other way and is looked for by its place on the screen.
    CSceneLayer::DeleteInstanceObject(sack);
    const int moved = CSceneLayer::AddInstanceObject("Sack.V3S", ground, 0);
    EnterZone("Zone8");
    ShowVillage();
    CVector3 screen;
    // The projection and the search both depend on the view, so the village is drawn first and the
    // camera is left alone until the search is done.
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(ground, screen));
    EXPECT_EQ(CSceneLayer::FindInstanceObject(static_cast<int>(screen.x), static_cast<int>(screen.y)), moved);
}

TEST_F(SceneLayerTest, AScreenFlashAddsItsColourEverywhere)
{
    EnterZone("Zone8");
    const Image plain = ShowVillage();
    CSceneLayer::ScreenFlashColor = 0xFF300000;
    const Image flashed = Capture();
    CSceneLayer::ScreenFlashColor = 0;
    for (const auto& [x, y] : {std::pair{10u, 10u}, {160, 120}, {300, 230}})
    {
        const uint32_t before = plain.At(x, y);
        // Only the red byte may change, and it stops at 0xFF: 0x40 becomes 0x70, while 0xE0 + 0x30
        // would be 0x110 and is held at 0xFF. Without the limit the sum would spill into the byte
        // above.
        const uint32_t expected = (before & 0xFF00FFFF) | std::min<uint32_t>(((before >> 16) & 0xFF) + 0x30, 0xFF)
                                                              << 16;
        EXPECT_TRUE(test::IsColor(flashed.At(x, y), expected)) << x << ", " << y;
    }
}

TEST_F(SceneLayerTest, NoonShowsTheSunAndMidnightTheMoon)
{
    EnterZone("Zone8");
    const auto brightnessAhead = [this](float hour, const char* name) {
        CSceneLayer::HourOfDay = hour;
        MoveTo(test::kSampleVillage + CVector3{0, 300, 0}, {1, 2, 1});
        const Image frame = Capture();
        test::SavePng(name, frame);
        // The shift binds tighter than the mask, so this is the red byte of the middle pixel, from
        // 0 to 255. The camera looks steeply upwards, to where the sun or the moon is expected.
        return frame.At(160, 120) >> 16 & 0xFF;
    };
    EXPECT_GT(brightnessAhead(12, "scene_noon"), 230u);
    EXPECT_GT(brightnessAhead(0, "scene_midnight"), 90u);
}

TEST_F(SceneLayerTest, TheCameraCanCircleTheVillage)
{
    EnterZone("Zone8");
    constexpr int kViews = 4;
    Image previous;
    for (int view = 0; view < kViews; ++view)
    {
        // Four views stand a quarter turn apart. View 1, for example, has the angle pi / 2 and so
        // the offset (4000, 700, 0). From the second view on, more than a quarter of the pixels
        // must differ from the view before.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(view) / kViews;
        const Image frame = ShowVillage({4000 * std::sin(angle), 700, 4000 * std::cos(angle)});
        test::SavePng("scene_circle" + std::to_string(view), frame);
        if (view > 0)
        {
            EXPECT_GT(test::CountChangedPixels(previous, frame), frame.pixels.size() / 4);
        }
        previous = frame;
    }
}

class ReflectingSceneTest : public SceneLayerTest
{
protected:
    // Water reflections are chosen when the world is built, which is why this needs a fixture of
    // its own and why the cube can be asserted before Zone8 is entered.
    ReflectingSceneTest() : SceneLayerTest({.plants = 0, .waterReflections = 1, .terrainGridSize = 3}) {}
};

TEST_F(ReflectingSceneTest, TheLakeReflectsTheSky)
{
    ASSERT_TRUE(CSceneLayer::ReflectionCube);
    EnterZone("Zone8");
    const CVector3 lake{150100, 1000, 147900};
    MoveTo(lake + CVector3{-5000, 500, -3000}, {5000, -300, 3000});
    test::SavePng("scene_lake", Capture());

    // The faces are drawn with views of their own, and then the device's are as they were.
    IDirect3DDevice8* device = Device();
    // The reflection is drawn by hand inside a frame opened here. Transforms and viewport are read
    // just before and just after that one call, so a difference could come only from it.
    BeginFrame();
    const CMatrix view = GetTransform(device, D3DTS_VIEW);
    const CMatrix projection = GetTransform(device, D3DTS_PROJECTION);
    D3DVIEWPORT8 viewport;
    device->GetViewport(&viewport);
    EXPECT_GT(test::DeviceUseOf([this] { Layer().RenderReflection(); }).drawCalls, 0);
    EXPECT_EQ(GetTransform(device, D3DTS_VIEW), view);
    EXPECT_EQ(GetTransform(device, D3DTS_PROJECTION), projection);
    D3DVIEWPORT8 after;
    device->GetViewport(&after);
    EXPECT_EQ(after.Width, viewport.Width);
    EXPECT_EQ(after.Height, viewport.Height);
    PresentFrame();
}

TEST(SceneLayer, WithoutWaterReflectionsThereIsNoCube)
{
    test::CTestWorld world(kSmallWorld);
    EXPECT_FALSE(CSceneLayer::ReflectionCube);
    // Without a cube the call has to return without drawing, so that a caller need not ask first
    // whether reflections are on.
    EXPECT_EQ(test::DeviceUseOf([&world] { world.Layer().RenderReflection(); }).drawCalls, 0);
}
TEST(RenderTargetTexture, TargetsShareADepthSurfaceAsLargeAsTheLargestAndGiveTheViewBack)
{
    test::CTestDevice device;
    IDirect3DDevice8* d3d = device.Device();
    CRenderTargetTexture empty;
    // A width of 0 leaves the target without a texture. Begin then reports D3DERR_INVALIDCALL, and
    // End may still follow the failed Begin.
    empty.Create(0, 16);
    EXPECT_FALSE(empty.GetTexture());
    EXPECT_EQ(empty.Begin(d3d), D3DERR_INVALIDCALL);
    empty.End(d3d);

    ComPtr<IDirect3DSurface8> screen;
    d3d->GetRenderTarget(screen.Put());
    // The viewport is set off the corner and smaller than the screen on purpose: if End merely
    // reset it to the whole target, the comparison below would notice.
    const D3DVIEWPORT8 before{10, 20, 200, 100, 0, 1};
    d3d->SetViewport(&before);

    // Neither target covers the other. Direct3D 8 wants a depth surface at least as large as the
    // render target, so one that serves both has to measure at least 128 by 64.
    CRenderTargetTexture small, wide;
    small.Create(64, 64);
    wide.Create(128, 32);
    for (CRenderTargetTexture* target : {&small, &wide})
    {
        ASSERT_TRUE(target->GetTexture());
        ASSERT_EQ(target->Begin(d3d), D3D_OK);
        EXPECT_EQ(d3d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1, 0), D3D_OK);
        // A viewport set while the target is in use must not outlive End, which has to restore the
        // one from before Begin.
        const D3DVIEWPORT8 inside{0, 0, 16, 16, 0, 1};
        d3d->SetViewport(&inside);
        target->End(d3d);

        D3DVIEWPORT8 after{};
        d3d->GetViewport(&after);
        EXPECT_EQ(std::tie(after.X, after.Y, after.Width, after.Height),
                  std::tie(before.X, before.Y, before.Width, before.Height));
        ComPtr<IDirect3DSurface8> current;
        d3d->GetRenderTarget(current.Put());
        EXPECT_EQ(current.Get(), screen.Get());
    }
}

} // namespace

TEST(ScenePicking, CubeFacesLookAlongTheirAxesWithTheirUpVectors)
{
    // The faces come in Direct3D's order: +X, -X, +Y, -Y, +Z, -Z. The two that look along the Y
    // axis cannot use it as their up vector as well, so they take -Z and +Z.
    const CVector3 kUps[] = {kAxisY, kAxisY, -kAxisZ, kAxisZ, kAxisY, kAxisY};
    const CVector3 kDirections[] = {kAxisX, -kAxisX, kAxisY, -kAxisY, kAxisZ, -kAxisZ};
    for (int face = 0; face < 6; ++face)
    {
        CVector3 direction;
        const CMatrix view = CSceneLayer::GetCubeFaceView(face, direction);
        EXPECT_EQ(direction, kDirections[face]) << face;
        // A correct face view turns the face's direction into +Z, which is forward in a
        // left-handed view, and its up vector into +Y. It has no translation, because the cube is
        // seen from the origin.
        EXPECT_LT(Vec3Distance(Vec3TransformNormal(direction, view), kAxisZ), 1e-5f) << face;
        EXPECT_LT(Vec3Distance(Vec3TransformNormal(kUps[face], view), kAxisY), 1e-5f) << face;
        EXPECT_LT(Vec3Length(view.GetTranslation()), 1e-5f) << face;
    }
}

class ScenePickingTest : public SceneLayerTest
{
protected:
    void SetUp() override { EnterZone("Zone8"); }

    // The middle of the 320 by 240 picture, where a pick ray runs along the camera's own
    // direction.
    static constexpr int kCenterX = 160;
    static constexpr int kCenterY = 120;
};

TEST_F(ScenePickingTest, ThePickRayRunsFromTheCameraThroughThePixel)
{
    const CVector3 eye = test::kSampleVillage + CVector3{0, 2000, 0};
    const CVector3 ahead{1, -1, 2};
    MoveTo(eye, ahead);
    Capture();
    // The call returns nothing: it leaves the ray in PickOrigin and PickDirection, where the other
    // picking calls find it. The frame captured beforehand was drawn with the camera that the ray
    // is checked against.
    CSceneLayer::MakePickRay(kCenterX, kCenterY, 320, 240);
    EXPECT_LT(Vec3Distance(CSceneLayer::PickOrigin, eye), 0.1f);
    EXPECT_LT(Vec3Distance(CSceneLayer::PickDirection.GetNormalized(), ahead.GetNormalized()), 1e-4f);

    CSceneLayer::MakePickRay(0, kCenterY, 320, 240);
    // Copied, because the next MakePickRay overwrites the shared direction.
    const CVector3 left = CSceneLayer::PickDirection;
    CSceneLayer::MakePickRay(319, kCenterY, 320, 240);
    // Left-handed: from the left edge's ray to the right edge's turns about the up vector.
    EXPECT_GT(Vec3Dot(Vec3Cross(left, CSceneLayer::PickDirection), CViewCamera::GetInstance().GetUpVector()), 0);
}

TEST_F(ScenePickingTest, ThePickedSectorIsTheOneWhoseSquareAtHeightZeroTheRayCrosses)
{
    // The middle of cell 4, half a sector away from its edges.
    const float middle = 4.5f * kSectorSize;
    // The small tilt keeps the camera from looking exactly along the vertical. Over a drop of 3000
    // it moves the hit by only 30 units, which stays inside the cell.
    MoveTo({middle, 3000, middle}, {0.01f, -1, 0});
    Capture();
    CSceneLayer::MakePickRay(kCenterX, kCenterY, 320, 240);
    const CTerrainSector* below = CSceneLayer::PickSector();
    ASSERT_TRUE(below);
    EXPECT_EQ(below->GetCell(), (SectorCell{4, 4}));

    // Aimed at height 0 one sector east, though the ground that it shows on the way is in this one.
    const float east = 5.2f * kSectorSize;
    // The direction falls by 3000 from a height of 3000, so the ray meets height 0 exactly at 5.2
    // sectors, which is in cell 5.
    MoveTo({middle, 3000, middle}, {east - middle, -3000, 0});
    Capture();
    CSceneLayer::MakePickRay(kCenterX, kCenterY, 320, 240);
    ASSERT_TRUE(CSceneLayer::PickSector());
    EXPECT_EQ(CSceneLayer::PickSector()->GetCell(), (SectorCell{5, 4}));

    // Looking upwards, the ray never comes down to height 0, and the answer is null. Callers have
    // to check for it.
    MoveTo({middle, 3000, middle}, {0, 1, 0.2f});
    Capture();
    CSceneLayer::MakePickRay(kCenterX, kCenterY, 320, 240);
    EXPECT_FALSE(CSceneLayer::PickSector());
}

TEST_F(ScenePickingTest, PickingFindsTheGroundUnderThePointAndNothingInTheSky)
{
    const CVector3 eye = test::kSampleVillage + CVector3{-4000, 1500, -4000};
    MoveTo(eye, {1, -0.4f, 1});
    Capture();
    const CVector3 ground = CSceneLayer::PickPosition(kCenterX, kCenterY);
    EXPECT_GT(Vec3Distance(ground, eye), 1000);
    EXPECT_NEAR(ground.y, CTerrain::GetInstance().GetHeight(ground), 1);
    const CVector3 along = (ground - eye).GetNormalized();
    // The height test alone would accept any point on the ground; this one makes sure that the
    // point also lies on the ray.
    EXPECT_LT(Vec3Distance(along, CVector3{1, -0.4f, 1}.GetNormalized()), 1e-3f);

    MoveTo(eye, {1, 1, 1});
    Capture();
    EXPECT_EQ(CSceneLayer::PickPosition(kCenterX, kCenterY), CSceneLayer::kNoPosition);
}

TEST_F(SceneLayerTest, InTheGameWorldAPlayingCameraScriptLeadsTheViewAndTheTerrain)
{
    EnterZone("Zone8");
    CSceneLayer::SceneMode = CSceneLayer::kGameWorld;
    // Far enough from the village that its sector is not loaded. FindSectorAt can then show when
    // the terrain follows the script rather than this camera.
    MoveTo(test::kSampleVillage + CVector3{80000, 3000, 80000});
    CCameraScript& script = *CSceneLayer::GetCameraScript();
    script.Play(true, false, false);
    ASSERT_TRUE(script.IsPlaying());

    Step();
    const CVector3 eye = script.GetPose().eye;
    EXPECT_LT(Vec3Distance(eye, test::kSampleVillage), 2000);
    // The viewer's position takes the script's eye in the same step, one update before the
    // terrain's window does.
    EXPECT_EQ(CSceneLayer::GetViewerPosition(), eye);
    Capture();
    EXPECT_LT(Vec3Distance(CViewCamera::GetInstance().GetPosition(), eye), 0.5f);
    // The window follows at the start of the next update.
    ASSERT_FALSE(CTerrain::GetInstance().FindSectorAt(test::kSampleVillage));
    Step();
    EXPECT_TRUE(CTerrain::GetInstance().FindSectorAt(test::kSampleVillage));

    // The mode is static and would stay set after this test, so it is put back by hand once the
    // script has been stopped.
    script.Play(false, false, false);
    CSceneLayer::SceneMode = CSceneLayer::kNoWorld;
}

TEST_F(SceneLayerTest, AnEntryWithoutAModelIsRefusedAndTheCameraStaysThePlayer)
{
    EnterZone("Zone8");
    CSceneLayer::SceneMode = CSceneLayer::kGameWorld;
    CSceneLayer::AddCharacterEntry(CharacterEntry{}, true);
    EXPECT_TRUE(CCharacterMgr::GetEntries().empty());
    const CVector3 eye = test::kSampleVillage + CVector3{0, 800, 0};
    MoveTo(eye, {0.2f, -1, 0.2f});
    // The refused entry leaves the list empty, so the player's position is answered with the
    // camera's, and picking works from there too.
    EXPECT_LT(Vec3Distance(CSceneLayer::GetPlayerPosition(), eye), 0.5f);
    Capture();
    EXPECT_NE(CSceneLayer::PickPosition(160, 120), CSceneLayer::kNoPosition);
    CSceneLayer::SceneMode = CSceneLayer::kNoWorld;
}

TEST(SceneLayer, TheClientsDefaultOptionsDrawTheVillageWithPlants)
{
    test::CTestWorld world({}, {640, 480});
    world.EnterZone("Zone8");
    const CVector3 eye = test::kSampleVillage + CVector3{-2200, 250, -1200};
    world.MoveTo(eye, CVector3{2200, -150, 1200});
    // New plants fade in.
    for (int frame = 0; frame < 90; ++frame)
        world.Step();
    const Image frame = world.Capture();
    test::SavePng("scene_default_options", frame);
    ASSERT_FALSE(CTerrain::GetInstance().GetPlants().GetCells().empty());
    CTerrain::GetInstance().GetPlants().Clear();
    // Having cells does not prove that plants are visible. With the plants cleared, more than one
    // pixel in a hundred has to change.
    EXPECT_GT(test::CountChangedPixels(world.Capture(), frame, 10), frame.pixels.size() / 100);
    // No pixel may hold 0: the village, ground and sky together have to fill the whole picture.
    EXPECT_EQ(test::CountPixels(frame, 0), 0u);
}

TEST_F(SceneLayerTest, WorldEffectsDrawAmongTheHouses)
{
    EnterZone("Zone8");
    const CVector3 eye = test::kSampleVillage + CVector3{0, 300, -1200};
    MoveTo(eye, kAxisZ);

    auto script = std::make_unique<CEffectScript>();
    ASSERT_TRUE(script->Load("Chant_Blaze.esf"));
    const CVector3 place = eye + CVector3{0, -100, 400};
    script->SetStartPosition(place.x, place.y, place.z);
    script->SetEndPosition(place.x, place.y, place.z);
    // The manager's side takes over the script here, so from now on the plain pointer only
    // identifies the effect and must not be deleted.
    const CEffectScript* playing = CSceneLayer::AddWorldEffect(std::move(script));
    ASSERT_TRUE(playing);

    // The effect is timed by this clock and not by the real one, so it has the same age in each
    // run: 12 frames of 100 each.
    CManualClock clock(TickCount());
    for (int frame = 0; frame < 12; ++frame)
    {
        clock.Advance(100);
        GetEffectMgr().UpdateWorldEffect(0);
        Step();
    }
    // Had the effect already ended, the picture below would show nothing of it and the comparison
    // would say nothing about drawing.
    ASSERT_FALSE(GetEffectMgr().IsWorldEffectGone(playing));
    const Image with = Capture();
    test::SavePng("scene_world_effect", with);
    GetEffectMgr().DeleteWorldEffects();
    EXPECT_GT(test::CountChangedPixels(Capture(), with, 10), 20u);
}

TEST_F(ScenePickingTest, AHouseFloorUnderThePointWinsOverTheGround)
{
    const CVector3 inn = test::kSampleVillage + CVector3{-1500, 0, 1900};
    const float ground = CTerrain::GetInstance().GetHeight(inn);
    // Looks almost straight down on the inn from 3000 above its ground. The picked point must stay
    // within 20 of it sideways and yet lie more than 100 above the ground, so it belongs to the
    // house.
    MoveTo({inn.x, ground + 3000, inn.z}, {0.001f, -1, 0});
    Capture();
    const CVector3 picked = CSceneLayer::PickPosition(kCenterX, kCenterY);
    EXPECT_NEAR(picked.x, inn.x, 20);
    EXPECT_NEAR(picked.z, inn.z, 20);
    EXPECT_GT(picked.y, ground + 100);
}

TEST_F(ScenePickingTest, PickingACharacterTakesTheLastOneNearThePointNotTheNearest)
{
    const CVector3 eye = test::kSampleVillage + CVector3{0, 400, -3000};
    MoveTo(eye, kAxisZ);
    Capture();
    const auto addAt = [&eye](float distance) {
        CY3DGeneralChrModel* model = CSceneLayer::AddCharacter("PC_MAN.GCMDS", "FACE01", "HAIR01");
        if (model)
            model->SetPosition(eye + CVector3{0, -100, distance});
        return model;
    };
    CY3DGeneralChrModel* closer = addAt(800);
    CY3DGeneralChrModel* farther = addAt(3000);
    ASSERT_TRUE(closer && farther);
    // Both figures lie near the middle of the picture, and the one added last is taken although
    // the other stands nearer to the camera.
    EXPECT_EQ(CSceneLayer::PickCharacter(kCenterX, kCenterY), farther);
    // The radius of 50 pixels on a screen of 600 rows is 20 on this one of 240, shrunk with the distance: about 18 for
    // the closer one and 14 for the farther.
    EXPECT_EQ(CSceneLayer::PickCharacter(kCenterX + 16, kCenterY), closer) << "the farther one's radius is smaller";
    EXPECT_EQ(CSceneLayer::PickCharacter(kCenterX + 20, kCenterY), nullptr);

    CSceneLayer::DeleteCharacter(closer);
    CSceneLayer::DeleteCharacter(farther);
    CY3DGeneralChrModel* beyond = addAt(10050);
    ASSERT_TRUE(beyond);
    // At 10050 the figure stands in the middle of the view but is too far away to be picked, and
    // its contact state is 4. That state is also the answer once the character has been deleted,
    // so it does not tell the two apart.
    EXPECT_EQ(CSceneLayer::PickCharacter(kCenterX, kCenterY), nullptr);
    EXPECT_EQ(CSceneLayer::GetCharacterContactState(beyond), 4);
    CSceneLayer::DeleteCharacter(beyond);
    EXPECT_EQ(CSceneLayer::GetCharacterContactState(beyond), 4);
}

TEST(SceneLayer, LowTextureQualityTakesTheZonesFromTheLowTextureFolders)
{
    RenderOption options = kSmallWorld;
    options.textureQuality = 0;
    test::CTestWorld world(options);
    world.EnterZone("Zone8");
    const DataPaths& paths = GetDataPaths();
    EXPECT_EQ(paths.TerrainTexturePath, test::SampleInstall("LowTexture\\Terrain\\Zone8"));
    EXPECT_EQ(paths.NatureObjectTexturePath, test::SampleInstall("LowTexture\\NatureObject\\Zone8"));
    EXPECT_EQ(paths.WideTexturePath, test::SampleInstall("LowTexture\\WideTexture\\Zone8"));
    // Only the three texture folders move below LowTexture. The objects themselves, the weather's
    // colour table and the map data are read from their usual places.
    EXPECT_EQ(paths.NatureObjectPath, test::SampleInstall("Objects\\NatureObject\\Zone8\\"));
    EXPECT_EQ(paths.WeatherColorTablePath, test::SampleInstall("WeatherColorTable_Zone8.dat"));
    EXPECT_EQ(paths.MapDataPath, test::SampleInstall("MapData\\Zone8"));
    const CVector3 eye = test::kSampleVillage + CVector3{-3500, 900, -3500};
    world.MoveTo(eye, test::kSampleVillage - eye);
    test::SavePng("scene_low_textures", world.Capture());
}

TEST_F(SceneLayerTest, SnowFallsInTheNorthAndRainInTheEast)
{
    EnterZone("Zone8");
    CSceneLayer::HourOfDay = 12;
    // The water and the trees' sway follow the clock, which a busy machine moves on further between two pictures.
    const CManualClock clock(TickCount());
    // How much a frame changes the picture: the clouds move slowly, while snow and rain fall through it.
    const auto changeAt = [this](float x, float z, const char* name) {
        const CVector3 place{x, 0, z};
        // The height is asked for again in the second move, when the first has already taken the
        // camera to the place, so that the final eye stands 300 above the ground found there.
        MoveTo(place + CVector3{0, CTerrain::GetInstance().GetHeight(place) + 300, 0}, {0.3f, -0.1f, 1});
        MoveTo(place + CVector3{0, CTerrain::GetInstance().GetHeight(place) + 300, 0}, {0.3f, -0.1f, 1});
        // The drops and the sun's glare are drawn from the shared random sequence, which reading effects reseeds from
        // the clock: each place starts from the same seed, so that the three compare the same drops.
        SeedRandom(1);
        for (int update = 0; update < 260; ++update)
            Step();
        // The drops' sprite comes from a loader thread, which a busy machine runs late.
        FinishLoading();
        Step();
        const Image before = Capture();
        test::SavePng(name, before);
        Step();
        return std::pair(CWeather::GetInstance().GetPrecipitationKind(),
                         test::CountChangedPixels(before, Capture(), 20));
    };
    // North is along z and east along x: compared with the dry place, the snowy one differs only
    // in z and the rainy one only in x.
    const auto [dryKind, dry] = changeAt(141800, 141800, "scene_dry");
    const auto [snowKind, snow] = changeAt(141800, 250000, "scene_snow");
    const auto [rainKind, rain] = changeAt(330000, 141800, "scene_rain");
    EXPECT_EQ(dryKind, 0);
    EXPECT_EQ(snowKind, 67);
    EXPECT_EQ(rainKind, 101);
    // The dry place gives the change that a frame brings without anything falling. Snow and rain
    // have to exceed it by more than 30 pixels.
    EXPECT_GT(snow, dry + 30);
    EXPECT_GT(rain, dry + 30);
}

TEST_F(SceneLayerTest, Zone100DrawsNoCharacterShadows)
{
    EnterZone("Zone8");
    const CVector3 eye = test::kSampleVillage + CVector3{0, 300, -1200};
    MoveTo(eye, {0, -0.2f, 1});
    CY3DGeneralChrModel* figure = CSceneLayer::AddCharacter("PC_MAN.GCMDS", "FACE01", "HAIR01");
    ASSERT_TRUE(figure);
    const CVector3 feet = eye + CVector3{0, 0, 500};
    figure->SetPosition({feet.x, CTerrain::GetInstance().GetHeight(feet), feet.z});
    Step();
    FinishLoading();
    test::SavePng("scene_figure", Capture());

    const auto drawsIn = [this](const char* zone) {
        // Only the name is changed and no zone is loaded, so the scene stays the same and fewer
        // draw calls can come only from what depends on the name.
        CSceneLayer::ZoneName = zone;
        return test::DeviceUseOf([this] { Capture(); }).drawCalls;
    };
    const int64_t withShadows = drawsIn("Zone8");
    EXPECT_LT(drawsIn("Zone100"), withShadows);
    // The second way to lose the shadows: with a shadow texture size of 0, Zone8 also takes fewer
    // draw calls than before.
    CSceneLayer::ShadowTextureSize = 0;
    EXPECT_LT(drawsIn("Zone8"), withShadows);
    CSceneLayer::DeleteCharacter(figure);
}

/// The zone load reads the water's 63 frames, but their textures are made only when water is first drawn, all of them
/// at once, and the water is the same picture as with textures made at the load.
TEST_F(SceneLayerTest, TheWatersTexturesAreMadeWhenWaterIsFirstDrawn)
{
    std::array<CTexture, 63>& frames = CSceneLayer::WaterTextures;
    const auto made = [&] {
        return std::ranges::count_if(frames, [](const CTexture& frame) { return frame.GetTexture() != nullptr; });
    };
    EXPECT_EQ(made(), 0);
    EXPECT_TRUE(frames.back().GetName().ends_with("water0062.dds")) << frames.back().GetName();

    const CVector3 eye = test::kSampleVillage + CVector3{0, 1600, -2000};
    MoveTo(eye, {0, -1, 1});
    const CMapWaterRecord water{.left = test::kSampleVillage.x - 3000,
                                .nearEdge = test::kSampleVillage.z - 1000,
                                .width = 6000,
                                .depth = 6000,
                                .height = 600,
                                .color = kOpaqueWhite};
    // The water is advanced once here and then left alone, so the picture drawn now and the one
    // after reloading show the same frame of it.
    CTerrain::GetInstance().GetWater().Advance(20);
    const auto drawWater = [&] {
        return RenderFrame([&] {
            SetWaterStates(Device());
            CTerrain::GetInstance().GetWater().RenderFlat(Device(), water, {});
        });
    };
    const Image drawn = drawWater();
    EXPECT_EQ(made(), 63);
    EXPECT_GT(test::CountOtherPixels(drawn, 0x000000), 50000u);

    // The names loaded below carry no path, so the folder has to be set first.
    SetTextureFolder(GetDataPaths().NatureObjectTexturePath);
    for (CTexture& frame : frames)
        frame.Unload();
    // Loaded directly, the textures exist at once, before water is drawn. Numbers 0 to 62 give
    // water0000.dds to water0062.dds, and the picture must match the earlier one to the pixel.
    for (size_t frame = 0; frame < frames.size(); ++frame)
        frames[frame].Load(Format("water%04d.dds", static_cast<int>(frame)));
    EXPECT_EQ(made(), 63);
    EXPECT_EQ(test::CountChangedPixels(drawWater(), drawn, 0), 0u);
    // The frames' pictures differ, so the comparison sees which frame is drawn.
    CTerrain::GetInstance().GetWater().Advance(10);
    EXPECT_GT(test::CountChangedPixels(drawWater(), drawn), 1000u);
}

TEST_F(SceneLayerTest, AZoneChangesBoundsHoldTheBodyOnceItMovesAgain)
{
    const CVector3 lower{140000, 0, 140000};
    const CVector3 upper{143000, 0, 143000};
    Layer().ChangeZone(false, test::SampleInstall("Zone8.y3s"), "Zone8", lower, upper);
    MoveTo(test::kSampleVillage + CVector3{0, 500, 0});
    // The start-up zone's load and this one's each rest it for 60 frames.
    for (int frame = 0; frame < 120; ++frame)
        Step();
    ASSERT_FALSE(CCollision::GetInstance().IsDisabled());

    const CVector3 outside{145000, 3000, 141800};
    ContactState state = ContactState::Free;
    const CVector3 moved = CCollision::GetInstance().MoveBody(outside, {}, outside, state, false);
    // x = 145000 lies beyond the upper bound and is held at 143000, while z = 141800 lies between
    // 140000 and 143000 and stays as it was.
    EXPECT_EQ(moved.x, upper.x);
    EXPECT_EQ(moved.z, outside.z);
}
