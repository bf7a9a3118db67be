#include "benchmarks/crowd/DeviceClock.h"
#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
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
/// Down on the ground ahead of the eye.
constexpr CVector3 kToLookAtPoint{0, -3300, 2500};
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

/// The frames whose device calls are kept, to be made again on a device that does nothing: a round's frames.
constexpr int kRecordedFrames = 10;

/// Frames of the terrain: the viewer's cell looked at again, the terrain's update and its passes with the plants, and
/// the frame presented. Ten are drawn on the real device, and their calls kept with their arguments. Then, in rounds,
/// ten frames are drawn on a device that does nothing (DeviceClock.h) and timed as one, in turn with making the kept
/// calls on that device, the least that frames asking for this drawing can cost: what the frames take beyond that is
/// the terrain's own work, with no timer inside it. "againstIdle" is the middle round's own work against its calls.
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
    const auto frames = [&] {
        for (int i = 0; i < kRecordedFrames; ++i)
        {
            world.MoveTo(kEye);
            // As the game camera gives it, so that each tree in view is tested against the lines to a character.
            CViewCamera::GetInstance().SetLookAtPoint(kEye + kToLookAtPoint);
            world.Terrain().Update(1);
            world.BeginFrame();
            world.Draw();
            world.PresentFrame();
        }
    };

    bench::StartRecordingDeviceCalls();
    frames();
    bench::StopRecordingDeviceCalls();
    const int64_t recordedCalls = bench::RecordedDeviceCalls();

    // Frames on the idle device that made other calls, or reached the real one, would not be the frames measured.
    bool sameCalls = true;
    bench::SwapInIdleDevice(true);
    const bench::InTurnFigures figures = bench::TimeInTurn(
        state,
        [&] {
            const int64_t idleBefore = bench::IdleCallsSoFar();
            const int64_t realBefore = bench::DeviceTimeSoFar().calls;
            const double start = bench::ClockSeconds();
            frames();
            const double seconds = bench::ClockSeconds() - start;
            sameCalls &=
                bench::IdleCallsSoFar() - idleBefore == recordedCalls && bench::DeviceTimeSoFar().calls == realBefore;
            return seconds;
        },
        [&] {
            const double start = bench::ClockSeconds();
            bench::ReplayRecordedCalls(false);
            return bench::ClockSeconds() - start;
        });
    bench::SwapInIdleDevice(false);
    bench::ForgetRecordedCalls();
    if (!sameCalls)
        state.SkipWithError("the frames on the device that does nothing made other calls than on the real one");

    const double frameMicroseconds = figures.workMicroseconds / kRecordedFrames;
    const double idleMicroseconds = figures.bareMicroseconds / kRecordedFrames;
    std::printf("Terrain: %zu rounds of %d frames, %.0f device calls a frame; in the middle, %.1f us a frame on the "
                "device that does nothing, %.1f us of it its calls, and own work %.2f times the calls\n",
                figures.rounds, kRecordedFrames, static_cast<double>(recordedCalls) / kRecordedFrames,
                frameMicroseconds, idleMicroseconds, figures.againstBare - 1);
    // The frames take their calls and their own work, so the own work against the calls is one less than the ratio.
    state.counters["againstIdle"] = figures.againstBare - 1;
    state.counters["callsPerFrame"] = static_cast<double>(recordedCalls) / kRecordedFrames;
}

BENCHMARK(HeightsOnFinestMesh);
BENCHMARK(HeightsOnCoarsestMesh);
// Forty rounds to a repetition, so that the middle of its ratios is not left to a few.
BENCHMARK(TerrainFrame)->Arg(12)->Iterations(40)->UseManualTime();

const bench::Target kFineHeights("A height query on the finest tessellation against finding its sector and "
                                 "interpolating three of its samples bare",
                                 bench::Counter("HeightsOnFinestMesh", "againstBare"), 2.5);
const bench::Target kCoarseHeights("A height query on the coarsest tessellation against finding its sector and "
                                   "interpolating three of its samples bare",
                                   bench::Counter("HeightsOnCoarsestMesh", "againstBare"), 2.5);
// Ten frames' calls on the device that does nothing take about 30 us, which one pause of the thread can double: each
// round's own work is held against the calls made beside it, and the middle round counts. Alone that came to 4.11 to
// 4.20 in single repetitions once; now it came to 2.86 and 2.75 in two runs beside other work, where the limit of 6
// that it had let own work twice as slow meet it.
const bench::Target kFrame("The terrain's own work in 10 frames in a zone of 144 sectors, drawn on a device that does "
                           "nothing, against making the same frames' device calls with their arguments on it, the "
                           "middle of 40 rounds in turn",
                           bench::Counter("TerrainFrame/12", "againstIdle"), 4.5);
// More calls would raise that floor with them and ease the ratio: the frame makes 1,359.
const bench::Target kFrameCalls("Device calls a frame of the terrain in a zone of 144 sectors",
                                bench::Counter("TerrainFrame/12", "callsPerFrame"), 1500);
} // namespace
