#include "client/engine/world/format/Geometry.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
constexpr float kParallelLimit = 1e-8f;
constexpr float kEdgeTolerance = 0.001f;

/// For a point in the triangle's plane.
bool IsWithinEdges(const CVector3& point, TriangleCorners triangle, const CVector3& normal)
{
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < 3; ++i)
    {
        const CVector3& next = triangle[(i + 1) % 3];
        const float side = PlaneDistance(Vec3Cross(triangle[i] - next, normal).GetNormalized(), next, point);
        anyPositive |= side >= kEdgeTolerance;
        anyNegative |= side <= -kEdgeTolerance;
    }
    return !anyPositive || !anyNegative;
}
} // namespace

bool IntersectRayTriangle(const CVector3& start, const CVector3& end, TriangleCorners triangle, float& distance)
{
    const CVector3 normal = TriangleNormal(triangle);
    const CVector3 direction = (end - start).GetNormalized();
    const float approach = Vec3Dot(direction, normal);
    if (std::abs(approach) < kParallelLimit)
    {
        distance = kNoIntersection;
        return false;
    }

    distance = -PlaneDistance(normal, triangle[0], start) / approach;
    return distance >= 0 && distance <= Vec3Distance(start, end) &&
           IsWithinEdges(start + direction * distance, triangle, normal);
}

float EdgeTestReach(TriangleCorners triangle)
{
    // The edge test lets through the triangle with its edges moved out by the tolerance, here taken with room for
    // rounding. For a triangle of inradius r above that growth g, that is the triangle scaled about its incentre by
    // (r + g) / r, whose points lie no farther than g x R / r from the triangle, R being its longest side. One of a
    // smaller inradius may let through points far beyond its edges.
    constexpr float kGrowth = 1;
    const float a = Vec3Distance(triangle[1], triangle[2]);
    const float b = Vec3Distance(triangle[2], triangle[0]);
    const float c = Vec3Distance(triangle[0], triangle[1]);
    const float inradius = Vec3Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]).Length() / (a + b + c);
    if (!(inradius > kGrowth))
        return std::numeric_limits<float>::infinity();
    return kGrowth * std::max({a, b, c}) / inradius;
}

CVector3 TriangleNearestPoint(TriangleCorners triangle, const CVector3& point)
{
    // The nearest point lies in the region of a corner, of an edge or of the inside, told apart by where the point
    // falls along the two edges from each corner.
    const CVector3& a = triangle[0];
    const CVector3& b = triangle[1];
    const CVector3& c = triangle[2];
    const CVector3 ab = b - a;
    const CVector3 ac = c - a;
    const CVector3 ap = point - a;
    const float d1 = Vec3Dot(ab, ap);
    const float d2 = Vec3Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;

    const CVector3 bp = point - b;
    const float d3 = Vec3Dot(ab, bp);
    const float d4 = Vec3Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;

    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));

    const CVector3 cp = point - c;
    const float d5 = Vec3Dot(ab, cp);
    const float d6 = Vec3Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

    const float sum = va + vb + vc;
    if (!(sum > 0))
        return a; // No area: its corners lie on one line, and the tests above found none of its ends.
    return a + ab * (vb / sum) + ac * (vc / sum);
}

float TrianglePointDistance(TriangleCorners triangle, const CVector3& point)
{
    return Vec3Distance(point, TriangleNearestPoint(triangle, point));
}

std::optional<float> SegmentBoxEntry(const CVector3& start, const CVector3& end, const CVector3& lower,
                                     const CVector3& upper)
{
    // The part of the segment, from 0 to 1, that lies between each pair of faces; the box holds what all three share.
    float enter = 0;
    float leave = 1;
    const CVector3 along = end - start;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float from = start[axis];
        const float step = along[axis];
        if (step == 0)
        {
            if (from < lower[axis] || from > upper[axis])
                return std::nullopt;
            continue;
        }
        float near = (lower[axis] - from) / step;
        float far = (upper[axis] - from) / step;
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

bool SegmentMeetsBox(const CVector3& start, const CVector3& end, const CVector3& lower, const CVector3& upper)
{
    return SegmentBoxEntry(start, end, lower, upper).has_value();
}
