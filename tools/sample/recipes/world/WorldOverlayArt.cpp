// The pictures that the world draws over its characters and at the cursor: the hit-point bar and crosshair sheet, the
// rank icons, the star, the mercenary mark, and the name plate, menu and slot backgrounds.

#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <string>

namespace sample
{
namespace
{
constexpr uint32_t kGold = 0xFFE0C060u;
constexpr uint32_t kDark = 0xE0181820u;
// The character menu covers what lies behind it, so that its words read over any ground.
constexpr uint32_t kSolidDark = 0xFF181820u;

/// The crosshair's three cells (neutral, hostile, friendly) side by side from (1, 82), 14 pixels each, and the frame of
/// the hit-point bar at (1, 32)-(82, 37).
Image PaintCrosshairSheet()
{
    CCanvas sheet(128, 128, 0x00FFFFFFu);
    sheet.Frame(Rect{1, 32, 82, 37}, 0xFFD8D0B0u, 1);
    const uint32_t colours[] = {0xFFFFFFFFu, 0xFFFF4040u, 0xFF40FF40u};
    for (int state = 0; state < 3; ++state)
    {
        const Rect cell = Rect::At(15 * state + 1, 82, 14, 28);
        const CVector2 centre{cell.Center().x, cell.Center().y};
        sheet.Ring(centre, 6, 1.5f, colours[state])
            .Line({centre.x, centre.y - 7}, {centre.x, centre.y - 3}, 1.5f, colours[state])
            .Line({centre.x, centre.y + 3}, {centre.x, centre.y + 7}, 1.5f, colours[state])
            .Line({centre.x - 7, centre.y}, {centre.x - 3, centre.y}, 1.5f, colours[state])
            .Line({centre.x + 3, centre.y}, {centre.x + 7, centre.y}, 1.5f, colours[state]);
    }
    return sheet.GetImage();
}

/// Three rows of ten 12 x 12 icons, 13 pixels apart: the rows at y 13, 0 and 26 hold icons 0-9, 10-19 and 20-29.
Image PaintRankIcons()
{
    CCanvas sheet(256, 64, 0x00000000u);
    const int rows[] = {13, 0, 26};
    const uint32_t colours[] = {0xFF50A0FFu, 0xFFFF6050u, 0xFFE0C040u};
    for (int group = 0; group < 3; ++group)
        for (int tier = 0; tier < 10; ++tier)
        {
            const Rect cell = Rect::At(13 * tier, rows[group], 12, 12);
            sheet.Disc(cell.Center(), 5.5f, colours[group])
                .Text(cell.left + 3, cell.top + 3, std::to_string(tier % 10), 0xFF000000u);
        }
    return sheet.GetImage();
}

Image PaintStar()
{
    CCanvas sheet(16, 16, 0x00FFE060u);
    sheet.Polygon({{7.5f, 0},
                   {9.5f, 5.5f},
                   {15, 5.5f},
                   {10.5f, 9},
                   {12.5f, 15},
                   {7.5f, 11.5f},
                   {2.5f, 15},
                   {4.5f, 9},
                   {0, 5.5f},
                   {5.5f, 5.5f}},
                  0xFFFFE060u);
    return sheet.GetImage();
}

Image PaintMercenaryMark()
{
    CCanvas sheet(32, 32, 0x00000000u);
    sheet.RoundedRect(Rect{0, 0, 32, 18}, 4, 0xFF603020u)
        .Frame(Rect{0, 0, 32, 18}, kGold, 1, 4)
        .Text(4, 6, "MERC", kGold);
    return sheet.GetImage();
}

Image PaintPanel(int width, int height, uint32_t fill = kDark)
{
    CCanvas sheet(width, height, fill);
    sheet.Frame(sheet.Bounds(), kGold, 1);
    return sheet.GetImage();
}

const Recipe kWorldOverlayArt([](CInstall& install) {
    WriteTexture(install, "Interface\\clw.dds", PaintCrosshairSheet(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\RankingIcon.dds", PaintRankIcons(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\Star01.DDS", PaintStar(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\mercenary.DDS", PaintMercenaryMark(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\namebox.dds", PaintPanel(64, 32), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\msgbox.dds", PaintPanel(128, 64, kSolidDark), PixelFormat::A8R8G8B8,
                 MipLevels::One);
    WriteTexture(install, "Interface\\slot.dds", PaintPanel(64, 64), PixelFormat::A8R8G8B8, MipLevels::One);
});
} // namespace
} // namespace sample
