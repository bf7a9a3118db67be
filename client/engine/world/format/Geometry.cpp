#include "client/engine/world/format/Geometry.h"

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
