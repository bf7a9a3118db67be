#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kHalfPi = kPi / 2;
constexpr float kRadiansPerDegree = 0.017453292f;

constexpr float ToRadians(float degrees)
{
    return degrees * kRadiansPerDegree;
}

constexpr float ToDegrees(float radians)
{
    return radians / kRadiansPerDegree;
}

/// For numbers and vectors.
template <class T>
[[nodiscard]] constexpr T Lerp(const T& from, const T& to, float fraction)
{
    return from + (to - from) * fraction;
}

/// The least multiple of `step` that is at least `count`.
constexpr size_t RoundUpToMultiple(size_t count, size_t step)
{
    return (count + step - 1) / step * step;
}

/// Truncates toward zero. Unlike a cast it is defined for every input: NaN gives 0, and what is too large is clamped.
constexpr int32_t TruncateToInt(double value)
{
    using Limits = std::numeric_limits<int32_t>;
    if (value > Limits::min() && value < Limits::max())
        return static_cast<int32_t>(value);
    return value > 0 ? Limits::max() : value < 0 ? Limits::min() : 0;
}
