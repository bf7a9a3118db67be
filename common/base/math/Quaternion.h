#pragma once

#include "common/base/math/Matrix.h"

/// A rotation, which starts as none. Laid out as in files: read one with `in.Value<CQuaternion>()`.
/// There is no `*` between two of them: the two products below take opposite orders, and their names tell which.
struct CQuaternion
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    bool operator==(const CQuaternion&) const = default;

    constexpr CQuaternion operator-() const { return {-x, -y, -z, -w}; }
    constexpr CQuaternion operator+(const CQuaternion& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
    constexpr CQuaternion operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }

    constexpr CVector3 Xyz() const { return {x, y, z}; }
};

static_assert(sizeof(CQuaternion) == 16);

constexpr float QuaternionDot(const CQuaternion& a, const CQuaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// The opposite rotation.
[[nodiscard]] constexpr CQuaternion QuaternionConjugate(const CQuaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

/// Hamilton's product: `b` is applied first, then `a`.
[[nodiscard]] constexpr CQuaternion QuaternionProduct(const CQuaternion& a, const CQuaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// The product in the order of matrices.
[[nodiscard]] constexpr CQuaternion QuaternionMultiply(const CQuaternion& first, const CQuaternion& then)
{
    return QuaternionProduct(then, first);
}

[[nodiscard]] constexpr CVector3 QuaternionRotateVector(const CVector3& v, const CQuaternion& q)
{
    const CVector3 across = Vec3Cross(q.Xyz(), v);
    return v + 2 * (q.w * across + Vec3Cross(q.Xyz(), across));
}

/// Of length 1; no rotation if `q` is zero.
[[nodiscard]] CQuaternion QuaternionNormalize(const CQuaternion& q);
/// Turns as MatrixRotationAxisLH does. The axis may have any length.
CQuaternion QuaternionFromAxisAngle(const CVector3& axis, float angle);
/// Roll about Z, then pitch about X, then yaw about Y.
CQuaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);
/// The reverse of MatrixFromQuaternion, with w >= 0. The upper 3x3 must be a pure rotation.
CQuaternion QuaternionFromMatrix(const CMatrix& rotation);
/// Along the shorter arc, starting from the form of `from` whose w is not negative. Not renormalised.
[[nodiscard]] CQuaternion QuaternionSlerp(CQuaternion from, CQuaternion to, float t);

/// The rotation by a unit quaternion, followed by a translation.
constexpr CMatrix MatrixFromQuaternion(const CQuaternion& q, const CVector3& translation = {})
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return MatrixFromAxes({1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
                          {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
                          {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)}, translation);
}
