#pragma once

// The square drawn over a slot's icon: the cool-down's clock wipe, or the highlight of a toggle skill that is on.

#include "client/engine/graphics/device/Vertices.h"

#include <array>
#include <cstdint>

/// Ten points around a 27-pixel square centred on the icon: clockwise from twelve o'clock, with the centre last. Eight
/// triangles fan around the centre, the first from twelve o'clock to the top right corner.
struct SlotOverlay
{
    static constexpr size_t kPointCount = 10;
    static constexpr size_t kTriangleCount = 8;
    static constexpr D3DCOLOR kWipeColour = 0x8000FFFF;
    static constexpr D3DCOLOR kHighlightColour = 0x80FFFF00;

    /// Indices of the fan, three to a triangle.
    static const std::array<uint16_t, kTriangleCount * 3> kIndices;

    std::array<LitScreenVertex, kPointCount> vertices{};
    /// The triangles to draw: from this one to the last.
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = kTriangleCount;
};

/// The whole square, for an icon of w x h pixels at (x, y).
SlotOverlay MakeSlotHighlight(int x, int y, int w, int h);

/// The share of the square that the time left covers, shrinking clockwise towards twelve o'clock. Time left of the
/// whole or more, or a total too short to be cut into eighths, covers all of it.
SlotOverlay MakeCooldownWipe(int x, int y, int w, int h, uint32_t total, int32_t remaining);
