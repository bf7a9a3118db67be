#include "tools/sample/recipes/gui/MapArt.h"

#include "client/ui/minimap/MiniMapArt.h"

#include <cmath>

namespace sample
{
namespace
{
constexpr int kMiniSheet = 3;
constexpr uint32_t kFrame = 0xE8161A24u;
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
        const float dy = row + 0.5f - cy;
        if (dy * dy >= r * r)
            continue;
        const float half = std::sqrt(r * r - dy * dy);
        canvas.Set(Rect{x + static_cast<int>(cx - half), y + row, x + static_cast<int>(cx + half) + 1, y + row + 1},
                   0u);
    }
    canvas.Ring({x + cx, y + cy}, r, 2, kGold).Frame(outer, kDarkGold, 1);
    canvas.Fill(Rect::At(x + 2, y + 1, width - 4, 3), 0xFF2A2E3Au);
}

/// A button's faces where the window cuts them: normal, hover, pressed.
void PaintFaces(CCanvas& canvas, const HudArt::StateRects& rects, char sign)
{
    const SheetRect faces[] = {rects[0], rects[2], rects[1]};
    const uint32_t shades[] = {0xFF6A5A3Au, 0xFF9C7A44u, 0xFF4C3418u};
    for (int face = 0; face < 3; ++face)
    {
        const SheetRect& rect = faces[face];
        const Rect box{rect.left, rect.top, rect.right, rect.bottom};
        canvas.Set(box, shades[face]).Frame(box, kGold, 1);
        const CVector2 c = box.Center();
        if (sign != 0)
            canvas.Line({c.x - 3, c.y}, {c.x + 3, c.y}, 1.5f, 0xFFFFFFFFu);
        if (sign == '+')
            canvas.Line({c.x, c.y - 3}, {c.x, c.y + 3}, 1.5f, 0xFFFFFFFFu);
    }
}
} // namespace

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
        break;
    default:
        break;
    }
}
} // namespace sample
