#include "benchmarks/crowd/DeviceClock.h"
#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/ViewRanges.h"
#include "common/base/Random.h"
#include "tests/support/terrain/TestTerrain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
constexpr CVector3 kEye{79000, 3500, 79000};
constexpr int kZoneSide = 4;
constexpr int kWindowSide = 3;

std::vector<CVector3> PlacesAroundTheEye()
{
    CRandom15 random;
    std::vector<CVector3> places(1000);
    for (CVector3& place : places)
        place = kEye + CVector3{random.Between(-15000, 15000), 0, random.Between(-15000, 15000)};
    return places;
}

/// The least that a height asks for: the sector under the point in the window of sectors around the viewer, and the
/// plane of one of its cell's two triangles through three of that sector's samples.
class CBareHeights
{
public:
    explicit CBareHeights(const ZoneFile& zone)
    {
        for (int row = 0; row < kWindowSide; ++row)
        {
            for (int column = 0; column < kWindowSide; ++column)
                m_window[row * kWindowSide + column] = &zone.heights.at({kCorner.x + column, kCorner.z + row}).heights;
        }
    }

    float HeightAt(const CVector3& place) const
    {
        const int column = static_cast<int>(std::floor(place.x / kSectorSize)) - kCorner.x;
        const int row = static_cast<int>(std::floor(place.z / kSectorSize)) - kCorner.z;
        const SectorHeights& heights = *m_window[row * kWindowSide + column];
        const float x = (place.x - static_cast<float>((kCorner.x + column) * kSectorSize)) / kCellSize;
        const float z = (place.z - static_cast<float>((kCorner.z + row) * kSectorSize)) / kCellSize;
        const int i = std::min(static_cast<int>(x), kCellsPerSide - 1);
        const int j = std::min(static_cast<int>(z), kCellsPerSide - 1);
        const float u = x - static_cast<float>(i);
        const float v = z - static_cast<float>(j);
        const float start = heights[SampleIndex(i, j)];
        const float side = heights[u > v ? SampleIndex(i + 1, j) : SampleIndex(i, j + 1)];
        const float end = heights[SampleIndex(i + 1, j + 1)];
        return start + (side - start) * std::max(u, v) + (end - side) * std::min(u, v);
    }

private:
    static constexpr SectorCell kCorner{SectorCellOf(kEye).x - kWindowSide / 2, SectorCellOf(kEye).z - kWindowSide / 2};

    std::array<const SectorHeights*, kWindowSide * kWindowSide> m_window{};
};

/// The terrain's queries and the bare ones take turns in each round, so that a busy moment of the machine weighs on
/// both alike; "againstBare" is the median round's ratio of the one's time to the other's.
void QueryHeights(benchmark::State& state, float threshold)
{
    test::CTestTerrain world({.terrainGridSize = kWindowSide});
    GetViewRanges().TessellationThreshold = threshold;
    const ZoneFile zone = test::MakeLand(kZoneSide, test::RollingHills);
    const CBareHeights bare(zone);
    world.SetZone(zone);
    world.MoveTo(kEye);

    using Clock = std::chrono::steady_clock;
    const std::vector<CVector3> places = PlacesAroundTheEye();
    std::vector<double> ratios;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (const CVector3& place : places)
            benchmark::DoNotOptimize(world.Terrain().GetHeight(place));
        const auto middle = Clock::now();
        for (const CVector3& place : places)
            benchmark::DoNotOptimize(bare.HeightAt(place));
        const auto end = Clock::now();
        ratios.push_back(std::chrono::duration<double>(middle - start) / std::chrono::duration<double>(end - middle));
    }
    const auto median = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), median, ratios.end());
    state.counters["againstBare"] = ratios.empty() ? 1e9 : *median;
}

void HeightsOnFinestMesh(benchmark::State& state)
{
    QueryHeights(state, 0);
}

void HeightsOnCoarsestMesh(benchmark::State& state)
{
    QueryHeights(state, 1e9f);
}

/// The frames whose device calls are kept, to be made again on a device that does nothing beside the timed frames.
constexpr int kRecordedFrames = 10;

