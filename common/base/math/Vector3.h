#pragma once

#include <cmath>

/// Laid out as in files, packets and Direct3D: read one with `in.Value<CVector3>()`, write one with `out.Value(v)`.
struct CVector3
{
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const CVector3&) const = default;

    /// Axis 0, 1 or 2.
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr CVector3 operator-() const { return {-x, -y, -z}; }
    constexpr CVector3 operator+(const CVector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr CVector3 operator-(const CVector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr CVector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr CVector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr CVector3 operator*(float factor, const CVector3& v) { return v * factor; }

    constexpr CVector3& operator+=(const CVector3& v) { return *this = *this + v; }
    constexpr CVector3& operator-=(const CVector3& v) { return *this = *this - v; }
    constexpr CVector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr CVector3& operator/=(float divisor) { return *this = *this / divisor; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    /// Of length 1; the zero vector if this one is too short to have a direction.
    [[nodiscard]] CVector3 GetNormalized() const
    {
        constexpr float kShortest = 1e-8f;
        const float length = Length();
        return length > kShortest ? *this / length : CVector3{};
    }

    void Normalize() { *this = GetNormalized(); }
};

static_assert(sizeof(CVector3) == 12);

constexpr CVector3 kAxisX{1, 0, 0};
constexpr CVector3 kAxisY{0, 1, 0};
constexpr CVector3 kAxisZ{0, 0, 1};

[[nodiscard]] constexpr CVector3 Vec3Add(const CVector3& a, const CVector3& b)
{
    return a + b;
}

[[nodiscard]] constexpr CVector3 Vec3Subtract(const CVector3& a, const CVector3& b)
{
    return a - b;
}

inline float Vec3Length(const CVector3& v)
{
    return v.Length();
}

inline float Vec3Distance(const CVector3& a, const CVector3& b)
{
    return (a - b).Length();
}

constexpr float Vec3Dot(const CVector3& a, const CVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

[[nodiscard]] constexpr CVector3 Vec3Cross(const CVector3& a, const CVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The product, axis by axis.
[[nodiscard]] constexpr CVector3 Vec3Scale(const CVector3& a, const CVector3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

[[nodiscard]] constexpr CVector3 Vec3Min(const CVector3& a, const CVector3& b)
{
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

[[nodiscard]] constexpr CVector3 Vec3Max(const CVector3& a, const CVector3& b)
{
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

/// The spline that runs from `from` (t = 0) to `to` (t = 1), shaped by the points before and after them.
[[nodiscard]] constexpr CVector3 Vec3CatmullRom(const CVector3& before, const CVector3& from, const CVector3& to,
                                                const CVector3& after, float t)
{
    const CVector3 linear = to - before;
    const CVector3 square = 2 * before - 5 * from + 4 * to - after;
    const CVector3 cubic = 3 * (from - to) + after - before;
    return from + 0.5f * t * (linear + t * (square + t * cubic));
}
