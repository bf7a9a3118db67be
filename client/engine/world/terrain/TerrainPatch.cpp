/*
 * Measures how uneven a sector's ground is and divides its two root triangles accordingly.
 * `ComputeVariance` fills one tree of errors per root from the heights; `Tessellate` later walks
 * the same numbering and compares each error, weighed by distance, with the view's threshold. The
 * errors stay valid for any viewer, so only a change of heights calls for new ones. Between the
 * two, the patch must be reset and linked to its neighbours.
 */
#include "client/engine/world/terrain/TerrainPatch.h"

#include <cstdlib>

namespace
{
constexpr size_t kNearRoot = 0;
constexpr size_t kFarRoot = 1;

constexpr int kShortestMeasuredParent = 8;
constexpr int kShortestDividedBase = 3;
constexpr double kVarianceScale = 2.5;
constexpr float kErrorScale = 500;
} // namespace

struct CTerrainPatch::Walk
{
    CBinTriPool& pool;
    const VarianceTree& variance;
    const CVector3& origin;
    const TessellationView& view;

    bool WantsSplit(const SampleTriangle& triangle, size_t number) const
    {
        // Numbers past the table have no measured error; this test must come before the lookup
        // below.
        if (number >= variance.size())
            return true;

        const SampleTriangle::Corner center = triangle.Center();
        const float dx = center.i * kCellSize + origin.x - view.viewer.x;
        const float dz = center.j * kCellSize + origin.z - view.viewer.z;
        // Only horizontal distance counts. The floor of 1 prevents division by zero and absorbs a
        // negative bias.
        const float distance = std::max(std::sqrt(dx * dx + dz * dz) + view.distanceBias, 1.0f);
        // A stored error of 26 at distance 1000 gives 13, so the triangle splits under any
        // threshold below 13.
        return static_cast<float>(variance[number]) / distance * kErrorScale > view.threshold;
    }
};

void CTerrainPatch::ComputeVariance(const SectorHeights& heights)
{
    for (size_t root = 0; root < m_roots.size(); ++root)
        MeasureVariance(heights, m_variance[root], kRootTriangles[root], 1);
}

/// The furthest that the middle of a base, in this triangle or below it, lies off the real ground.
int64_t CTerrainPatch::MeasureVariance(const SectorHeights& heights, VarianceTree& tree, const SampleTriangle& triangle,
                                       size_t number)
{
    const auto heightAt = [&](SampleTriangle::Corner corner) -> int64_t {
        return TruncateToInt(heights[corner.Index()]);
    };

    const int64_t middleOfBase = (heightAt(triangle.left) + heightAt(triangle.right)) >> 1;
    int64_t variance = std::abs(heightAt(triangle.Center()) - middleOfBase);
    // The base span halves at every second level. From 64 cells it runs 64, 64, 32, 32, 16, 16, 8,
    // 8, 4: nine levels, whose numbers end at 511, the last entry of the tree.
    if (triangle.BaseSpan() >= kShortestMeasuredParent)
    {
        variance = std::max({variance, MeasureVariance(heights, tree, triangle.LeftHalf(), 2 * number),
                             MeasureVariance(heights, tree, triangle.RightHalf(), 2 * number + 1)});
    }
    // A variance of 10 is stored as 26, and flat ground as 1, so it too can split close to the
    // viewer. The parent gets the unscaled value.
    tree[number] = TruncateToInt(static_cast<double>(variance) * kVarianceScale + 1);
    return variance;
}

void CTerrainPatch::ResetPatch()
{
    // The two halves share the diagonal as their base. They point at each other's address, so a
    // patch must not be copied.
    m_roots[kNearRoot] = {.baseNeighbor = &m_roots[kFarRoot]};
    m_roots[kFarRoot] = {.baseNeighbor = &m_roots[kNearRoot]};
}

void CTerrainPatch::LinkAlongX(CTerrainPatch& next)
{
    // Both triangles meet this border with their left leg, so each is the other's left neighbour;
    // along z it is the right leg.
    m_roots[kFarRoot].leftNeighbor = &next.m_roots[kNearRoot];
    next.m_roots[kNearRoot].leftNeighbor = &m_roots[kFarRoot];
}

void CTerrainPatch::LinkAlongZ(CTerrainPatch& next)
{
    m_roots[kFarRoot].rightNeighbor = &next.m_roots[kNearRoot];
    next.m_roots[kNearRoot].rightNeighbor = &m_roots[kFarRoot];
}

void CTerrainPatch::Tessellate(CBinTriPool& pool, const CVector3& origin, const TessellationView& view)
{
    for (size_t root = 0; root < m_roots.size(); ++root)
        TessellateNode({pool, m_variance[root], origin, view}, m_roots[root], kRootTriangles[root], 1);
}

void CTerrainPatch::TessellateNode(const Walk& walk, CBinTriNode& node, const SampleTriangle& triangle, size_t number)
{
    if (!walk.WantsSplit(triangle, number))
        return;

    walk.pool.SplitNode(node);
    // Without children after the split, the triangle stays whole. A base of 2 cells may still be
    // split once, but its halves are not examined.
    if (!node.leftChild || triangle.BaseSpan() < kShortestDividedBase)
        return;

    TessellateNode(walk, *node.leftChild, triangle.LeftHalf(), 2 * number);
    TessellateNode(walk, *node.rightChild, triangle.RightHalf(), 2 * number + 1);
}
