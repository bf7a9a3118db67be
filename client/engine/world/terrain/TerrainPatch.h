#pragma once

#include "client/engine/world/format/WorldGrid.h"
#include "client/engine/world/terrain/BinTriTree.h"

#include <algorithm>

/// A triangle of a sector's mesh by the height samples at its corners, which run clockwise as seen from above.
struct SampleTriangle
{
    struct Corner
    {
        int i;
        int j;

        constexpr int Index() const { return SampleIndex(i, j); }
    };

    Corner left;
    Corner right;
    Corner apex;

    /// The middle of the base.
    constexpr Corner Center() const { return {(left.i + right.i) / 2, (left.j + right.j) / 2}; }
    constexpr SampleTriangle LeftHalf() const { return {apex, left, Center()}; }
    constexpr SampleTriangle RightHalf() const { return {right, apex, Center()}; }

    /// The cells that the base spans along its longer axis.
    constexpr int BaseSpan() const
    {
        const auto distance = [](int a, int b) { return a > b ? a - b : b - a; };
        return std::max(distance(left.i, right.i), distance(left.j, right.j));
    }
};

/// What decides how finely the ground is divided.
struct TessellationView
{
    CVector3 viewer;
    float threshold = 0;    ///< Lower gives more triangles.
    float distanceBias = 0; ///< Added to every distance from the viewer.
};

/// The level of detail of one sector's ground: two triangles that are halved again and again where the ground is
/// uneven and the viewer near.
///
/// All patches of a pool are redone together: reset each, link them, and only then tessellate each, since splitting a
/// triangle splits its neighbours.
class CTerrainPatch
{
public:
    CTerrainPatch() { ResetPatch(); }
    CTerrainPatch(const CTerrainPatch&) = delete;
    CTerrainPatch& operator=(const CTerrainPatch&) = delete;

    void ComputeVariance(const SectorHeights& heights);

    /// Back to two triangles without neighbours.
    void ResetPatch();

    /// Join this patch, both ways, to that of the next sector along an axis.
    void LinkAlongX(CTerrainPatch& next);
    void LinkAlongZ(CTerrainPatch& next);

    void Tessellate(CBinTriPool& pool, const CVector3& origin, const TessellationView& view);

    /// Calls `visit(SampleTriangle)` for every triangle of the current tessellation, always in the same order.
    template <class Visit>
    void ForEachTriangle(Visit&& visit) const
    {
        for (size_t root = 0; root < m_roots.size(); ++root)
            VisitLeaves(m_roots[root], kRootTriangles[root], visit);
    }

private:
    /// The half at the sector's origin, and the opposite half.
    static constexpr SampleTriangle kRootTriangles[2] = {
        {{0, kCellsPerSide}, {kCellsPerSide, 0}, {0, 0}},
        {{kCellsPerSide, 0}, {0, kCellsPerSide}, {kCellsPerSide, kCellsPerSide}},
    };

    /// By node number: 1 for the root, 2n and 2n + 1 for the children of n. Deeper nodes are always split.
    using VarianceTree = std::array<int32_t, 512>;
    struct Walk;

    template <class Visit>
    static void VisitLeaves(const CBinTriNode& node, const SampleTriangle& triangle, Visit& visit)
    {
        if (!node.leftChild)
            return visit(triangle);
        VisitLeaves(*node.leftChild, triangle.LeftHalf(), visit);
        VisitLeaves(*node.rightChild, triangle.RightHalf(), visit);
    }

    static int64_t MeasureVariance(const SectorHeights& heights, VarianceTree& tree, const SampleTriangle& triangle,
                                   size_t number);
    static void TessellateNode(const Walk& walk, CBinTriNode& node, const SampleTriangle& triangle, size_t number);

    std::array<CBinTriNode, 2> m_roots;
    std::array<VarianceTree, 2> m_variance{};
};
