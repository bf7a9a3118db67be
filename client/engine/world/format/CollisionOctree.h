#pragma once

#include "common/base/OctreeNode.h"

/// The collision triangles of a house, in its own space, with the tree that finds them. A query appends each triangle
/// once; the pointers last as long as the octree. One query runs at a time.
class CCollisionOctree
{
public:
    using Triangles = std::vector<const OctreeTriangle*>;

    /// Reads an ".OCT" file. A damaged one gives false and leaves the octree empty.
    bool Read(ByteView file);

    /// The triangles of the nodes within `radius` that reach into a body-sized box around the point.
    void QueryBox(const CVector3& center, float radius, Triangles& found);
    /// The triangles of the nodes that touch the segment's bounding box. `direction` has length 1.
    void QuerySegment(const CVector3& origin, const CVector3& direction, float length, Triangles& found);
    /// The triangles of the nodes that touch the box from `low` to `high`.
    void QueryBounds(const CVector3& low, const CVector3& high, Triangles& found);
    /// Whether the segment runs into the front of a triangle.
    bool HitSegment(const CVector3& origin, const CVector3& direction, float length) const;

private:
    /// Hands the collected triangles over and clears their marks.
    void TakeCandidates(Triangles& found);
    bool HitNode(const COctreeNode& node, const CVector3& origin, const CVector3& direction, float length) const;

    std::vector<OctreeTriangle> m_triangles;
    std::vector<uint32_t> m_visits; ///< One for each triangle; all 0 between queries.
    COctreeNode m_root;
    std::vector<uint32_t> m_candidates; ///< Working space of a query.
};
