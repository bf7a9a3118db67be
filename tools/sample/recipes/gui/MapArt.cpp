/*
 * Paints the mini map's and large map's pieces onto a sheet that the caller already holds, and
 * changes only the areas those pieces cover. The sheet's number decides which painters run, and a
 * number that no map uses leaves the canvas as it was. The pieces start by setting their whole
 * area, often to clear, so that nothing painted there earlier shows through, and then draw their
 * shapes on top.
 */
#include "tools/sample/recipes/gui/MapArt.h"

#include "client/ui/largemap/LargeMapArt.h"
#include "client/ui/minimap/MiniMapArt.h"

#include <cmath>

namespace sample
{
namespace
{
constexpr int kMiniSheet = 3;
/// Solid, as the status bar is: the names of the world pass beneath the mini map.
constexpr uint32_t kFrame = 0xFF161A24u;
constexpr uint32_t kGold = 0xFFB99E6Bu;
constexpr uint32_t kDarkGold = 0xFF6E6857u;

/// A frame of the given size at (x, y) with a clear round hole where the mask shows the map: centre (cx, cy) and
/// radius r, relative to the frame.
void PaintFrame(CCanvas& canvas, int x, int y, int width, int height, float cx, float cy, float r)
{
    const Rect outer = Rect::At(x, y, width, height);
    canvas.Set(outer, kFrame);
    for (int row = 0; row < height; ++row)
    {
        // The hole is cut row by row, measured at the middle of each pixel row. With cy = 52 and r
        // = 41.6, row 10 has dy = -41.5 and is cut, while row 9 has -42.5 and is skipped.
        const float dy = row + 0.5f - cy;
        if (dy * dy >= r * r)
            continue;
        // Half the chord of the circle at this row. For cx = 42 in row 10 it is about 2.9, which
        // clears columns 39 to 44. The circle must lie inside the frame, as nothing here clips it
        // to the frame.
        const float half = std::sqrt(r * r - dy * dy);
        canvas.Set(Rect{x + static_cast<int>(cx - half), y + row, x + static_cast<int>(cx + half) + 1, y + row + 1},
                   0u);
    }
    // The ring follows the cutting, which would otherwise eat into it, and covers the stepped edge
    // of the hole.
    canvas.Ring({x + cx, y + cy}, r, 2, kGold).Frame(outer, kDarkGold, 1);
    canvas.Fill(Rect::At(x + 2, y + 1, width - 4, 3), 0xFF2A2E3Au);
}

/// A button's faces where the window cuts them: normal, hover, pressed.
void PaintFaces(CCanvas& canvas, const HudArt::StateRects& rects, char sign)
{
    // The rectangles are indexed normal, pressed, hover, so they are reordered here to match the
    // shades. Pressed is painted last and wins if two faces share a rectangle.
    const SheetRect faces[] = {rects[0], rects[2], rects[1]};
    const uint32_t shades[] = {0xFF6A5A3Au, 0xFF9C7A44u, 0xFF4C3418u};
    for (int face = 0; face < 3; ++face)
    {
        const SheetRect& rect = faces[face];
        const Rect box{rect.left, rect.top, rect.right, rect.bottom};
        canvas.Set(box, shades[face]).Frame(box, kGold, 1);
        const CVector2 c = box.Center();
        // A sign of 0 leaves the face bare, '-' draws the bar alone, and '+' adds the upright.
        if (sign != 0)
            canvas.Line({c.x - 3, c.y}, {c.x + 3, c.y}, 1.5f, 0xFFFFFFFFu);
        if (sign == '+')
            canvas.Line({c.x, c.y - 3}, {c.x, c.y + 3}, 1.5f, 0xFFFFFFFFu);
    }
}
Rect RectOf(const SheetRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// The large map's respawn buttons and the pictures beside the respawn choices.
void PaintRespawnParts(CCanvas& canvas)
{
    const auto button = [&](const SheetRect& rect, uint32_t colour) {
        const Rect area = RectOf(rect);
        canvas.Set(area, 0).Disc(area.Center(), 6, colour).Ring(area.Center(), 6, 1.5f, 0xFFFFFFFFu);
    };
    button(LargeMapArt::kRespawnPointButton, 0xFF30B040u);
    button(LargeMapArt::kSecondNationButton, 0xFFD04030u);
    constexpr std::string_view kLetters[] = {"1", "2", "3"};
    // Each picture needs a numeral of the same index, so a fourth picture would need a fourth
    // entry in kLetters.
    for (size_t picture = 0; picture < LargeMapArt::kChoicePictures.size(); ++picture)
    {
        const Rect area = RectOf(LargeMapArt::kChoicePictures[picture]);
        canvas.Set(area, 0).RoundedRect(area.Inset(1), 3, 0xE0203040u).Frame(area.Inset(1), kGold, 1, 3);
        canvas.CenteredText(area, kLetters[picture], 0xFFFFFFFFu);
    }
}

/// The statues of zone 13 in three shapes, and the attack mark.
void PaintStatues(CCanvas& canvas)
{
    constexpr uint32_t kColours[] = {0xFF4070E0u, 0xFFE04040u, 0xFFC0C0C0u};
    for (size_t statue = 0; statue < 3; ++statue)
    {
        // The body starts 8 pixels below the top, and the head reaches from 2 to 12, so the two
        // join without a gap.
        const Rect area = RectOf(LargeMapArt::kStatues[statue]);
        canvas.Set(area, 0)
            .Fill(Rect{area.left + 10, area.top + 8, area.right - 10, area.bottom - 3}, kColours[statue])
            .Disc({area.Center().x, static_cast<float>(area.top + 7)}, 5, kColours[statue]);
    }
    // The fourth rectangle of the statue table holds the attack mark, a red cross.
    const Rect attack = RectOf(LargeMapArt::kStatues[3]);
    const CVector2 c = attack.Center();
    canvas.Set(attack, 0)
        .Line({c.x - 20, c.y - 20}, {c.x + 20, c.y + 20}, 4, 0xFFFF3020u)
        .Line({c.x + 20, c.y - 20}, {c.x - 20, c.y + 20}, 4, 0xFFFF3020u);
}

/// A castle object's icon of one nation, or the alert laid over it.
void PaintCastleIcon(CCanvas& canvas, size_t sheet)
{
    constexpr uint32_t kColours[] = {0xFF3060D0u, 0xFFD03030u, 0xFF30A040u};
    const Rect area = RectOf(LargeMapArt::kCastleIcon);
    const CVector2 c = area.Center();
    canvas.Set(area, 0);
    // Index 3 is the alert, a bare yellow ring. It must return here, because kColours has entries
    // for 0 to 2 only.
    if (sheet == 3)
    {
        canvas.Ring(c, 40, 5, 0xFFFFD020u);
        return;
    }
    // A castle outline with two pointed towers. Its lower corners lie about 32.6 pixels from the
    // centre, just within the ring's radius of 34.
    canvas
        .Polygon({{c.x - 22, c.y + 24},
                  {c.x - 22, c.y - 10},
                  {c.x - 12, c.y - 22},
                  {c.x - 2, c.y - 10},
                  {c.x + 2, c.y - 10},
                  {c.x + 12, c.y - 22},
                  {c.x + 22, c.y - 10},
                  {c.x + 22, c.y + 24}},
                 kColours[sheet])
        .Ring(c, 34, 3, 0xFFF0E0B0u);
}
} // namespace

// The radii are written as 0.325 times a map size: 41.6 for 128, 65 for 200 and 53.3 for 164. Each
// centre leaves room for its radius inside the frame.
void PaintMapParts(int sheet, CCanvas& canvas)
{
    switch (sheet)
    {
    case HudArt::kMainSheet:
        PaintFrame(canvas, 163, 139, 90, 114, 42, 52, 0.325f * 128);
        PaintFaces(canvas, MiniMapArt::kZoomInRects, '+');
        PaintFaces(canvas, MiniMapArt::kZoomOutRects, '-');
        break;
    case kMiniSheet:
        PaintFrame(canvas, 0, 0, 140, 164, 66, 78, 0.325f * 200);
        PaintFrame(canvas, 141, 0, 114, 138, 54, 66, 0.325f * 164);
        break;
    case HudArt::kCompoSheet:
        PaintFaces(canvas, MiniMapArt::kSizeButtonRects, 0);
        PaintRespawnParts(canvas);
        break;
    case LargeMapArt::kStatueSheet:
        PaintStatues(canvas);
        break;
    default:
        // The position in the castle table, not the sheet's number, picks the icon: 0 to 2 for the
        // nations and 3 for the alert. The table may therefore hold no more than four sheets.
        for (size_t icon = 0; icon < LargeMapArt::kCastleSheets.size(); ++icon)
            if (sheet == LargeMapArt::kCastleSheets[icon])
                PaintCastleIcon(canvas, icon);
        break;
    }
}
} // namespace sample
