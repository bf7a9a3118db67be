#pragma once

// An atlas is a texture of 4 x 4 cells, read like text. A fractional frame is drawn twice, to cross-fade two cells.

#include "client/engine/graphics/device/Draw.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"

constexpr int kAtlasCellCount = 16;

constexpr FloatRect AtlasCell(int cell)
{
    constexpr float kSide = 0.25f;
    const float left = static_cast<float>(cell % 4) * kSide;
    const float top = static_cast<float>(cell / 4) * kSide;
    return {left, top, left + kSide, top + kSide};
}

inline uint32_t ScaleAlpha(uint32_t color, float factor)
{
    return WithAlpha(color, static_cast<uint8_t>(TruncateToInt(AlphaOf(color) * factor)));
}

/// The share of the second cell.
inline float CrossFade(float frame)
{
    return frame - std::floor(frame);
}

/// Corners in the order of a strip: top left, top right, bottom left, bottom right.
inline void WriteQuad(std::span<LitVertex> vertices, const std::array<CVector3, 4>& corners, const FloatRect& uv,
                      uint32_t color)
{
    vertices[0] = {corners[0], color, kOpaqueWhite, uv.left, uv.top};
    vertices[1] = {corners[1], color, kOpaqueWhite, uv.right, uv.top};
    vertices[2] = {corners[2], color, kOpaqueWhite, uv.left, uv.bottom};
    vertices[3] = {corners[3], color, kOpaqueWhite, uv.right, uv.bottom};
}
