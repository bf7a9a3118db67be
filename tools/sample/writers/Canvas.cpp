/*
 * Paints shapes by measuring, for each pixel, how far its centre lies outside the shape. The
 * distance functions give a signed value, negative inside, and FillShape turns it into a coverage
 * that BlendOver mixes into the picture. ForEachPixel does all the walking and clipping, so no
 * painting method checks the picture's edges itself. Set, Fill, Draw and Text work on whole pixels
 * and skip the coverage step.
 */
#include "tools/sample/writers/Canvas.h"

#include "common/base/math/Color.h"
#include "tools/sample/writers/PixelFont.h"

#include <algorithm>
#include <limits>
#include <span>

namespace sample
{
namespace
{
// Both alphas count: half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75, and the upper
// colour weighs 0.5 / 0.75, or two thirds. The early return also keeps two clear colours from
// dividing by zero.
uint32_t BlendOver(uint32_t below, uint32_t above, float coverage)
{
    const float aboveAlpha = AlphaOf(above) / 255.0f * coverage;
    if (aboveAlpha <= 0)
        return below;
    const float alpha = aboveAlpha + AlphaOf(below) / 255.0f * (1 - aboveAlpha);
    return WithAlpha(MixColors(below, above, aboveAlpha / alpha), static_cast<uint32_t>(alpha * 255 + 0.5f));
}

// The points must not be empty. The extra 2 makes up for the fractions that the casts drop and for
// the half pixel of soft edge; without it, shapes would be cut off at the right and bottom.
Rect BoundsOf(const std::vector<CVector2>& points, float margin)
{
    const auto [left, right] = std::ranges::minmax(points, {}, &CVector2::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &CVector2::y);
    const Rect tight{static_cast<int>(left.x), static_cast<int>(top.y), static_cast<int>(right.x),
                     static_cast<int>(bottom.y)};
    return tight.Inset(-static_cast<int>(margin) - 2);
}

// Measures from the centre of the nearest corner's arc. For a 20 x 10 rectangle with radius 4, a
// place 10 right of the centre gives x = 4 and y = -1, so 4 + 0 - 4 = 0: on the edge.
float DistanceToRoundedRect(CVector2 place, const Rect& rect, float radius)
{
    const CVector2 offset = place - rect.Center();
    const float x = std::abs(offset.x) - rect.Width() / 2.0f + radius;
    const float y = std::abs(offset.y) - rect.Height() / 2.0f + radius;
    return CVector2{std::max(x, 0.0f), std::max(y, 0.0f)}.Length() + std::min(std::max(x, y), 0.0f) - radius;
}

float DistanceToSegment(CVector2 place, CVector2 from, CVector2 to)
{
    const CVector2 along = to - from;
    // A segment of no length would divide by zero; with t at 0 it acts as a point, which Disc
    // relies on.
    const float t = from == to ? 0 : std::clamp(Vec2Dot(place - from, along) / along.LengthSquared(), 0.0f, 1.0f);
    return (place - from - along * t).Length();
}

// Starting from the last corner closes the outline, so callers don't repeat the first; there must
// be at least one corner. Each edge crossed to the right of the place flips inside, and an edge
// that passes the y test is never level, so the division holds.
float DistanceToPolygon(CVector2 place, std::span<const CVector2> corners)
{
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    CVector2 from = corners.back();
    for (const CVector2 to : corners)
    {
        nearest = std::min(nearest, DistanceToSegment(place, from, to));
        if ((from.y > place.y) != (to.y > place.y) &&
            place.x < from.x + (to.x - from.x) * (place.y - from.y) / (to.y - from.y))
            inside = !inside;
        from = to;
    }
    return inside ? -nearest : nearest;
}

/// Turns the distance to a shape into the distance to a border along its inside.
float DistanceToBorder(float distance, float thickness)
{
    // With thickness 2, a distance of -1 stays -1, in the border, while -3 becomes 1, outside it
    // again.
    return std::max(distance, -distance - thickness);
}
} // namespace

CCanvas::CCanvas(int width, int height, const Paint& background) : m_image(width, height)
{
    // Set and not Fill: blending a transparent background would leave the pixels alone and lose
    // its colour.
    Set(Bounds(), background);
}

template <class Visit>
CCanvas& CCanvas::ForEachPixel(const Rect& rect, Visit visit)
{
    const Rect bounds = Bounds();
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, bounds.bottom); ++y)
    {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, bounds.right); ++x)
            visit(m_image.At(x, y), CVector2{x + 0.5f, y + 0.5f});
    }
    return *this;
}

