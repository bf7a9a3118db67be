#pragma once

#include "client/engine/graphics/format/V3SFile.h"

#include <array>
#include <optional>

/// How far a mesh reaches out from its upright axis, the line x = z = 0 of its own space, in each band of its height:
/// what a line of sight must keep clear of not to pass through it, without walking its triangles again. The reach of
/// a band comes from the edges that cross it, so that a long face reaches into the bands between its corners too.
class CUprightProfile
{
public:
    static constexpr int kBandCount = 64;

    /// Reaches nowhere.
    CUprightProfile() = default;
    /// Over the height of the mesh's box; a vertex outside it counts in the nearest band.
    explicit CUprightProfile(const V3SFile& mesh);

    /// Whether the segment, in the mesh's own space, comes nearer to the axis than the mesh reaches at a height along
    /// it. `lean` is how far, in radians, the mesh may lean about its origin: each band reaches out by that share of
    /// its farthest corner's distance from the origin more.
    bool MeetsSegment(const CVector3& start, const CVector3& end, float lean = 0) const;

    /// The reach of the band that holds that height; none below the mesh, above it or in a band with nothing in it.
    std::optional<float> ReachAt(float height) const;

private:
    /// The band that holds the height, clamped to the bands.
    int BandOf(float height) const;
    void Spread(const CVector3& from, const CVector3& to);

    float m_bottom = 0;
    float m_bandHeight = 0;                  ///< 0 when the mesh has no height.
    std::array<float, kBandCount> m_reach{}; ///< Negative for a band with nothing in it.
};
