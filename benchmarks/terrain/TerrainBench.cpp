#include "benchmarks/support/Target.h"
#include "client/engine/world/ViewRanges.h"
#include "common/base/Random.h"
#include "tests/support/terrain/TestTerrain.h"

namespace
{
constexpr CVector3 kEye{79000, 3500, 79000};

void QueryHeights(benchmark::State& state, float threshold)
{
    test::CTestTerrain world({.terrainGridSize = 3});
    GetViewRanges().TessellationThreshold = threshold;
    world.SetZone(test::MakeLand(4, test::RollingHills));
    world.MoveTo(kEye);

    CRandom15 random;
    std::vector<CVector3> places(1000);
    for (CVector3& place : places)
        place = kEye + CVector3{random.Between(-15000, 15000), 0, random.Between(-15000, 15000)};

    for (auto _ : state)
    {
        for (const CVector3& place : places)
            benchmark::DoNotOptimize(world.Terrain().GetHeight(place));
    }
}

void HeightsOnFinestMesh(benchmark::State& state)
{
    QueryHeights(state, 0);
}

void HeightsOnCoarsestMesh(benchmark::State& state)
{
    QueryHeights(state, 1e9f);
}

/// The argument is the zone's side in sectors; the window lies inside it.
void TerrainFrame(benchmark::State& state)
{
    test::CTestTerrain world({.terrainGridSize = 5});
    ZoneFile zone = test::MakeLand(static_cast<int>(state.range(0)), test::RollingHills);
    for (const auto& [cell, heights] : zone.heights)
    {
        for (uint8_t k = 0; k < 20; ++k)
            zone.trees[cell].trees.push_back({k, static_cast<uint8_t>(3 * k), static_cast<uint8_t>(k * k % 64)});
    }
    world.SetZone(std::move(zone));
    world.MoveTo(kEye);
    world.Capture();

    // Reading the frame back waits for the device, so that no work is left for the next round.
    for (auto _ : state)
    {
        world.MoveTo(kEye);
        world.Terrain().Update(1);
        benchmark::DoNotOptimize(world.Capture());
    }
}

/// The same frames with nothing drawn: the renderer's clear, present and read-back.
void EmptyFrame(benchmark::State& state)
{
    test::CTestTerrain world({.terrainGridSize = 5});
    world.RenderFrame([] {});
    for (auto _ : state)
        benchmark::DoNotOptimize(world.RenderFrame([] {}));
}

BENCHMARK(HeightsOnFinestMesh);
BENCHMARK(HeightsOnCoarsestMesh);
// A frame is a few milliseconds on the software renderer, whose threads make single frames vary: each repetition
// measures many of them.
BENCHMARK(TerrainFrame)->Arg(12)->MinTime(0.3);
BENCHMARK(EmptyFrame)->MinTime(0.3);

const bench::Target kHeights("A height query on the finest tessellation against the coarsest",
                             bench::Ratio("HeightsOnFinestMesh", "HeightsOnCoarsestMesh"), 1.5);
const bench::Target kFrame("A terrain frame in a zone of 144 sectors against an empty frame read back",
                           bench::Ratio("TerrainFrame/12", "EmptyFrame"), 6);
} // namespace
