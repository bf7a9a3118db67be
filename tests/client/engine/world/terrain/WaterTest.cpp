/*
 * Checks the flat animated water, the rippling water that mirrors a cube texture, and the grid of
 * points that a player disturbs. Pictures come from a small world whose viewer is placed so that
 * single pixels tell what is drawn there. The grid is also tested by its numbers, for its valid
 * sizes and for the heights after one disturbance.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/texture/Surface.h"
#include "client/engine/world/terrain/PassStates.h"
#include "client/engine/world/water/BumpWater.h"
#include "client/engine/world/water/WaterGrid.h"
#include "common/base/math/Color.h"
#include "tests/support/terrain/TestTerrain.h"

namespace
{
using test::CTestTerrain;

constexpr RenderOption kSmallWorld{.plants = 0, .terrainGridSize = 3};

bool IsBlue(uint32_t color)
{
    return BlueOf(color) > RedOf(color) + 20;
}

TEST(Water, TheAnimationWrapsAfter63Frames)
{
    CWaterSurface water;
    // The frames add up from row to row, so their order matters: 0.8, 1.2, 62.7 and then 63.1,
    // which wraps to 0.1.
    for (const auto& [frames, expected] : {std::pair{0.8f, 0}, {0.4f, 1}, {61.5f, 62}, {0.4f, 0}})
    {
        water.Advance(frames);
        EXPECT_EQ(water.GetFrame(), expected);
    }
}

TEST(Water, APlaneCoversItsRectangleAndMoves)
{
    CTestTerrain world(kSmallWorld);
    ZoneFile zone;
    zone.water[{4, 4}] = {
        .left = 5000, .nearEdge = 4000, .width = 3000, .depth = 9000, .height = 600, .color = kOpaqueWhite};
    world.SetZone(zone);
    // The viewer is 1000 above the water and 1000 before its near edge, looking down at 45 degrees
    // along its left edge. The plane's near left corner is thus at the picture's center, and only
    // the pixel above and to the right of it is water.
    world.MoveTo(SectorCell{4, 4}.Origin() + CVector3{5000, 1600, 3000}, {0, -1, 1});

    const Image frame = world.Capture();
    EXPECT_TRUE(IsBlue(frame.At(165, 115)));
    EXPECT_FALSE(IsBlue(frame.At(155, 115)));
    EXPECT_FALSE(IsBlue(frame.At(165, 125)));

    world.Terrain().GetWater().Advance(10);
    EXPECT_GT(test::CountChangedPixels(frame, world.Capture()), 100u);
}

TEST(Water, RipplesMirrorTheCubeWhereTheDeviceHasTheirFormat)
{
    CTestTerrain world({.plants = 0, .waterReflections = 1, .terrainGridSize = 3});
    IDirect3DDevice8* device = world.Device();
    // Without support for the format there is no water object, and the caller has to do without.
    EXPECT_FALSE(CBumpWater::Create(device, static_cast<D3DFORMAT>(MAKEFOURCC('N', 'O', 'N', 'E'))));
    const auto water = CBumpWater::Create(device, D3DFMT_V16U16);
    ASSERT_TRUE(water);

    constexpr uint32_t kAhead = 0xFF00FF00;
    constexpr uint32_t kAbove = 0xFF0000FF;
    // Direct3D orders the faces +X, -X, +Y, -Y, +Z, -Z. Red on the others betrays a reflection
    // that looks the wrong way.
    constexpr uint32_t kFaces[] = {0xFFFF0000, 0xFFFF0000, kAbove, 0xFFFF0000, kAhead, 0xFFFF0000};
    ComPtr<IDirect3DCubeTexture8> cube;
    ASSERT_EQ(device->CreateCubeTexture(4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, cube.Put()), D3D_OK);
    for (size_t face = 0; face < std::size(kFaces); ++face)
    {
        ComPtr<IDirect3DSurface8> surface;
        cube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), 0, surface.Put());
        WriteSurface(surface.Get(), Image(4, 4, kFaces[face]));
    }

    world.MoveTo({50000, 1600, 50000}, {0, -1, 1});
    const auto capture = [&](int frame) {
        return world.RenderFrame([&] {
            SetWaterStates(device);
            SetTransform(device, D3DTS_WORLD, MatrixTranslation({kSectorSize, 600, kSectorSize}));
            water->Render(device, frame, 0xFF808080, cube.Get());
        });
    };
    const Image frame = capture(0);
    test::SavePng("water_ripples", frame);
    // The far water at the top is seen at a shallow angle and mirrors what is ahead; the near
    // water is seen steeply and mirrors what is above. The gray of 0x80 halves both colors.
    EXPECT_TRUE(test::IsColor(frame.At(160, 10), 0x008000));
    EXPECT_TRUE(test::IsColor(frame.At(160, 230), 0x000080));
    EXPECT_GT(test::CountChangedPixels(frame, capture(10)), 100u);

    ZoneFile zone;
    zone.water[{1, 1}] = {.width = kSectorSize, .depth = kSectorSize, .height = 600, .color = kOpaqueWhite};
    world.SetZone(zone);
    world.MoveTo({50000, 1600, 50000}, {0, -1, 1});
    // Whether the default format exists depends on the device, so the expectation asks Create: the
    // flat water is blue, and the rippling water is not.
    EXPECT_EQ(IsBlue(world.Capture().At(160, 120)), !CBumpWater::Create(device)) << "flat water stands in";
}

TEST(WaterGrid, ShapesNeedAnInteriorAndShortIndices)
{
    // A side needs 3 points to have an inner one, and 16-bit indices reach 65536 points: 256 * 256
    // fits exactly, 257 * 256 does not. The last two would slip past a check of the product alone,
    // as -4 * -4 is 16 and 65536 * 65536 wraps to 0 in 32 bits.
    for (const auto& [x, z, isValid] : {std::tuple{3, 3, true},
                                        {256, 256, true},
                                        {2, 9, false},
                                        {257, 256, false},
                                        {-4, -4, false},
                                        {65536, 65536, false}})
    {
        EXPECT_EQ((CWaterGrid::Shape{.pointsX = x, .pointsZ = z}.IsValid()), isValid) << x;
    }
}

TEST(WaterGrid, RipplesSpreadFromTheDisturbanceAndDraw)
{
    CTestTerrain world(kSmallWorld);
    CWaterGrid grid(world.Device(),
                    CWaterGrid::Shape::Of({MapEffectKind::WaterGrid, {1000, 0, 2000}, "", {600, 8, 20}, {24, 32}, {}}));
    EXPECT_TRUE(grid.LoadTextures("water00.dds", "sp.dds"));

    // This is 210 and 250 from the grid's origin, which at 20 a step falls on point 10, 12.
    const CVector3 player{1210, 0, 2250};
    grid.Disturb(player);
    EXPECT_EQ(grid.GetHeight(10, 12), 0);
    // The neighbors get half of the disturbance less a thirty-second, 0.5 * 31 / 32 = 0.484375,
    // times the effect's height of 8, while the point itself is back at 0.
    EXPECT_EQ(grid.GetHeight(9, 12), 8 * 0.484375);
    EXPECT_EQ(grid.GetHeight(10, 13), 8 * 0.484375);

    world.MoveTo({1220, 900, 1800}, {0, -0.6f, 1});
    const auto capture = [&] {
        return world.RenderFrame([&] {
            SetGroundStates(world.Device());
            DisableStage(world.Device(), 1);
            grid.Render(world.Device());
        });
    };
    for (int step = 0; step < 8; ++step)
        grid.Disturb(player);
    const Image rippled = capture();
    test::SavePng("water_grid", rippled);

    // An x of 900 lies before the grid's start at 1000. A player outside leaves the water flat at
    // once, without ripples dying away.
    grid.Disturb({900, 0, 2250});
    EXPECT_EQ(grid.GetHeight(9, 12), 0);
    const Image calm = capture();
    EXPECT_GT(test::CountChangedPixels(rippled, calm), 100u);
    EXPECT_TRUE(IsBlue(calm.At(160, 120)));
    EXPECT_TRUE(test::IsColor(calm.At(5, 5), 0));
}
} // namespace
