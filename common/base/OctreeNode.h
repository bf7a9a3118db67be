#pragma once

#include "common/base/ByteReader.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <span>
#include <vector>

/// An entry of the triangle table that an octree's nodes refer to.
struct OctreeTriangle
{
    std::array<CVector3, 3> corners;
};

/// One mark for each entry of the triangle table, kept apart from the corners so that a query, which reads only the
/// marks, walks a small array. A query passes over triangles whose mark is not 0, and raises the mark of those it
/// collects, so that it collects each once. Whoever asked clears the marks afterwards.
using OctreeVisits = std::span<uint32_t>;

/// One box of a collision octree: the triangles that touch it, and up to eight smaller boxes.
class COctreeNode
{
public:
    static constexpr int kMaxDepth = 32;
    static constexpr int kMiss = -1;

    /// Reads this node and all below it. A truncated record, or a tree of more than kMaxDepth levels, fails the reader;
    /// what was read up to there stays.
    bool Load(CByteReader& in) { return Load(in, kMaxDepth); }
    /// Whether every index in the tree fits a table of that size. The queries skip those beyond their marks.
    bool FitsTable(size_t triangleCount) const;

    /// The face by which the ray enters this box (0 to 2: the low x, y or z side; 3 to 5: the high one), or kMiss.
    /// From inside the box, `entry` is negative.
    int IntersectRay(const CVector3& origin, const CVector3& direction, float& entry, float& exit) const;

    /// Appends the triangles of the nodes whose bounding spheres overlap the sphere.
    void CollectSphere(const CVector3& centre, float radius, OctreeVisits visits, std::vector<uint32_t>& found) const;
    /// Appends the triangles of the nodes whose boxes touch the segment's bounding box.
    void CollectSegment(const CVector3& start, const CVector3& direction, float length, OctreeVisits visits,
                        std::vector<uint32_t>& found) const;
    /// Appends the triangles of the nodes whose boxes touch the box from `low` to `high`.
    void CollectBox(const CVector3& low, const CVector3& high, OctreeVisits visits, std::vector<uint32_t>& found) const;

    const CVector3& Minimum() const { return m_minimum; }
    const CVector3& Maximum() const { return m_maximum; }
    std::span<const uint32_t> Triangles() const { return m_triangles; }
    /// Those that exist, in the order of the file.
    std::span<const COctreeNode> Children() const { return m_children; }

private:
    bool Load(CByteReader& in, int levelsLeft);

    template <class Reaches>
    void Collect(const Reaches& reaches, OctreeVisits visits, std::vector<uint32_t>& found) const;

    CVector3 m_minimum;
    CVector3 m_maximum;
    CVector3 m_centre;
    float m_radius = 0;
    std::vector<uint32_t> m_triangles;
    std::vector<COctreeNode> m_children;
};
