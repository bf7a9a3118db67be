/*
 * Computes the vertices of a slot's overlay without drawing anything. Corner places the square and
 * FixedPoints lists its outline. For a running cool-down, MovingPoint shifts the one point where
 * the covered part begins, and MakeOverlay turns the points into vertices.
 */
#include "client/ui/slot/SlotOverlay.h"

#include "common/base/math/Scalar.h"

namespace
{
constexpr float kDepth = 0.1f;
constexpr int kHalf = 13;
constexpr int kSide = 27;

struct Point
{
    int x;
    int y;
};

/// The corner of the square around the icon's centre.
Point Corner(int x, int y, int w, int h)
{
    // A 32-pixel icon at x 100 gives 16 + 100 - 13 = 103.
    return {TruncateToInt(w * 0.5 + x - kHalf), TruncateToInt(h * 0.5 + y - kHalf)};
}

std::array<Point, SlotOverlay::kPointCount> FixedPoints(Point c)
{
    const int l = c.x;
    const int t = c.y;
    // Points 0 and 8 share a place but must stay separate: the wipe may move point 0 while the
    // last triangle still needs point 8 at twelve o'clock.
    return {{{l + kHalf, t},
             {l + kSide, t},
             {l + kSide, t + kHalf},
             {l + kSide, t + kSide},
             {l + kHalf, t + kSide},
             {l, t + kSide},
             {l, t + kHalf},
             {l, t},
             {l + kHalf, t},
             {l + kHalf, t + kHalf}}};
}

/// Where point 7 - q stands when `f` of the thirteen pixels of its edge are still covered.
Point MovingPoint(Point c, uint32_t q, int f)
{
    const int l = c.x;
    const int t = c.y;
    switch (q)
    {
    case 0:
        return {l + kHalf - f, t};
    case 1:
        return {l, t + f};
    case 2:
        return {l, t + kHalf + f};
    case 3:
        return {l + f, t + kSide};
    case 4:
        return {l + kHalf + f, t + kSide};
    case 5:
        return {l + kSide, t + kSide - f};
    case 6:
        return {l + kSide, t + kHalf - f};
    default:
        return {l + kSide - f, t};
    }
}

SlotOverlay MakeOverlay(const std::array<Point, SlotOverlay::kPointCount>& points, D3DCOLOR colour)
{
    SlotOverlay overlay;
    for (size_t i = 0; i < points.size(); ++i)
        overlay.vertices[i] = {.x = points[i].x - 0.5f,
                               .y = points[i].y - 0.5f,
                               .z = kDepth,
                               .rhw = kDepth,
                               .diffuse = colour,
                               .specular = 0,
                               .u = 0,
                               .v = 0};
    return overlay;
}
} // namespace

const std::array<uint16_t, SlotOverlay::kTriangleCount* 3> SlotOverlay::kIndices = {0, 1, 9, 1, 2, 9, 2, 3, 9, 3, 4, 9,
                                                                                    4, 5, 9, 5, 6, 9, 6, 7, 9, 7, 8, 9};

SlotOverlay MakeSlotHighlight(int x, int y, int w, int h)
{
    return MakeOverlay(FixedPoints(Corner(x, y, w, h)), SlotOverlay::kHighlightColour);
}

SlotOverlay MakeCooldownWipe(int x, int y, int w, int h, uint32_t total, int32_t remaining)
{
    const Point corner = Corner(x, y, w, h);
    std::array<Point, SlotOverlay::kPointCount> points = FixedPoints(corner);
    const uint32_t step = total / 8;
    // An overdue cool-down counts as 0, which leaves one triangle without area.
    const auto left = static_cast<uint32_t>(std::max(remaining, 0));
    // A total below 8 ms has no eighths to wipe: such a slot stays wholly shaded while any time is left.
    const uint32_t q = step == 0 ? 8 : left / step;
    if (q >= 8)
        return MakeOverlay(points, SlotOverlay::kWipeColour);

    // With a total of 8000 and 2500 left, step is 1000, q is 2 and f is 500 * 13 / 1000 = 6. Point
    // 5 moves up from the bottom left corner to 19 pixels below the top, and triangles 5 to 7 are
    // drawn. The product is taken in 64 bits because 13 times a large remainder can exceed 32.
    const auto f = static_cast<int>(uint64_t{left % step} * 13 / step);
    const uint32_t first = 7 - q;
    points[first] = MovingPoint(corner, q, f);
    SlotOverlay overlay = MakeOverlay(points, SlotOverlay::kWipeColour);
    overlay.firstTriangle = first;
    overlay.triangleCount = q + 1;
    return overlay;
}
