#pragma once

#include "common/base/math/Matrix.h"

/// The points where a x + b y + c z + d is 0. Laid out as Direct3D's clip planes are.
struct CPlane
{
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;

    bool operator==(const CPlane&) const = default;

    constexpr CVector3 Normal() const { return {a, b, c}; }
};

static_assert(sizeof(CPlane) == 16);

constexpr CPlane ToPlane(const CVector4& coefficients)
{
    return {coefficients.x, coefficients.y, coefficients.z, coefficients.w};
}

constexpr CPlane PlaneFromPointNormal(const CVector3& point, const CVector3& normal)
{
    return {normal.x, normal.y, normal.z, -Vec3Dot(point, normal)};
}

/// Its unit normal faces whoever sees the points clockwise.
inline CPlane PlaneFromPoints(const CVector3& p0, const CVector3& p1, const CVector3& p2)
{
    return PlaneFromPointNormal(p0, Vec3Cross(p1 - p0, p2 - p0).GetNormalized());
}

/// The same plane with a unit normal; all zero if it has no normal.
[[nodiscard]] inline CPlane PlaneNormalize(const CPlane& plane)
{
    const float length = plane.Normal().Length();
    return length > 0 ? CPlane{plane.a / length, plane.b / length, plane.c / length, plane.d / length} : CPlane{};
}

/// Positive on the side that the normal faces; the distance, if the plane is normalised.
constexpr float PlaneDotCoord(const CPlane& plane, const CVector3& point)
{
    return Vec3Dot(plane.Normal(), point) + plane.d;
}

/// Mirrors in the plane.
inline CMatrix MatrixReflect(const CPlane& plane)
{
    const CPlane unit = PlaneNormalize(plane);
    const CVector3 push = -2 * unit.Normal();
    return MatrixFromAxes(kAxisX + unit.a * push, kAxisY + unit.b * push, kAxisZ + unit.c * push, unit.d * push);
}
