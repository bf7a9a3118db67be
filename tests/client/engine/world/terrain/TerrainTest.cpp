/*
 * Moves a viewer over small worlds and checks which sectors the terrain loads, how it answers
 * queries and what it draws. The window of sectors follows the viewer, and its meshes must meet
 * without gaps. Other tests cover tree marks, grass textures and the night light, and the drawing
 * tests count pixels, draw calls and heap allocations. CSceneLayer's values and the clear color
 * are static, so tests put back those that would disturb others.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/world/SceneLayer.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/terrain/TestTerrain.h"

#include <set>
#include <tuple>

namespace
{
using test::CTestTerrain;

// The default offset lies well inside a sector, and a small one lies near its corner at the lowest
// x and z.
constexpr CVector3 InSector(int x, int z, float offset = 15000)
{
    return SectorCell{x, z}.Origin() + CVector3{offset, 4000, offset};
}

std::vector<SectorCell> CellsOf(CTerrain& terrain)
{
    std::vector<SectorCell> cells;
    for (const CTerrainSector& sector : terrain.GetSectors())
        cells.push_back(sector.GetCell());
    return cells;
}

// Compares slot by slot, so a sector that stays loaded must also keep its slot. The second list
// must be at least as long as the first.
int CountChanges(const std::vector<SectorCell>& before, const std::vector<SectorCell>& after)
{
    int changes = 0;
    for (size_t k = 0; k < before.size(); ++k)
        changes += before[k] != after[k];
    return changes;
}

/// Edges that no triangle shares the other way round, other than those on the window's rim.
int CountOpenEdges(CTerrain& terrain, SectorCell center, int gridSize)
{
    using Point = std::pair<int, int>;
    // Edges have a direction. Two triangles of the same winding run along a shared edge in
    // opposite ways, so an edge without its reverse borders a gap or a vertex that only one side
    // has.
    std::set<std::pair<Point, Point>> edges;
    for (const CTerrainSector& sector : terrain.GetSectors())
    {
        const CGroundMesh& mesh = sector.GetMesh();
        const auto pointOf = [&](size_t index) {
            const int sample = mesh.GetVertexSamples()[mesh.GetIndices()[index]];
            // Points are counted across the whole window, so the last sample of one sector and the
            // first of the next get the same number and their edges can match. In a window of 3,
            // the sector left of the center starts at 0.
            return Point{(sector.GetCell().x - center.x + gridSize / 2) * kCellsPerSide + sample % kSamplesPerSide,
                         (sector.GetCell().z - center.z + gridSize / 2) * kCellsPerSide + sample / kSamplesPerSide};
        };
        // The corner after a triangle's last is its first: index 5 pairs with 5 - 2 + 0 = 3.
        for (size_t index = 0; index < mesh.GetIndices().size(); ++index)
            edges.insert({pointOf(index), pointOf(index - index % 3 + (index + 1) % 3)});
    }

    // An edge is on the rim only if both ends share a coordinate that is 0 or the window's full
    // width. One that merely touches the rim still counts.
    const auto isRim = [&](int a, int b) { return a == b && a % (gridSize * kCellsPerSide) == 0; };
    return static_cast<int>(std::ranges::count_if(edges, [&](const auto& edge) {
        const auto& [from, to] = edge;
        return !edges.contains({to, from}) && !isRim(from.first, to.first) && !isRim(from.second, to.second);
    }));
}

class TerrainWindow : public testing::TestWithParam<int>
{
};

TEST_P(TerrainWindow, ABorderCrossingReloadsOneLineWithoutCracks)
{
    const int size = GetParam();
    CTestTerrain world({.terrainGridSize = size});
    CTerrain& terrain = world.Terrain();
    world.SetZone(test::MakeLand(10, test::RollingHills));
    world.MoveTo(InSector(4, 4));

    // Each step names the new center and the sectors it replaces. One step sideways replaces a
    // line. The diagonal step replaces a row and a column that share a sector, 5 for a window of
    // 3. The last jump of nine sectors exceeds even the window of 7, so nothing is kept.
    const std::pair<SectorCell, int> kSteps[] = {
        {{4, 4}, 0}, {{5, 4}, size}, {{5, 3}, size}, {{4, 4}, 2 * size - 1}, {{-5, 4}, size * size}};
    for (const auto& [center, reloads] : kSteps)
    {
        const std::vector<SectorCell> before = CellsOf(terrain);
        world.MoveTo(InSector(center.x, center.z, 300));
        EXPECT_EQ(CountChanges(before, CellsOf(terrain)), reloads);
        EXPECT_EQ(CountOpenEdges(terrain, center, size), 0);

        // Goes one sector past the window on both sides, from -2 to 2 for a window of 3. Heights
        // must exist up to the window's edge, but grass tables only in the sectors next to the
        // center, whatever the window's size.
        for (int dx = -size / 2 - 1; dx <= size / 2 + 1; ++dx)
        {
            const CVector3 place = InSector(center.x + dx, center.z + 1);
            EXPECT_EQ(terrain.GetHeight(place) != 0, std::abs(dx) <= size / 2);
            EXPECT_EQ(terrain.GetGrassTable(place.x, place.z) != nullptr, std::abs(dx) <= 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerrainWindow, testing::Values(3, 5, 7));

TEST(Terrain, RoutesQueriesAndFollowsTheViewer)
{
    CTestTerrain world({.terrainGridSize = 3});
    CTerrain& terrain = world.Terrain();
    ZoneFile zone;
    zone.heights[{4, 4}].heights.fill(1200);
    world.SetZone(zone);
    world.MoveTo(InSector(4, 4, 10));

    // The last unit before the border still has this sector's 1200; the border itself belongs to
    // the next sector, which has no record and lies at 500.
    EXPECT_EQ(terrain.GetHeight(5 * kSectorSize - 1, 4 * kSectorSize), 1200);
    EXPECT_EQ(terrain.GetHeight(5 * kSectorSize, 4 * kSectorSize), 500);
    // Converting such floats to an integer cell would be undefined in C++. The answer is the 0
    // that stands for no ground.
    for (const float nowhere : {NAN, INFINITY, -1e30f})
        EXPECT_EQ(terrain.GetHeight(nowhere, 4 * kSectorSize), 0);

    std::vector<CVector3> points;
    terrain.GetGroundTriangle(InSector(4, 4), points);
    EXPECT_EQ(std::ranges::count(points, CVector3{4 * kSectorSize, 1200, 4 * kSectorSize}), 1);

    // The viewer was last at offset 10. At 492 the check sees no new cell, at 493 it does, and it
    // reports a change once, so asking again gives false.
    CViewCamera::GetInstance().SetPosition(InSector(4, 4, 492));
    EXPECT_FALSE(terrain.CheckViewerCell());
    CViewCamera::GetInstance().SetPosition(InSector(4, 4, 493));
    EXPECT_TRUE(terrain.CheckViewerCell());
    EXPECT_FALSE(terrain.CheckViewerCell());

    terrain.Unload();
    world.MoveTo(InSector(4, 4));
    EXPECT_EQ(terrain.GetHeight(InSector(4, 4)), 0);
    // The viewer's sector has not changed, so a move alone loads nothing after Unload. Forgetting
    // the cells makes the next move load them again.
    terrain.ResetCells();
    world.MoveTo(InSector(4, 4));
    EXPECT_EQ(terrain.GetHeight(InSector(4, 4)), 1200);

    // The light burns before 4 and after 20, with both hours themselves excluded, and a switch
    // that is off overrules the hour.
    const std::tuple<float, bool, bool> hours[] = {
        {3.9f, true, true}, {4.0f, true, false}, {20.0f, true, false}, {20.1f, true, true}, {22.0f, false, false}};
    for (const auto& [hour, isSwitchedOn, isLit] : hours)
    {
        CSceneLayer::HourOfDay = hour;
        CSceneLayer::NightLightSwitch = isSwitchedOn;
        terrain.Update(1);
        EXPECT_EQ(CSceneLayer::NightLight, isLit) << hour;
    }
    CSceneLayer::NightLightSwitch = true;
}

TEST(TreeField, KeepsTreesThatHaveAMeshAndMarksThemByDistance)
{
    using Mark = CTreeField::Mark;
    SectorHeights heights{};
    heights[SampleIndex(2, 1)] = 77;
    CTreeField field;
    // Each entry is a kind and a cell. The top two bits of the kind are dropped, so 0xC0 | 29 is
    // kind 29, while 30 and 255, which leaves 63, are refused. Column 65 is outside the sector,
    // and of two trees in cell 0, 0 the later one wins.
    field.SetFromRecord({{{3, 0, 0}, {0xC0 | 29, 2, 1}, {30, 3, 0}, {255, 4, 0}, {1, 65, 0}, {4, 0, 0}}}, {}, heights);

    EXPECT_EQ(field.FindTree(0, 0)->kind, 4);
    EXPECT_EQ(field.FindTree(2, 1)->kind, 29);
    EXPECT_EQ(field.FindTree(2, 1)->position, (CVector3{2 * kCellSize, 77, kCellSize}));
    for (const auto& [i, j] : {std::pair{3, 0}, {4, 0}, {0, 1}, {65, 0}, {-1, 0}})
        EXPECT_FALSE(field.FindTree(i, j)) << i;

    // The viewer's height of 9000 does not count, or 5000 could not be near. The limits fall on
    // 5000, which is still near, and 90000, which is already hidden.
    const std::pair<float, Mark> kMarks[] = {
        {5001, Mark::Far}, {90000, Mark::Hidden}, {89999, Mark::Far}, {5000, Mark::Near}, {-90001, Mark::Near}};
    for (const auto& [x, mark] : kMarks)
    {
        field.UpdateMarks({x, 9000, 0}, 5000);
        EXPECT_EQ(field.FindTree(0, 0)->mark, mark) << x;
    }
}

TEST(Terrain, ASectorTakesItsOwnGrassTextureOnlyWhenAskedTo)
{
    const test::CTempFolder folder;
    const Bytes picture = ReadWholeFile(test::SampleInstall("Texture\\WideTexture\\Zone8\\Ground0_0.dds")).value();
    folder.Write("GrassTexture4_4.dds", picture);

    // Sectors without a file of their own must not ask for one, which would report it missing.
    for (const int isOn : {0, 1})
    {
        CTestTerrain world({.plants = 0, .sectorGrassTextures = isOn, .terrainGridSize = 3});
        // The path has to be set before the zone and the move load any sectors. Only sector 4, 4
        // finds a file under its name.
        GetDataPaths().WideTexturePath = folder.Path();
        world.SetZone({});
        world.MoveTo(InSector(4, 4));
        for (const CTerrainSector& sector : world.Terrain().GetSectors())
        {
            const bool hasOwn = isOn && sector.GetCell() == SectorCell{4, 4};
            EXPECT_EQ(sector.GetGrassTexture().GetTexture() != nullptr, hasOwn) << sector.GetCell().x;
        }
    }
}

TEST(TerrainDrawing, TheSampleWorldShowsFromEveryDirection)
{
    constexpr uint32_t kSky = 0xFFA8CCEC;
    constexpr uint32_t kGrass = 0xFF608838;
    CTestTerrain world({}, {800, 450});
    // A hole in the ground would show this exact color, which the foreground check below looks
    // for.
    BaseGraphicsLayer::SetClearColor(kSky);
    world.SetZone(test::SampleLand());

    const std::tuple<const char*, CVector3, CVector3> kViews[] = {
        {"north", {141800, 1260, 141000}, {0, -0.08f, 1}},    {"west", {140500, 1260, 141800}, {-1, -0.08f, -0.3f}},
        {"lake", {145400, 1300, 144200}, {1, -0.1f, 0.75f}},  {"stage", {138647, 1200, 144922}, {0.35f, 0, 0.94f}},
        {"above", {133000, 9000, 131000}, {1, -0.45f, 1.1f}},
    };
    for (const auto& [name, eye, direction] : kViews)
    {
        world.MoveTo(eye, direction);
        // Gives the plants time to fade in before the picture is taken.
        for (int tick = 0; tick < 90; ++tick)
            world.Terrain().Update(1);

        const Image frame = world.Capture();
        test::SavePng(std::string("terrain_") + name, frame);
        const Image foreground = test::Crop(frame, 0, 250, 800, 200);
        EXPECT_EQ(test::CountPixels(foreground, kSky, 0), 0u) << name;
        EXPECT_GT(test::CountPixels(foreground, kGrass, 40), foreground.pixels.size() / 20) << name;
    }

    // The views above have already drawn this world, so what is measured is a frame in a running
    // game, which must not allocate.
    const auto frame = [&] {
        world.Terrain().Update(1);
        world.BeginFrame();
        world.Draw();
        world.PresentFrame();
    };
    EXPECT_EQ(test::HeapUseOf(frame).allocations, 0);
    BaseGraphicsLayer::SetClearColor(0);
}

TEST(TerrainDrawing, LayersShowNearbyAndTheReflectionStaysPlain)
{
    CTestTerrain world({.plants = 0, .terrainGridSize = 3});
    ZoneFile zone = test::SampleLand();
    // Trees and water would add draw calls of their own; without them the count is that of the
    // ground's layers.
    zone.trees.clear();
    zone.water.clear();
    world.SetZone(zone);

    const auto drawCalls = [&](void (CTerrain::*pass)(IDirect3DDevice8*)) {
        return test::DeviceUseOf([&] { world.RenderFrame([&] { (world.Terrain().*pass)(world.Device()); }); })
            .drawCalls;
    };

    // The village's sector has three layers, and the others one each.
    for (const auto& [gap, extraLayers] : {std::pair{10500, 2}, {10505, 0}})
    {
        // The viewer stands in row 3 and looks toward the village in row 4. At a gap of 10500 its
        // two further layers are drawn, and five units farther back they are not.
        world.MoveTo({141800, 5000, static_cast<float>(4 * kSectorSize - gap)});
        const int64_t inView = std::ranges::count_if(world.Terrain().GetSectors(), &CTerrainSector::IsInView);
        // Fewer than the window's nine sectors in view shows that some were culled.
        EXPECT_LT(inView, 9);
        EXPECT_EQ(drawCalls(&CTerrain::Render), inView + extraLayers);
        EXPECT_EQ(drawCalls(&CTerrain::RenderReflection), inView);
    }

    CSceneLayer::InsideInnerHouse = true;
    EXPECT_EQ(drawCalls(&CTerrain::Render), 0);
    CSceneLayer::InsideInnerHouse = false;
}

TEST(TerrainDrawing, TreesSwayInPlace)
{
    for (const int sway : {0, 1})
    {
        CTestTerrain world({.plants = 0, .farGrass = 1, .terrainGridSize = 3, .grassAndTreeSway = sway});
        ZoneFile zone;
        zone.trees[{4, 4}].trees = {{0, 10, 10}, {0, 14, 25}};
        world.SetZone(zone);
        // The viewer ends up at height 700, 2000 before the first tree, so the crowns stand in the
        // picture's upper part against the black background.
        world.MoveTo(InSector(4, 4, 10 * kCellSize) - CVector3{0, 3300, 2000});

        const auto crowns = [&] { return test::Crop(world.Capture(), 0, 0, 320, 115); };
        const Image before = crowns();
        world.Terrain().Update(94);
        const Image after = crowns();
        EXPECT_EQ(test::CountChangedPixels(before, after) > 0, sway != 0);
        EXPECT_GT(test::CountOtherPixels(before, 0), 3000u);
        // Swaying may move pixels but not change the crowns' area by much, which would mean that
        // the trees had shifted or grown.
        EXPECT_NEAR(test::CountOtherPixels(after, 0), test::CountOtherPixels(before, 0), 500);
    }
}
} // namespace
