/*
 * Builds the colour functions that fill shapes: gradients and tiling noise, each returned as a
 * closure that holds copies of its parameters and so outlives the call that made it. The gradients
 * and the noise paint all reduce a place to one fraction and hand it to MixColors, whose clamp
 * gives places beyond either end the end colour. The noise comes from hashing grid points and
 * keeps no state, so equal arguments give equal pictures.
 */
#include "tools/sample/writers/Paint.h"

#include "common/base/math/Color.h"

#include <algorithm>

namespace sample
{
namespace
{
int FloorToInt(float value)
{
    return static_cast<int>(std::floor(value));
}

/// A fixed random value from 0 to 1 for each point of a grid that wraps after `cells`.
float GridValue(int x, int y, int cells, uint32_t seed)
{
    // A remainder keeps the sign of the index, so the second step lifts negative ones. With 4
    // cells, -1 becomes 3 and 4 becomes 0, which joins the last cell to the first.
    const auto wrap = [cells](int index) { return static_cast<uint32_t>((index % cells + cells) % cells); };
    // Adding 1 to the seed keeps point 0, 0 of seed 0 from hashing to zero, which the later rounds
    // would leave at zero.
    uint32_t hash = wrap(x) * 0x9E3779B1u ^ wrap(y) * 0x85EBCA77u ^ (seed + 1) * 0xC2B2AE3Du;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash = (hash ^ hash >> 12) * 0x297A2D39u;
    return static_cast<float>(hash >> 16) / 0xFFFF;
}

float SmoothNoise(CVector2 uv, int cells, uint32_t seed)
{
    const CVector2 place = uv * static_cast<float>(cells);
    const int x = FloorToInt(place.x);
    const int y = FloorToInt(place.y);
    // The curve is flat at both ends, so neighbouring cells meet without a crease; a `t` of 0.25
    // gives about 0.156.
    const auto ease = [](float from, float to, float t) { return from + (to - from) * t * t * (3 - 2 * t); };
    const auto alongRow = [&](int row) {
        return ease(GridValue(x, row, cells, seed), GridValue(x + 1, row, cells, seed), place.x - x);
    };
    return ease(alongRow(y), alongRow(y + 1), place.y - y);
}
} // namespace

uint32_t MixColors(uint32_t from, uint32_t to, float fraction)
{
    return LerpColor(from, to, std::clamp(fraction, 0.0f, 1.0f));
}

uint32_t Shade(uint32_t color, float brightness)
{
    const ColorValue value = ToColorValue(color);
    return ToArgb({value.r * brightness, value.g * brightness, value.b * brightness, value.a});
}

float TilingNoise(CVector2 uv, int cells, uint32_t seed, int octaves)
{
    float sum = 0;
    float totalWeight = 0;
    for (int octave = 0; octave < octaves; ++octave)
    {
        const float weight = 1.0f / (1 << octave);
        // Each octave doubles the cells, halves the weight and takes a seed of its own. Four
        // octaves weigh 1.875 together, and dividing by that total brings the sum back to the
        // range from 0 to 1. At least one octave is needed for a total to divide by.
        sum += weight * SmoothNoise(uv, cells << octave, seed * 16 + octave);
        totalWeight += weight;
    }
    return sum / totalWeight;
}

Paint LinearGradient(CVector2 start, uint32_t startColor, CVector2 end, uint32_t endColor)
{
    // Dividing by the squared length makes the dot product a fraction of the way. From (0, 0) to
    // (0, 10) the slope is (0, 0.1), so a place at y = 5 gives 0.5. The two ends must differ.
    const CVector2 slope = (end - start) / (end - start).LengthSquared();
    return [=](CVector2 place) { return MixColors(startColor, endColor, Vec2Dot(place - start, slope)); };
}

Paint VerticalGradient(float top, uint32_t topColor, float bottom, uint32_t bottomColor)
{
    return LinearGradient({0, top}, topColor, {0, bottom}, bottomColor);
}

Paint RadialGradient(CVector2 center, float radius, uint32_t innerColor, uint32_t outerColor)
{
    return [=](CVector2 place) { return MixColors(innerColor, outerColor, (place - center).Length() / radius); };
}

Paint Noise(int period, int cells, uint32_t seed, uint32_t lowColor, uint32_t highColor)
{
    // Summed octaves crowd around one half; this spreads them over both colours.
    constexpr float kContrast = 1.8f;
    return [=](CVector2 place) {
        const float noise = TilingNoise(place / static_cast<float>(period), cells, seed);
        // Noise of 0.75 becomes 0.95; below about 0.22 or above 0.78 the clamp in MixColors yields
        // a pure colour.
        return MixColors(lowColor, highColor, 0.5f + (noise - 0.5f) * kContrast);
    };
}
} // namespace sample
