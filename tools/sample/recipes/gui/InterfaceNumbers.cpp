// The game state's own interface art: the small stack counts and the software cursor's eight pictures. The large
// digits, "num.dds", are the floating numbers' sheet, whose first lines the game state uses too.

#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <array>
#include <string>

namespace sample
{
namespace
{
constexpr int kStackCellWidth = 9;

constexpr int kCursorSize = 32;
constexpr std::array<uint32_t, 8> kCursorColours{0xFFFFFFFF, 0xFFFFD040, 0xFF60FF60, 0xFFFF6060,
                                                 0xFF60A0FF, 0xFFFF9030, 0xFFC080FF, 0xFF40E0E0};

Image PaintStackNumbers()
{
    CCanvas sheet(128, 16, 0x00FFFFFFu);
    for (int digit = 0; digit < 10; ++digit)
        sheet.Text(digit * kStackCellWidth + 2, 2, std::to_string(digit), 0xFFFFFFFFu);
    return sheet.GetImage();
}

/// An arrow for the ordinary cursor, and for each other kind a ring with a mark of its own number.
Image PaintCursors()
{
    CCanvas sheet(256, 32, 0x00FFFFFFu);
    for (int kind = 0; kind < 8; ++kind)
    {
        const float left = static_cast<float>(kind * kCursorSize);
        const uint32_t colour = kCursorColours[static_cast<size_t>(kind)];
        if (kind == 0)
        {
            sheet.Polygon({{left + 1, 1}, {left + 1, 24}, {left + 8, 18}, {left + 17, 17}}, 0xFF000000u);
            sheet.Polygon({{left + 3, 4}, {left + 3, 20}, {left + 8, 16}, {left + 13, 15}}, colour);
            continue;
        }
        sheet.Ring({left + 12, 12}, 10, 3, colour);
        sheet.Line({left + 19, 19}, {left + 29, 29}, 3, colour);
        sheet.Text(static_cast<int>(left) + 10, 9, std::to_string(kind), colour);
    }
    return sheet.GetImage();
}

const Recipe kInterfaceNumbers([](CInstall& install) {
    WriteTexture(install, "Interface\\num_stack.dds", PaintStackNumbers(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\cursor.dds", PaintCursors(), PixelFormat::A8R8G8B8, MipLevels::One);
});
} // namespace
} // namespace sample
