#pragma once

#include "client/engine/graphics/format/Image.h"
#include "tools/sample/writers/Paint.h"

#include <string_view>

namespace sample
{
/// The right and bottom edges lie outside.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CVector2 Center() const { return {(left + right) / 2.0f, (top + bottom) / 2.0f}; }
    /// A negative margin grows it.
    constexpr Rect Inset(int margin) const { return {left + margin, top + margin, right - margin, bottom - margin}; }
};

/// Paints sample art. Shapes have smooth edges, are blended over what is there and are clipped to the picture.
/// Calls chain:
///
///     CCanvas button(64, 20);
///     button.RoundedRect(button.Bounds(), 4, VerticalGradient(0, kLight, 20, kDark))
///         .Frame(button.Bounds(), kGold, 1, 4)
///         .CenteredText(button.Bounds(), "OK", kOpaqueWhite);
class CCanvas
{
public:
    /// A background that is transparent should still have the colour of what will be painted on it, since texture
    /// filtering mixes it into the edges.
    CCanvas(int width, int height, const Paint& background = 0u);

    const Image& GetImage() const { return m_image; }
    Rect Bounds() const { return {0, 0, static_cast<int>(m_image.width), static_cast<int>(m_image.height)}; }

    /// Replaces the pixels, alpha included, instead of blending.
    CCanvas& Set(const Rect& rect, const Paint& paint);

    CCanvas& Fill(const Rect& rect, const Paint& paint);
    CCanvas& RoundedRect(const Rect& rect, float radius, const Paint& paint);
    /// A border on the inside of the rectangle.
    CCanvas& Frame(const Rect& rect, const Paint& paint, float thickness = 1, float radius = 0);

    CCanvas& Disc(CVector2 center, float radius, const Paint& paint);
    /// A border on the inside of the circle.
    CCanvas& Ring(CVector2 center, float radius, float thickness, const Paint& paint);
    /// With round ends. The centre of the top left pixel is (0.5, 0.5).
    CCanvas& Line(CVector2 from, CVector2 to, float thickness, const Paint& paint);
    CCanvas& Polygon(const std::vector<CVector2>& corners, const Paint& paint);

    CCanvas& Draw(int x, int y, const Image& image);

    /// ASCII in the font of PixelFont.h, each of its dots `scale` pixels wide; `y` is the top of a capital. Centred
    /// text is centred on the capitals, and tails hang below.
    CCanvas& Text(int x, int y, std::string_view text, const Paint& paint, int scale = 1);
    CCanvas& CenteredText(const Rect& rect, std::string_view text, const Paint& paint, int scale = 1);

private:
    /// How far a place is outside a shape; negative inside.
    using Distance = std::function<float(CVector2)>;

    template <class Visit>
    CCanvas& ForEachPixel(const Rect& rect, Visit visit);
    CCanvas& FillShape(const Rect& bounds, const Paint& paint, const Distance& distance);

    Image m_image;
};
} // namespace sample
