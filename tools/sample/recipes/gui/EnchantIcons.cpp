// The status-effect icon sheets: "Chanticon01.dds" of 24-pixel cells, ten by nine, and "Chanticon02.dds" of 18-pixel
// cells, fourteen by seven. Each cell is a framed badge of its own colour with its number.

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

namespace sample
{
namespace
{
constexpr uint32_t kFrame = 0xFFE8D8A0;

uint32_t CellColour(int index)
{
    const uint32_t r = 60 + static_cast<uint32_t>(index * 47) % 150;
    const uint32_t g = 60 + static_cast<uint32_t>(index * 83) % 150;
    const uint32_t b = 60 + static_cast<uint32_t>(index * 29) % 150;
    return 0xFF000000 | r << 16 | g << 8 | b;
}

Image PaintIconSheet(int cell, int columns, int rows, int textScale)
{
    CCanvas canvas(columns * cell, rows * cell, 0u);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const int index = row * columns + column;
            const Rect area{column * cell + 1, row * cell + 1, column * cell + cell - 1, row * cell + cell - 1};
            canvas.RoundedRect(area, 3, CellColour(index));
            canvas.Frame(area, kFrame, 1, 3);
            canvas.CenteredText(area, Format("%d", index + 1), 0xFFFFFFFF, textScale);
        }
    return canvas.GetImage();
}

const Recipe kEnchantIcons([](CInstall& install) {
    WriteTexture(install, "Interface\\Chanticon01.dds", PaintIconSheet(24, 10, 9, 1), PixelFormat::A8R8G8B8,
                 MipLevels::One);
    WriteTexture(install, "Interface\\Chanticon02.dds", PaintIconSheet(18, 14, 7, 1), PixelFormat::A8R8G8B8,
                 MipLevels::One);
});
} // namespace
} // namespace sample
