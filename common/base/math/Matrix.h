#pragma once

#include "common/base/math/Vector4.h"

#include <optional>

/// A transform of row vectors, `m[row][column]`, with the translation in row 3; `a * b` applies a first, then b.
/// It starts as the identity. Laid out as in files and Direct3D: read one with `in.Value<CMatrix>()`.
struct CMatrix
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    bool operator==(const CMatrix&) const = default;

    /// The first three values of a row: the image of an axis, or for row 3 the translation.
    constexpr CVector3 Row(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    constexpr void SetRow(int row, const CVector3& v)
    {
        m[row][0] = v.x;
        m[row][1] = v.y;
        m[row][2] = v.z;
    }

    constexpr CVector4 Column(int column) const { return {m[0][column], m[1][column], m[2][column], m[3][column]}; }
    constexpr CVector3 GetTranslation() const { return Row(3); }
    constexpr void SetTranslation(const CVector3& translation) { SetRow(3, translation); }
};

static_assert(sizeof(CMatrix) == 64);

[[nodiscard]] CMatrix MatrixMultiply(const CMatrix& a, const CMatrix& b);

[[nodiscard]] inline CMatrix operator*(const CMatrix& a, const CMatrix& b)
{
    return MatrixMultiply(a, b);
}

inline CMatrix& operator*=(CMatrix& a, const CMatrix& b)
{
    return a = a * b;
}

constexpr bool MatrixEquals(const CMatrix& a, const CMatrix& b)
{
    return a == b;
}

constexpr CMatrix MatrixIdentity()
{
    return {};
}

/// The affine transform that takes the three axes to `x`, `y` and `z`, and the origin to `origin`.
constexpr CMatrix MatrixFromAxes(const CVector3& x, const CVector3& y, const CVector3& z, const CVector3& origin = {})
{
    return {{{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {origin.x, origin.y, origin.z, 1}}};
}

constexpr CMatrix MatrixTranslation(const CVector3& translation)
{
    return MatrixFromAxes(kAxisX, kAxisY, kAxisZ, translation);
}

constexpr CVector3 MatrixGetTranslation(const CMatrix& matrix)
{
    return matrix.GetTranslation();
}

constexpr CMatrix MatrixScaling(const CVector3& scale)
{
    return MatrixFromAxes({scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z});
}

// Angles are in radians. These turn as Direct3D does: a quarter turn about Y takes Z to X.
CMatrix MatrixRotationX(float angle);
CMatrix MatrixRotationY(float angle);
CMatrix MatrixRotationZ(float angle);
CMatrix MatrixRotationAxisLH(const CVector3& axis, float angle);
/// Roll about Z, then pitch about X, then yaw about Y.
CMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);

/// The engine's own rotation about an axis of any length. It turns the OPPOSITE way to all of the above, and the angles
/// in the game's data rely on that.
CMatrix MatrixRotationAxis(const CVector3& axis, float angle);

[[nodiscard]] CMatrix MatrixTranspose(const CMatrix& matrix);
/// The inverse of an affine transform; nothing for a projection, or if there is no inverse.
[[nodiscard]] std::optional<CMatrix> MatrixInverse(const CMatrix& matrix);
/// The inverse of any matrix that has one. Slower.
[[nodiscard]] std::optional<CMatrix> MatrixInverseGeneral(const CMatrix& matrix);

/// A direction: ignores the translation.
[[nodiscard]] constexpr CVector3 Vec3TransformNormal(const CVector3& v, const CMatrix& matrix)
{
    return v.x * matrix.Row(0) + v.y * matrix.Row(1) + v.z * matrix.Row(2);
}

/// A point under an affine transform: no division by w.
[[nodiscard]] constexpr CVector3 Vec3TransformPoint(const CVector3& point, const CMatrix& matrix)
{
    return Vec3TransformNormal(point, matrix) + matrix.Row(3);
}

[[nodiscard]] constexpr CVector4 Vec4Transform(const CVector4& v, const CMatrix& matrix)
{
    return {Vec4Dot(v, matrix.Column(0)), Vec4Dot(v, matrix.Column(1)), Vec4Dot(v, matrix.Column(2)),
            Vec4Dot(v, matrix.Column(3))};
}

/// A point under any transform, divided by w; the origin if w is 0.
[[nodiscard]] constexpr CVector3 Vec3TransformCoord(const CVector3& point, const CMatrix& matrix)
{
    const CVector4 image = Vec4Transform(ToVector4(point, 1), matrix);
    return image.w != 0 ? image.Xyz() / image.w : CVector3{};
}
