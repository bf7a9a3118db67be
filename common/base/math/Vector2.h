#pragma once

#include <cmath>

struct CVector2
{
    float x = 0;
    float y = 0;

    bool operator==(const CVector2&) const = default;

    constexpr CVector2 operator-() const { return {-x, -y}; }
    constexpr CVector2 operator+(const CVector2& v) const { return {x + v.x, y + v.y}; }
    constexpr CVector2 operator-(const CVector2& v) const { return {x - v.x, y - v.y}; }
    constexpr CVector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr CVector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr CVector2 operator*(float factor, const CVector2& v) { return v * factor; }

    constexpr CVector2& operator+=(const CVector2& v) { return *this = *this + v; }
    constexpr CVector2& operator-=(const CVector2& v) { return *this = *this - v; }
    constexpr CVector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr CVector2& operator/=(float divisor) { return *this = *this / divisor; }

    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
};

static_assert(sizeof(CVector2) == 8);

constexpr float Vec2Dot(const CVector2& a, const CVector2& b)
{
    return a.x * b.x + a.y * b.y;
}