// Coverage is 0.5 on the outline, 0 half a pixel outside and 1 half a pixel inside. The bounds
// only limit the walk, so they must hold every pixel that the shape touches.
CCanvas& CCanvas::FillShape(const Rect& bounds, const Paint& paint, const Distance& distance)
{
    return ForEachPixel(bounds, [&](uint32_t& pixel, CVector2 place) {
        if (const float coverage = std::min(0.5f - distance(place), 1.0f); coverage > 0)
            pixel = BlendOver(pixel, paint.ColorAt(place), coverage);
    });
}

CCanvas& CCanvas::Set(const Rect& rect, const Paint& paint)
{
    return ForEachPixel(rect, [&](uint32_t& pixel, CVector2 place) { pixel = paint.ColorAt(place); });
}

CCanvas& CCanvas::Fill(const Rect& rect, const Paint& paint)
{
    return ForEachPixel(rect,
                        [&](uint32_t& pixel, CVector2 place) { pixel = BlendOver(pixel, paint.ColorAt(place), 1); });
}

CCanvas& CCanvas::RoundedRect(const Rect& rect, float radius, const Paint& paint)
{
    return FillShape(rect, paint, [&](CVector2 place) { return DistanceToRoundedRect(place, rect, radius); });
}

CCanvas& CCanvas::Frame(const Rect& rect, const Paint& paint, float thickness, float radius)
{
    return FillShape(rect, paint, [&](CVector2 place) {
        return DistanceToBorder(DistanceToRoundedRect(place, rect, radius), thickness);
    });
}

CCanvas& CCanvas::Disc(CVector2 center, float radius, const Paint& paint)
{
    return Line(center, center, 2 * radius, paint);
}

CCanvas& CCanvas::Ring(CVector2 center, float radius, float thickness, const Paint& paint)
{
    return FillShape(BoundsOf({center}, radius), paint,
                     [&](CVector2 place) { return DistanceToBorder((place - center).Length() - radius, thickness); });
}

CCanvas& CCanvas::Line(CVector2 from, CVector2 to, float thickness, const Paint& paint)
{
    return FillShape(BoundsOf({from, to}, thickness / 2), paint,
                     [&](CVector2 place) { return DistanceToSegment(place, from, to) - thickness / 2; });
}

CCanvas& CCanvas::Polygon(const std::vector<CVector2>& corners, const Paint& paint)
{
    return FillShape(BoundsOf(corners, 0), paint, [&](CVector2 place) { return DistanceToPolygon(place, corners); });
}

CCanvas& CCanvas::Draw(int x, int y, const Image& image)
{
    // Clipped pixels are never visited, so a picture placed partly off the canvas is still read
    // within its own size.
    return Fill(Rect::At(x, y, image.width, image.height), [&](CVector2 place) {
        return image.At(static_cast<uint32_t>(place.x - x), static_cast<uint32_t>(place.y - y));
    });
}

CCanvas& CCanvas::Text(int x, int y, std::string_view text, const Paint& paint, int scale)
{
    return Fill(Rect::At(x, y, GetTextWidth(text) * scale, kGlyphRows * scale), [&](CVector2 place) {
        const int column = static_cast<int>(place.x - x) / scale;
        const int row = static_cast<int>(place.y - y) / scale;
        // Between the dots the paint is 0, whose zero alpha makes BlendOver keep the pixel. At
        // scale 2, pixels 4 and 5 both fall in column 2.
        return HasDot(text[column / kGlyphAdvance], column % kGlyphAdvance, row) ? paint.ColorAt(place) : 0;
    });
}

CCanvas& CCanvas::CenteredText(const Rect& rect, std::string_view text, const Paint& paint, int scale)
{
    const int x = rect.left + (rect.Width() - GetTextWidth(text) * scale) / 2;
    const int y = rect.top + (rect.Height() - kGlyphHeight * scale) / 2;
    return Text(x, y, text, paint, scale);
}
} // namespace sample
