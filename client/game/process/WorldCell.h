#pragma once

#include <cstdlib>

/// The squares of 3200 units by which the client forgets what lies far away. Truncation toward zero makes the two
/// squares next to each axis twice as wide.
struct WorldCell
{
    int x = 0;
    int z = 0;

    static WorldCell Of(float x, float z)
    {
        return {static_cast<int>(x * 0.0003125f), static_cast<int>(z * 0.0003125f)};
    }

    bool IsOrigin() const { return x == 0 && z == 0; }
    /// More than one cell away in either direction.
    bool IsFarFrom(const WorldCell& other) const { return std::abs(x - other.x) > 1 || std::abs(z - other.z) > 1; }
};