/// A frame of the terrain: the viewer's cell looked at again, the terrain's update and its passes with the plants, and
/// the frame presented. The device's calls are timed on their own (DeviceClock.h), and the rest of the frame is the
/// terrain's own work. That is held against making the same calls, with their arguments, on a device that does
/// nothing, a recorded call beside each call of the timed frames: the least that a frame asking for this drawing can
/// cost, which neither waits for the renderer nor slows with it, and takes the same share of the machine as the frame.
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
    bench::TimeDeviceCalls(BaseGraphicsLayer::GetDriverDevice());
    const auto frame = [&] {
        world.MoveTo(kEye);
        world.Terrain().Update(1);
        world.BeginFrame();
        world.Draw();
        world.PresentFrame();
    };

    bench::StartRecordingDeviceCalls();
    for (int i = 0; i < kRecordedFrames; ++i)
        frame();
    bench::StopRecordingDeviceCalls();
    const int64_t recordedCalls = bench::RecordedDeviceCalls();
    bench::ReplayBesideDeviceCalls(true);

    // One counter times the frames, the device's calls and the idle ones, so that what is left is exact. Each frame is
    // a round: its own work against the idle calls made beside its calls, in the same moments.
    std::vector<double> ownTimes;
    std::vector<double> idleTimes;
    std::vector<double> ratios;
    for (auto _ : state)
    {
        const double start = bench::ClockSeconds();
        const double deviceBefore = bench::DeviceTimeSoFar().seconds;
        const double idleBefore = bench::IdleReplaySoFar();
        frame();
        const double whole = bench::ClockSeconds() - start;
        const double device = bench::DeviceTimeSoFar().seconds - deviceBefore;
        const double idle = bench::IdleReplaySoFar() - idleBefore;
        const double own = whole - device - idle;
        ownTimes.push_back(own);
        idleTimes.push_back(idle);
        ratios.push_back(idle > 0 ? own / idle : 1e9);
    }
    bench::ForgetRecordedCalls();
    const double ownMicroseconds = bench::Median(ownTimes) * 1e6;
    const double idleMicroseconds = bench::Median(idleTimes) * 1e6;
    std::printf(
        "Terrain frames: %zu, %.0f device calls a frame; the middle own work %.1f us a frame, the same calls on "
        "a device that does nothing %.1f us\n",
        ratios.size(), static_cast<double>(recordedCalls) / kRecordedFrames, ownMicroseconds, idleMicroseconds);
    state.counters["ownMicroseconds"] = ownMicroseconds;
    state.counters["idleMicroseconds"] = idleMicroseconds;
    state.counters["againstIdle"] = bench::Median(ratios);
    state.counters["callsPerFrame"] = static_cast<double>(recordedCalls) / kRecordedFrames;
}

BENCHMARK(HeightsOnFinestMesh);
BENCHMARK(HeightsOnCoarsestMesh);
// A frame is a few milliseconds on the software renderer, so forty rounds to a repetition.
BENCHMARK(TerrainFrame)->Arg(12)->Iterations(40);

const bench::Target kFineHeights("A height query on the finest tessellation against finding its sector and "
                                 "interpolating three of its samples bare",
                                 bench::Counter("HeightsOnFinestMesh", "againstBare"), 2.5);
const bench::Target kCoarseHeights("A height query on the coarsest tessellation against finding its sector and "
                                   "interpolating three of its samples bare",
                                   bench::Counter("HeightsOnCoarsestMesh", "againstBare"), 2.5);
// A frame's calls on the device that does nothing take a few tens of microseconds, which one pause of the thread
// can double: each frame's own work is held against the idle calls made in the same moments, and the middle frame's
// ratio of the repetition counts.
const bench::Target kFrame("The terrain's own work in a frame in a zone of 144 sectors, against making the frame's "
                           "device calls with their arguments on a device that does nothing beside them, the middle "
                           "of 40 frames",
                           bench::Counter("TerrainFrame/12", "againstIdle"), 5);
// More calls would raise that floor with them and ease the ratio: the frame makes 1,359.
const bench::Target kFrameCalls("Device calls a frame of the terrain in a zone of 144 sectors",
                                bench::Counter("TerrainFrame/12", "callsPerFrame"), 1500);
} // namespace
