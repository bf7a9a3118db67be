#pragma once

#include "common/base/math/Scalar.h"

/// A little below a hundredth, so an exact multiple of 100 comes out one lower, as it does on the server.
constexpr float kOnePercent = 0.01f;

/// A product with a single-precision constant, formed in double precision.
constexpr double Times(double value, float factor)
{
    return value * factor;
}

/// The same, cut toward zero.
constexpr int32_t Scaled(double value, float factor)
{
    return TruncateToInt(Times(value, factor));
}

/// What multiplies damage and the bonuses of passive skills.
constexpr double GetLevelFactor(int level)
{
    return Times(level, 0.02f) + 1;
}
