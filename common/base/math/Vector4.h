#pragma once

#include "common/base/math/Vector3.h"

struct CVector4
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    bool operator==(const CVector4&) const = default;

    constexpr CVector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr CVector4 operator+(const CVector4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr CVector4 operator-(const CVector4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr CVector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    friend constexpr CVector4 operator*(float factor, const CVector4& v) { return v * factor; }

    constexpr CVector3 Xyz() const { return {x, y, z}; }
};

static_assert(sizeof(CVector4) == 16);

constexpr CVector4 ToVector4(const CVector3& v, float w)
{
    return {v.x, v.y, v.z, w};
}

constexpr float Vec4Dot(const CVector4& a, const CVector4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
