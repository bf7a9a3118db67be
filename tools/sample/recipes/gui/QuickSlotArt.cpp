// The quick-slot bar's sheet: a framed strip of ten numbered slot cells, then the cells' pressed and lit faces.

#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <string>

namespace sample
{
namespace
{
constexpr int kSlotCount = 10;
constexpr int kCell = 24;
constexpr uint32_t kStrip = 0xE0261C14u;
constexpr uint32_t kStripLight = 0xE0463626u;
constexpr uint32_t kGold = 0xFFC8A064u;
constexpr uint32_t kDarkGold = 0xFF6E5232u;
constexpr uint32_t kWell = 0xFF100C08u;
constexpr uint32_t kLetter = 0xFFF0E0C0u;

Image PaintQuickSlots()
{
    CCanvas sheet(256, 128, 0x00000000u);
    const Rect strip = Rect::At(0, 0, 4 + kSlotCount * (kCell + 1) + 3, kCell + 8);
    sheet.Fill(strip, LinearGradient({0, 0}, kStripLight, {0, float(strip.bottom)}, kStrip)).Frame(strip, kDarkGold);
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        const Rect cell = Rect::At(4 + slot * (kCell + 1), 4, kCell, kCell);
        sheet.Fill(cell, kWell)
            .Frame(cell, kDarkGold)
            .Text(cell.left + 2, cell.top + 2, std::to_string((slot + 1) % 10), kLetter);
    }
    // A pressed and a lit cell face, laid over a slot while it is used or pointed at.
    const Rect pressed = Rect::At(0, 40, kCell, kCell);
    const Rect lit = Rect::At(kCell + 1, 40, kCell, kCell);
    sheet.Fill(pressed, 0x80000000u).Frame(pressed, kDarkGold, 2);
    sheet.Fill(lit, 0x40FFE0A0u).Frame(lit, kGold, 2);
    return sheet.GetImage();
}

const Recipe kQuickSlotArt([](CInstall& install) {
    WriteTexture(install, "Interface\\main_shortcut.dds", PaintQuickSlots(), PixelFormat::A8R8G8B8, MipLevels::One);
});
} // namespace
} // namespace sample
