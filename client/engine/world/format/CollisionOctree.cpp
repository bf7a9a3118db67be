/*
 * Loads a house's collision triangles with their octree, and finds those near a point, a segment
 * or a box. The queries share one path: the tree collects candidate indices and marks them in
 * `m_visits`, and the marks return to 0 as the candidates are handed over. `HitSegment` walks the
 * nodes itself, without marks or working space.
 */
#include "client/engine/world/format/CollisionOctree.h"

#include "client/engine/world/format/Geometry.h"

#include <algorithm>

namespace
{
using Corners = std::array<CVector3, 3>;

// Half sizes: the box spans 300 by 400 by 300 units around the point.
constexpr CVector3 kBodyReach{150, 200, 150};

bool IsInReach(const Corners& corners, const CVector3& center)
{
    // Compares the triangle's bounding box, so a slanted triangle may pass without entering the
    // box itself.
    const CVector3 low = Vec3Min(corners[0], Vec3Min(corners[1], corners[2]));
    const CVector3 high = Vec3Max(corners[0], Vec3Max(corners[1], corners[2]));
    for (int axis = 0; axis < 3; ++axis)
    {
        if (high[axis] < center[axis] - kBodyReach[axis] || low[axis] > center[axis] + kBodyReach[axis])
            return false;
    }
    return true;
}

bool HitsFront(const Corners& corners, const CVector3& origin, const CVector3& direction, float length)
{
    float distance = 0;
    // A negative product means that the segment runs against the normal, so back faces do not
    // count. A hit exactly at the far end does not count either.
    return Vec3Dot(TriangleNormal(corners), direction) < 0 &&
           IntersectRayTriangle(origin, origin + direction * length, corners, distance) && distance < length;
}
} // namespace

bool CCollisionOctree::Read(ByteView file)
{
    CByteReader in(file);
    m_triangles.assign(in.Count(in.I32(), sizeof(Corners)), {});
    for (OctreeTriangle& triangle : m_triangles)
    {
        triangle.corners = in.Value<Corners>();
        in.Require(std::all_of(triangle.corners.begin(), triangle.corners.end(),
                               [](const CVector3& corner) { return corner.IsFinite(); }));
    }

    m_visits.assign(m_triangles.size(), 0);
    m_root = {};
    // The table check matters because the queries use the tree's indices without testing them.
    if (m_root.Load(in) && in.Ok() && m_root.FitsTable(m_triangles.size()))
        return true;
    *this = {};
    return false;
}

void CCollisionOctree::QueryBox(const CVector3& center, float radius, Triangles& found)
{
    m_candidates.clear();
    m_root.CollectSphere(center, radius, m_visits, m_candidates);
    for (const uint32_t index : m_candidates)
    {
        // Cleared before the reach test, so that rejected triangles are unmarked for the next
        // query too.
        m_visits[index] = 0;
        if (IsInReach(m_triangles[index].corners, center))
            found.push_back(&m_triangles[index]);
    }
}

void CCollisionOctree::QuerySegment(const CVector3& origin, const CVector3& direction, float length, Triangles& found)
{
    m_candidates.clear();
    m_root.CollectSegment(origin, direction, length, m_visits, m_candidates);
    TakeCandidates(found);
}

void CCollisionOctree::QueryBounds(const CVector3& low, const CVector3& high, Triangles& found)
{
    m_candidates.clear();
    m_root.CollectBox(low, high, m_visits, m_candidates);
    TakeCandidates(found);
}

void CCollisionOctree::TakeCandidates(Triangles& found)
{
    for (const uint32_t index : m_candidates)
    {
        m_visits[index] = 0;
        found.push_back(&m_triangles[index]);
    }
}

bool CCollisionOctree::HitSegment(const CVector3& origin, const CVector3& direction, float length) const
{
    return HitNode(m_root, origin, direction, length);
}

bool CCollisionOctree::HitNode(const COctreeNode& node, const CVector3& origin, const CVector3& direction,
                               float length) const
{
    float entry = 0;
    float exit = 0;
    // The ray test ignores `length`; a node beyond the segment's end is still entered, and
    // `HitsFront` rejects its triangles.
    if (node.IntersectRay(origin, direction, entry, exit) == COctreeNode::kMiss)
        return false;

    const auto triangles = node.Triangles();
    // A node with triangles is treated as a leaf, and its children are not visited.
    if (!triangles.empty())
    {
        return std::any_of(triangles.begin(), triangles.end(), [&](uint32_t index) {
            return HitsFront(m_triangles[index].corners, origin, direction, length);
        });
    }

    const auto children = node.Children();
    return std::any_of(children.begin(), children.end(),
                       [&](const COctreeNode& child) { return HitNode(child, origin, direction, length); });
}
