/*
 * Computes the terrain's height, colour and cover at a world position from noise, distances and
 * fixed tables, with no state that changes between calls. LandHeight shapes level clearings, hills
 * and the lake; GroundAt builds on it and on DistanceToPath, taking the slope from neighbouring
 * heights. The same place therefore gives the same answer in whatever order callers ask.
 */
#include "tools/sample/recipes/world/Land.h"

#include "client/engine/world/format/WorldGrid.h"
#include "tools/sample/writers/Paint.h"

#include <algorithm>
#include <vector>

namespace sample
{
namespace
{
constexpr float kZoneSize = kZoneSectorsPerSide * kSectorSize;
constexpr float kHollowDepth = 80;
constexpr float kSquareRadius = 750;
constexpr float kYardRadius = 520;
constexpr float kPathHalfWidth = 130;

constexpr CVector3 kTowardSun{-0.5f, 0.75f, -0.43f};

constexpr uint32_t kLushGrass = 0xFF55862F;
constexpr uint32_t kDryGrass = 0xFF8CA348;
constexpr uint32_t kForestFloor = 0xFF3F6229;
constexpr uint32_t kEarth = 0xFFA88D62;
constexpr uint32_t kSand = 0xFFC9B887;
constexpr uint32_t kLakeBed = 0xFF3A5F5C;
constexpr uint32_t kRock = 0xFF8A877C;

/// From the village's centre.
const std::vector<CVector2> kPaths[] = {
    {{0, 0}, {1900, 1000}, {3100, 2100}, {4400, 3200}},
    {{0, 0}, {300, 2600}, {-500, 5600}, {600, 9500}, {-900, 15000}, {1500, 24000}, {-1000, 40000}},
    {{0, 0}, {-2600, -400}, {-6000, 500}, {-10500, -900}, {-17000, 600}, {-27000, -2500}, {-42000, 0}},
    {{0, 0}, {700, -2700}, {2900, -5400}, {7500, -6600}, {14000, -5000}, {25000, -8500}, {42000, -6000}},
};

/// Rises smoothly from 0 at `from` to 1 at `to`, whichever of them is the greater.
float Ramp(float from, float to, float value)
{
    // With from above to, both differences change sign and the share still runs from 0 to 1. The
    // two must differ, or this divides by zero.
    const float share = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return share * share * (3 - 2 * share);
}

/// From 0 to 1, with blobs about `size` wide.
float LandNoise(CVector2 place, float size, uint32_t seed, int octaves)
{
    // The cell count is cut to a whole number so that the noise repeats at the zone's edge; size
    // must not exceed kZoneSize, or no cell is left.
    return TilingNoise(place / kZoneSize, static_cast<int>(kZoneSize / size), seed, octaves);
}

/// 0 in the middle of the lake, and about 1 on its shore.
float LakeDistance(CVector2 place)
{
    const CVector2 offset = place - kLakeCenter;
    const float distance = CVector2{offset.x / kLakeRadii.x, offset.y / kLakeRadii.y}.Length();
    // Shifts the shore by at most 13 percent in or out. The effect fades between 1.5 and 3, so
    // that land far away is not distorted.
    const float bays = 0.07f * std::sin(offset.x / 1100 + 1) + 0.06f * std::sin(offset.y / 800);
    return distance * (1 + bays * Ramp(3, 1.5f, distance));
}

/// Negative inside the village or the stage.
float DistanceToClearing(CVector2 place)
{
    return std::min((place - kVillageCenter).Length() - kVillageRadius, (place - kStageCenter).Length() - kStageRadius);
}

float DistanceToSegment(CVector2 point, CVector2 from, CVector2 to)
{
    const CVector2 along = to - from;
    // Clamping makes places beyond an end measure to that end. The two ends must differ, as the
    // squared length is the divisor.
    const float share = std::clamp(Vec2Dot(point - from, along) / along.LengthSquared(), 0.0f, 1.0f);
    return (point - from - along * share).Length();
}

CVector3 NormalAt(CVector2 place, float height)
{
    constexpr float kStep = 250;
    // Ground rising 250 toward +x over one step gives (-250, 250, 0), so y is 0.71 once
    // normalized; level ground gives 1.
    return CVector3{height - LandHeight(place + CVector2{kStep, 0}), kStep,
                    height - LandHeight(place + CVector2{0, kStep})}
        .GetNormalized();
}
} // namespace

float LandHeight(CVector2 place)
{
    const float away = DistanceToClearing(place);
    const float lake = LakeDistance(place);

    // This ramp and those below are 0 inside a clearing, where away is negative, which keeps it
    // level.
    const float knolls = 520 * LandNoise(place, 5200, 1, 2) * Ramp(500, 5000, away);
    const float hills = 3400 * Ramp(0.25f, 0.9f, LandNoise(place, 17000, 2, 2)) * Ramp(2500, 21000, away);
    // The ramp is 0 up to 20000 anyway; the test only spares the noise.
    const float peaks =
        away > 20000 ? 11000 * Ramp(0.3f, 1, LandNoise(place, 38000, 3, 4)) * Ramp(20000, 60000, away) : 0;
    const float land = kVillageHeight + (knolls + hills + peaks) * Ramp(1, 2.3f, lake);

    // The bank is as deep under the water as it is high above it.
    const float bank = 2 * (kVillageHeight - kLakeSurface) * Ramp(1.3f, 0.64f, lake);
    // At a lake distance of 0.97 half the bank's 520 is taken off, so the ground meets the water
    // at 740. In the middle it lies at 1000 - 520 - 80 = 400.
    return land - bank - kHollowDepth * Ramp(0.7f, 0.2f, lake);
}

float DistanceToPath(CVector2 place)
{
    const CVector2 offset = place - kVillageCenter;
    // Bends the straight segments by up to 70 on each axis. The square and the yards use the plain
    // offset and stay round; inside them the result is negative.
    const CVector2 winding = offset + CVector2{std::sin(offset.y / 520), std::sin(offset.x / 610)} * 70;

    float distance = offset.Length() - kSquareRadius;
    for (const CVector2 plot : kHousePlots)
        distance = std::min(distance, (offset - plot).Length() - kYardRadius);
    for (const std::vector<CVector2>& path : kPaths)
    {
        for (size_t k = 1; k < path.size(); ++k)
            distance = std::min(distance, DistanceToSegment(winding, path[k - 1], path[k]));
    }
    return distance;
}

std::span<const std::vector<CVector2>> PathCourses()
{
    // These are the straight courses, without the winding that DistanceToPath adds.
    return kPaths;
}

Ground GroundAt(CVector2 place)
{
    const float height = LandHeight(place);
    const CVector3 normal = NormalAt(place, height);
    // From -0.5 to 0.5; it roughens the edges of paths, shore and rock, which would otherwise look
    // drawn.
    const float mottle = LandNoise(place, 450, 4, 2) - 0.5f;
    const float fromPath = DistanceToPath(place) + 130 * mottle;

    const float shore = Ramp(kLakeSurface + 130, kLakeSurface + 80, height + 60 * mottle);
    // Rock shows where the ground is steep or high, whichever is stronger.
    const float rock = std::max(Ramp(0.86f, 0.72f, normal.y), Ramp(8500, 11500, height + 2500 * mottle));

    Ground ground;
    ground.trodden = Ramp(kPathHalfWidth + 60, kPathHalfWidth - 40, fromPath) * (1 - shore);
    ground.stony = std::max(shore, rock);
    // A product, so a single zero, such as a place within a clearing, keeps trees away.
    ground.wooded = Ramp(0.5f, 0.62f, LandNoise(place, 7500, 5, 2)) * Ramp(0, 2200, DistanceToClearing(place)) *
                    Ramp(300, 900, fromPath) * (1 - ground.stony);

    uint32_t color = MixColors(kLushGrass, kDryGrass, Ramp(0.25f, 0.85f, LandNoise(place, 2600, 6, 2) + 0.3f * mottle));
    // Later layers cover earlier ones, so the order matters: earth comes last to keep paths
    // visible over grass and rock.
    color = MixColors(color, kForestFloor, 0.75f * ground.wooded);
    color = MixColors(color, kRock, rock);
    color = MixColors(color, kSand, shore);
    color = MixColors(color, kLakeBed, Ramp(kLakeSurface + 10, kLakeSurface - 200, height));
    color = MixColors(color, kEarth, ground.trodden);

    // Divided by the sun's height so that level ground gets 1 and keeps its colour, 0.35 + 0.65;
    // slopes turned away fall to about 0.35.
    const float sunlight = std::max(Vec3Dot(normal, kTowardSun), 0.0f) / kTowardSun.y;
    ground.color = Shade(color, 0.35f + 0.65f * sunlight + 0.1f * mottle);
    return ground;
}
} // namespace sample
