#include "benchmarks/support/Target.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/ControlCamera.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/world/TestWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
constexpr float kFollowDistance = CControlCamera::kStartSecondDistance;
/// How far the point looked at stands in front of the wall: nearer than any lift of the eye clears.
constexpr float kWallGap = 10;
constexpr float kEyeHeight = 120;

/// A point looked at just in front of the back wall of a house of the village, with the yaw that turns the eye toward
/// the house.
struct WallSpot
{
    CVector3 lookAt;
    float yaw = 0;
};

std::optional<WallSpot> FindWallSpot()
{
    std::optional<WallSpot> spot;
    test::ForEachWalledHouse([&](const CHouseObject&, CVector3 middle) {
        if (spot)
            return;
        CVector3 out = middle - test::kSampleVillage;
        out.y = 0;
        out.Normalize();
        middle.y = CTerrain::GetInstance().GetHeight(middle) + kEyeHeight;
        const std::optional<CVector3> wall = test::FirstWall(middle + out * 2000, middle);
        if (!wall)
            return;
        spot = WallSpot{*wall + out * kWallGap, std::atan2(out.z, -out.x)};
    });
    return spot;
}

/// What the eye's placement asks for at the least: the house triangles along the one segment from the point looked at
/// to the eye, their tests, and the height of the ground under the eye.
CVector3 PlaceWithOneQuery(const CVector3& lookAt, float yaw, float pitch, float distance)
{
    const CVector3 direction{std::cos(pitch) * std::cos(yaw), std::sin(pitch), -std::cos(pitch) * std::sin(yaw)};
    const CVector3 end = lookAt + direction * distance;
    std::vector<CVector3> points;
    CTerrain::GetInstance().GetHouseTrianglesAlongSegment(lookAt, end, points);
    float reach = distance;
    for (size_t i = 0; i + 3 <= points.size(); i += 3)
    {
        float hit = 0;
        if (IntersectRayTriangle(lookAt, end, TriangleCorners(&points[i], 3), hit) && hit > 0 && hit < reach)
            reach = hit;
    }
    CVector3 eye = lookAt + direction * reach;
    eye.y = std::max(eye.y, CTerrain::GetInstance().GetHeight(eye) + 30);
    return eye;
}

/// The eye placed against a wall that holds it nearer than the nearest view from the lowest tilt up to the highest,
/// and the placement with one query at the same spot take turns in each round, so that a busy moment of the machine
/// weighs on both alike; "againstOneQuery" is the median round's ratio of the one's time to the other's.
void PlaceEyeAgainstAWall(benchmark::State& state)
{
    test::CTestWorld world({.plants = 0, .terrainGridSize = 3});
    world.EnterZone("Zone8");
    const CVector3 overVillage = test::kSampleVillage + CVector3{-3500, 900, -3500};
    world.MoveTo(overVillage, test::kSampleVillage - overVillage);
    // A house takes its walls once it has been drawn.
    world.Capture();
    world.Step();
    world.FinishLoading();
    const std::optional<WallSpot> spot = FindWallSpot();
    if (!spot)
        return state.SkipWithError("no house of the village has walls to meet");
    const CVector3 eye =
        CControlCamera::SetCollisionPosition(spot->lookAt, spot->yaw, CControlCamera::kMinPitch, kFollowDistance);
    if (Vec3Distance(eye, spot->lookAt) >= 100)
        return state.SkipWithError("the wall does not hold the eye");

    constexpr int kPlacements = 100;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int i = 0; i < kPlacements; ++i)
            benchmark::DoNotOptimize(CControlCamera::SetCollisionPosition(spot->lookAt, spot->yaw,
                                                                          CControlCamera::kMinPitch, kFollowDistance));
        const auto middle = Clock::now();
        for (int i = 0; i < kPlacements; ++i)
            benchmark::DoNotOptimize(
                PlaceWithOneQuery(spot->lookAt, spot->yaw, CControlCamera::kMinPitch, kFollowDistance));
        const auto end = Clock::now();
        ratios.push_back(std::chrono::duration<double>(middle - start) / std::chrono::duration<double>(end - middle));
    }
    const auto median = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), median, ratios.end());
    state.counters["againstOneQuery"] = ratios.empty() ? 1e9 : *median;
}

BENCHMARK(PlaceEyeAgainstAWall);

const bench::Target kWallPlacement("The game camera's eye placed against a wall that holds it from every tilt, against "
                                   "placing it with the one query of the house triangles along its segment",
                                   bench::Counter("PlaceEyeAgainstAWall", "againstOneQuery"), 5);
} // namespace
