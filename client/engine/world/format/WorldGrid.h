#pragma once

// How a zone is divided: into square sectors, each with a grid of height samples.

#include "common/base/math/Scalar.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <compare>

/// From one sector's origin to the next, in world units.
constexpr int kSectorSize = 31507;
constexpr int kZoneSectorsPerSide = 12;

constexpr int kCellsPerSide = 64;
constexpr int kSamplesPerSide = kCellsPerSide + 1;
constexpr int kSampleCount = kSamplesPerSide * kSamplesPerSide;

/// Between two height samples. 64 of these exceed `kSectorSize`, so that neighbouring meshes overlap a little.
constexpr float kCellSize = 492.3076f;
constexpr float kCellsPerUnit = 0.0020312504f;

/// `i` counts along x and `j` along z.
constexpr int SampleIndex(int i, int j)
{
    return j * kSamplesPerSide + i;
}

using SectorHeights = std::array<float, kSampleCount>;

/// Names a sector by its place in the zone.
struct SectorCell
{
    int32_t x = 0;
    int32_t z = 0;

    auto operator<=>(const SectorCell&) const = default; // NOLINT(modernize-use-nullptr): the tool misreads it

    constexpr bool IsInZone() const { return x >= 0 && x < kZoneSectorsPerSide && z >= 0 && z < kZoneSectorsPerSide; }
    constexpr CVector3 Origin() const
    {
        return {static_cast<float>(x) * kSectorSize, 0, static_cast<float>(z) * kSectorSize};
    }
};

/// Truncates toward zero, so the first row and column also take in a sector's width of negative coordinates.
constexpr SectorCell SectorCellOf(float x, float z)
{
    return {TruncateToInt(static_cast<double>(x) / kSectorSize), TruncateToInt(static_cast<double>(z) / kSectorSize)};
}

constexpr SectorCell SectorCellOf(const CVector3& position)
{
    return SectorCellOf(position.x, position.z);
}
