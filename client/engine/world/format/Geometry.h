#pragma once

// The geometric tests that collision, picking and culling share. A plane is a unit normal and a point on it.

#include "common/base/math/Vector3.h"

#include <optional>
#include <span>

/// Its front is the side from which the corners run clockwise.
using TriangleCorners = std::span<const CVector3, 3>;

/// The distance reported for a segment that never reaches a triangle's plane.
constexpr float kNoIntersection = 1000000;

/// Of length 1; zero for a triangle without area.
inline CVector3 TriangleNormal(TriangleCorners triangle)
{
    return Vec3Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]).GetNormalized();
}

/// Whether the segment, ends included, meets the triangle from either side. Hit or not, `distance` tells how far from
/// `start` the segment's line crosses the triangle's plane.
bool IntersectRayTriangle(const CVector3& start, const CVector3& end, TriangleCorners triangle, float& distance);

/// Positive in front of the plane.
constexpr float PlaneDistance(const CVector3& normal, const CVector3& planePoint, const CVector3& point)
{
    return Vec3Dot(point - planePoint, normal);
}

/// How far from the triangle a point may lie that the edge test of `IntersectRayTriangle` lets through, with room for
/// rounding at world coordinates; infinite for a triangle too thin to tell.
float EdgeTestReach(TriangleCorners triangle);

/// Of the corner that is farthest in front; negative when the whole box is behind the plane.
constexpr float BoxPlaneDistance(const CVector3& planePoint, const CVector3& normal, const CVector3& lower,
                                 const CVector3& upper)
{
    const CVector3 corner{normal.x > 0 ? upper.x : lower.x, normal.y > 0 ? upper.y : lower.y,
                          normal.z > 0 ? upper.z : lower.z};
    return PlaneDistance(normal, planePoint, corner);
}

enum class PlaneSide
{
    Behind = -1,
    InFront = 0,
    Touching = 1,
};

inline PlaneSide SpherePlaneSide(const CVector3& center, float radius, const CVector3& normal,
                                 const CVector3& planePoint)
{
    const float distance = PlaneDistance(normal, planePoint, center);
    if (radius >= std::abs(distance))
        return PlaneSide::Touching;
    return distance > 0 ? PlaneSide::InFront : PlaneSide::Behind;
}

/// The point of the triangle, its inside and edges included, nearest to the point.
CVector3 TriangleNearestPoint(TriangleCorners triangle, const CVector3& point);
/// The distance from the point to the nearest point of the triangle, its inside and edges included.
float TrianglePointDistance(TriangleCorners triangle, const CVector3& point);

/// Where the segment first comes into the box, faces included, as a share of its length from `start`: 0 when the box
/// holds `start`; none when it misses the box.
std::optional<float> SegmentBoxEntry(const CVector3& start, const CVector3& end, const CVector3& lower,
                                     const CVector3& upper);
/// Whether any point of the segment, ends included, lies in the box, faces included.
bool SegmentMeetsBox(const CVector3& start, const CVector3& end, const CVector3& lower, const CVector3& upper);

/// The lower faces belong to the box, the upper ones do not.
constexpr bool PointInBox(const CVector3& point, const CVector3& lower, const CVector3& upper)
{
    return point.x >= lower.x && point.x < upper.x && point.y >= lower.y && point.y < upper.y && point.z >= lower.z &&
           point.z < upper.z;
}
