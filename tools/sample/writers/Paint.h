#pragma once

// What a canvas fills shapes with. Colours are 0xAARRGGBB; places are pixels from the top left corner.

#include "common/base/math/Vector2.h"

#include <concepts>
#include <cstdint>
#include <functional>

namespace sample
{
/// A colour, or any function from a place to a colour.
class Paint
{
public:
    Paint(uint32_t color) : m_colorAt([color](CVector2) { return color; }) {}

    template <std::invocable<CVector2> Function>
    Paint(Function colorAt) : m_colorAt(std::move(colorAt))
    {
    }

    uint32_t ColorAt(CVector2 place) const { return m_colorAt(place); }

private:
    std::function<uint32_t(CVector2)> m_colorAt;
};

/// `fraction` is clamped to the range from 0 to 1.
uint32_t MixColors(uint32_t from, uint32_t to, float fraction);

/// Darker below 1 and lighter above, with the same alpha.
uint32_t Shade(uint32_t color, float brightness);

/// Smooth noise from 0 to 1 that repeats when u or v grows by 1, so that textures made of it tile. Its coarsest blobs
/// are 1 / `cells` wide, and each further octave adds detail of half the size.
float TilingNoise(CVector2 uv, int cells, uint32_t seed, int octaves = 4);

Paint LinearGradient(CVector2 start, uint32_t startColor, CVector2 end, uint32_t endColor);
Paint VerticalGradient(float top, uint32_t topColor, float bottom, uint32_t bottomColor);
Paint RadialGradient(CVector2 center, float radius, uint32_t innerColor, uint32_t outerColor);

/// `TilingNoise` between two colours, repeating every `period` pixels.
Paint Noise(int period, int cells, uint32_t seed, uint32_t lowColor, uint32_t highColor);
} // namespace sample
