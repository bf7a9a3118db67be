/*
 * Paints the standard controls from one small palette. Each painter starts a clear canvas of the
 * wanted size, lays down a rounded body, a rim and then its marks, and returns the picture;
 * nothing is kept between calls. Buttons and thumbs take their colours for hover, press and
 * disabling from StateShade, while check boxes and tabs number their looks differently and choose
 * colours themselves.
 */
#include "tools/sample/recipes/gui/ControlArt.h"

#include "common/base/math/Color.h"
#include "tools/sample/writers/Canvas.h"

namespace sample
{
namespace
{
constexpr uint32_t kGold = 0xFFB99E6B;
constexpr uint32_t kPaleGold = 0xFFE6D2A0;
constexpr uint32_t kDarkGold = 0xFF6E6857;
// A window's body is solid, so that nothing of the world behind it shows through its texts.
constexpr uint32_t kBodyTop = 0xFF283040;
constexpr uint32_t kBody = 0xFF161A24;
constexpr uint32_t kBronzeLight = 0xFF9C7A44;
constexpr uint32_t kBronzeDark = 0xFF4C3418;
constexpr uint32_t kGreyLight = 0xFF7A7A7A;
constexpr uint32_t kGreyDark = 0xFF3C3C3C;
/// Wholly 0: a 16-bit interface pixel is transparent only then. Sprites are drawn texel for texel, so no filtering
/// mixes it into the edges.
constexpr uint32_t kClear = 0;

/// Brighter while hovered, darker while pressed, grey while disabled.
uint32_t StateShade(uint32_t color, int state)
{
    switch (state)
    {
    case 1:
        return Shade(color, 0.7f);
    case 2:
        return Shade(color, 1.3f);
    case 3:
        return MixColors(color, 0xFF606060, 0.8f);
    // Normal, and any number not listed. The check box's disabled states 4 and 5 would land here
    // too, so they must not rely on this function for their grey.
    default:
        return color;
    }
}

// A triangle about the box's centre, sized by the shorter side so that it fits a narrow box. In a
// box of 25 by 25, r is 7: the upward arrow has its tip at (12.5, 5.5) and its foot at y = 17.4,
// from x = 4.1 to 20.9.
std::vector<CVector2> Arrow(const Rect& box, int direction)
{
    const CVector2 c = box.Center();
    const float r = std::min(box.Width(), box.Height()) * 0.28f;
    switch (direction)
    {
    case 0:
        return {{c.x, c.y - r}, {c.x + r * 1.2f, c.y + r * 0.7f}, {c.x - r * 1.2f, c.y + r * 0.7f}};
    case 1:
        return {{c.x + r, c.y}, {c.x - r * 0.7f, c.y + r * 1.2f}, {c.x - r * 0.7f, c.y - r * 1.2f}};
    case 2:
        return {{c.x, c.y + r}, {c.x - r * 1.2f, c.y - r * 0.7f}, {c.x + r * 1.2f, c.y - r * 0.7f}};
    // Left, and also any other number, so a caller that wants no arrow must not call this at all.
    default:
        return {{c.x - r, c.y}, {c.x + r * 0.7f, c.y - r * 1.2f}, {c.x + r * 0.7f, c.y + r * 1.2f}};
    }
}
} // namespace

Image PaintFrameBox()
{
    CCanvas box(256, 52, kClear);
    const Rect bounds = box.Bounds();
    // The gradient ends at row 14, where the dark line under the heading lies; below that the body
    // has one colour, so the middle strip can repeat without a visible step.
    box.RoundedRect(bounds, 5, VerticalGradient(0, kBodyTop, 14, kBody))
        .Frame(bounds, kGold, 2, 5)
        .Frame(bounds.Inset(2), kDarkGold, 1, 3)
        // Under the top row of text, above the body.
        .Fill({6, 13, 250, 14}, kDarkGold);
    return box.GetImage();
}

Image PaintButtonFace(int width, int height, int state)
{
    CCanvas face(width, height, kClear);
    const Rect bounds = face.Bounds();
    // Disabled takes a fixed pair of greys in place of StateShade's mix, so that no bronze is left
    // in the face.
    const uint32_t light = state == 3 ? kGreyLight : StateShade(kBronzeLight, state);
    const uint32_t dark = state == 3 ? kGreyDark : StateShade(kBronzeDark, state);
    const float h = static_cast<float>(height);
    // Pressed swaps the gradient's ends as well as darkening them: with the light at the foot the
    // face looks sunken. The rim changes only for hover and disabled.
    face.RoundedRect(bounds, 4, state == 1 ? VerticalGradient(0, dark, h, light) : VerticalGradient(0, light, h, dark))
        .Frame(bounds, state == 3 ? kGreyLight : StateShade(kGold, state == 2 ? 2 : 0), 1, 4);
    // A faint highlight under the top edge belongs to a raised face, so the pressed one goes
    // without.
    if (state != 1)
        face.Fill({3, 2, width - 3, 3}, WithAlpha(0xFFFFFFFF, 0x50));
    return face.GetImage();
}

Image PaintArrowButton(int width, int height, int direction, int state)
{
    CCanvas button(width, height, kClear);
    const Rect bounds = button.Bounds();
    button
        .RoundedRect(bounds, 2,
                     VerticalGradient(0, StateShade(kBronzeLight, state), static_cast<float>(height),
                                      StateShade(kBronzeDark, state)))
        .Frame(bounds, StateShade(kGold, state == 2 ? 2 : 0), 1, 2);
    // The test keeps -1 from reaching Arrow, which would draw it as left. The pressed box is moved
    // by one pixel right and down but keeps its size, so the arrow shifts with the press and does
    // not grow.
    if (direction >= 0)
        button.Polygon(Arrow(state == 1 ? Rect{1, 1, width + 1, height + 1} : bounds, direction),
                       state == 3 ? kGreyLight : kPaleGold);
    return button.GetImage();
}

Image PaintThumb(int width, int height, int state)
{
    CCanvas thumb(width, height, kClear);
    const Rect bounds = thumb.Bounds();
    thumb.RoundedRect(bounds, 3, StateShade(kGold, state)).Frame(bounds, kDarkGold, 1, 3);
    // Three grip lines around the middle: a thumb 20 high has them at rows 7, 10 and 13. All three
    // lie on the thumb only from a height of 7 up.
    for (int y = height / 2 - 3; y <= height / 2 + 3; y += 3)
        thumb.Fill({2, y, width - 2, y + 1}, kDarkGold);
    return thumb.GetImage();
}

Image PaintCheckBox(int size, int state)
{
    // Follows the check box numbering, where 3 does not mean disabled. States 2 and 3 come out
    // like an enabled, unchecked box.
    const bool disabled = state >= 4;
    const bool checked = state == 1 || state == 4;
    CCanvas box(size, size, kClear);
    const Rect bounds = box.Bounds();
    box.RoundedRect(bounds, 2, 0xFF0C0E12).Frame(bounds, disabled ? kGreyLight : kGold, 1, 2);
    if (checked)
    {
        const float s = static_cast<float>(size);
        const uint32_t mark = disabled ? kGreyLight : kPaleGold;
        // Two strokes that share a corner make the tick, placed as fractions of the size. At size
        // 16 it runs from (4.3, 8.3) down to (7.0, 11.2) and up to (11.8, 4.8).
        box.Line({s * 0.27f, s * 0.52f}, {s * 0.44f, s * 0.7f}, 2, mark)
            .Line({s * 0.44f, s * 0.7f}, {s * 0.74f, s * 0.3f}, 2, mark);
    }
    return box.GetImage();
}

Image PaintTab(int width, int height, int look)
{
    CCanvas tab(width, height, kClear);
    const float h = static_cast<float>(height);
    // Only the top corners are round: the bottom is cut off below the canvas.
    const Rect shape{0, 0, width, height + 4};
    const uint32_t top = look == 1 ? kBronzeLight : look == 2 ? Shade(kBodyTop, 1.6f) : kBodyTop;
    const uint32_t bottom = look == 1 ? kBronzeDark : kBody;
    // The gradient ends at the visible height, not at that of the taller shape, so the bottom
    // colour is reached inside the picture.
    tab.RoundedRect(shape, 4, VerticalGradient(0, top, h, bottom))
        .Frame(shape, look == 1 ? kPaleGold : kDarkGold, 1, 4);
    // The selected tab has no line at its foot, so that it runs into the page below; the others
    // are closed off by it.
    if (look != 1)
        tab.Fill({0, height - 1, width, height}, kGold);
    return tab.GetImage();
}

Image PaintCloseButton(int width, int height, int state)
{
    CCanvas button(width, height, kClear);
    const Rect bounds = button.Bounds();
    // Here the rim follows the state too, unlike on the other buttons, where it does not darken
    // when pressed.
    button.RoundedRect(bounds, 1, StateShade(0xFF7A2A20, state)).Frame(bounds, StateShade(kGold, state), 1, 1);
    const float inset = 2.5f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const uint32_t ink = state == 3 ? kGreyLight : kPaleGold;
    button.Line({inset, inset}, {w - inset, h - inset}, 1.2f, ink)
        .Line({w - inset, inset}, {inset, h - inset}, 1.2f, ink);
    return button.GetImage();
}

Image PaintLabel(int width, int height, std::string_view text)
{
    CCanvas label(width, height, kClear);
    const Rect bounds = label.Bounds();
    // Filled right into the corners with solid colour, so no clear pixel is left in a blank part.
    label.Fill(bounds, 0xFF2A303C).Frame(bounds, 0xFF66728A).CenteredText(bounds, text, 0xFFB0BACE, 2);
    return label.GetImage();
}
} // namespace sample
