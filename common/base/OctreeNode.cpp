/*
 * Reads a tree of boxes depth first and answers overlap queries on it, plus a ray test against a
 * single box. The sphere query uses the bounding sphere that Load derives from each box; the
 * segment query becomes a box query. Each tests the root itself, then hands Collect the same test
 * for the nodes below. The caller's marks are shared by the whole walk.
 */
#include "common/base/OctreeNode.h"

#include <algorithm>

bool COctreeNode::Load(CByteReader& in, int levelsLeft)
{
    // Only the number of set bits matters, not which they are: 0b00100101 announces three
    // children.
    const int childCount = std::popcount(in.U8());
    m_maximum = in.Value<CVector3>();
    m_minimum = in.Value<CVector3>();
    m_centre = (m_minimum + m_maximum) * 0.5f;
    m_radius = Vec3Distance(m_maximum, m_centre);
    m_triangles = in.Vector<uint32_t>(in.U32());

    m_children.clear();
    // The root starts with 32 levels, so a node reached with 1 left must be a leaf. This bounds
    // the recursion on corrupt input.
    if (in.Require(childCount == 0 || levelsLeft > 1))
        m_children.reserve(childCount);
    for (int i = 0; i < childCount && in.Ok(); ++i)
        m_children.emplace_back().Load(in, levelsLeft - 1);
    return in.Ok();
}

bool COctreeNode::FitsTable(size_t triangleCount) const
{
    return std::all_of(m_triangles.begin(), m_triangles.end(), [=](uint32_t index) { return index < triangleCount; }) &&
           std::all_of(m_children.begin(), m_children.end(),
                       [=](const COctreeNode& child) { return child.FitsTable(triangleCount); });
}

int COctreeNode::IntersectRay(const CVector3& origin, const CVector3& direction, float& entry, float& exit) const
{
    constexpr float kFar = 1e10f;
    constexpr float kEpsilon = 0.0001f;

    entry = -kFar;
    exit = kFar;
    int face = kMiss;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray this nearly parallel to the two faces would divide by almost zero. It misses if it
        // starts outside them, and otherwise this axis puts no limit on the interval.
        if (std::fabs(direction[axis]) < kEpsilon)
        {
            if (origin[axis] < m_minimum[axis] || origin[axis] > m_maximum[axis])
                return kMiss;
            continue;
        }

        const float toLow = (m_minimum[axis] - origin[axis]) / direction[axis];
        const float toHigh = (m_maximum[axis] - origin[axis]) / direction[axis];
        if (std::min(toLow, toHigh) > entry)
        {
            entry = std::min(toLow, toHigh);
            // With x from 0 to 1, origin 3 and direction -1, toLow is 3 and toHigh is 2, so the
            // ray enters at 2 by face 3, the high x side.
            face = toLow > toHigh ? axis + 3 : axis;
        }
        exit = std::min(exit, std::max(toLow, toHigh));
        if (entry > exit || exit < kEpsilon)
            return kMiss;
    }
    return face;
}

/// For a node that the query is known to reach.
template <class Reaches>
void COctreeNode::Collect(const Reaches& reaches, OctreeVisits visits, std::vector<uint32_t>& found) const
{
    for (const uint32_t index : m_triangles)
    {
        if (index < visits.size() && visits[index] == 0)
        {
            ++visits[index];
            found.push_back(index);
        }
    }

    // Which children a query reaches is unpredictable, so all are tested without a branch before any is entered.
    unsigned reached = 0;
    for (size_t i = 0; i < m_children.size(); ++i)
        reached |= unsigned{reaches(m_children[i])} << i;
    // Clearing the lowest set bit each time enters the children in file order: 0b1010 gives child
    // 1, then child 3.
    for (; reached != 0; reached &= reached - 1)
        m_children[std::countr_zero(reached)].Collect(reaches, visits, found);
}

void COctreeNode::CollectSphere(const CVector3& centre, float radius, OctreeVisits visits,
                                std::vector<uint32_t>& found) const
{
    const auto reaches = [=](const COctreeNode& node) {
        // Spheres that merely touch do not count, unlike the boxes in CollectBox.
        return node.m_radius + radius > Vec3Distance(node.m_centre, centre);
    };
    if (reaches(*this))
        Collect(reaches, visits, found);
}

void COctreeNode::CollectSegment(const CVector3& start, const CVector3& direction, float length, OctreeVisits visits,
                                 std::vector<uint32_t>& found) const
{
    CVector3 low = start;
    CVector3 high = start + direction * length;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A negative direction puts the end below the start, and CollectBox needs `low` at or
        // below `high` on each axis.
        if (direction[axis] < 0)
            std::swap(low[axis], high[axis]);
    }
    CollectBox(low, high, visits, found);
}

void COctreeNode::CollectBox(const CVector3& low, const CVector3& high, OctreeVisits visits,
                             std::vector<uint32_t>& found) const
{
    const auto reaches = [=](const COctreeNode& node) {
        int gaps = 0;
#pragma GCC unroll 3
        for (int axis = 0; axis < 3; ++axis)
            gaps += (node.m_maximum[axis] < low[axis]) + (node.m_minimum[axis] > high[axis]);
        return gaps == 0;
    };
    if (reaches(*this))
        Collect(reaches, visits, found);
}
