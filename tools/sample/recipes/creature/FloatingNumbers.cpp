// "num.dds": the digits and words that float up over creatures. Small digits in four colours, large digits in two,
// and the word images, each in the cell where the numbers' drawing looks for it.

#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <string>

namespace sample
{
namespace
{
constexpr int kSheetSize = 256;

struct DigitRow
{
    int top;
    int width;
    int height;
    uint32_t color;
    int scale;
};

// Small digits: the damage to others, one's own, mana and a heal; large digits: critical hits in both colour sets.
// Each digit fills most of its cell, since the cells stand side by side: a thin digit in a wide cell leaves a gap
// that splits a number in two.
constexpr DigitRow kDigitRows[] = {
    {0, 21, 23, 0xFFFFFFFF, 3},  {23, 21, 23, 0xFFFF6040, 3}, {46, 21, 23, 0xFF60A0FF, 3},
    {69, 21, 23, 0xFF60FF60, 3}, {92, 23, 29, 0xFFFFD040, 3}, {121, 23, 29, 0xFFFF4020, 3},
};

struct WordCell
{
    Rect cell;
    const char* word;
    uint32_t color;
};

constexpr WordCell kWords[] = {
    {Rect::At(0, 150, 88, 24), "MISS", 0xFFFFFFFF},   {Rect::At(0, 174, 88, 24), "MISS", 0xFFFFA040},
    {Rect::At(0, 198, 110, 25), "BLOCK", 0xFF80C0FF}, {Rect::At(0, 223, 105, 27), "GUARD", 0xFFC0C0C0},
    {Rect::At(91, 150, 72, 24), "EVADE", 0xFFFFFFFF}, {Rect::At(91, 174, 72, 24), "EVADE", 0xFFFFA040},
};

Image PaintNumberSheet()
{
    CCanvas sheet(kSheetSize, kSheetSize, 0x00FFFFFFu);
    for (const DigitRow& row : kDigitRows)
    {
        for (int digit = 0; digit < 10; ++digit)
        {
            const Rect cell = Rect::At(row.width * digit, row.top, row.width, row.height);
            sheet.CenteredText(cell.Inset(1), std::to_string(digit), 0xFF000000u, row.scale)
                .CenteredText(cell, std::to_string(digit), row.color, row.scale);
        }
    }
    for (const WordCell& word : kWords)
        sheet.CenteredText(word.cell, word.word, word.color, 2);
    return sheet.GetImage();
}

const Recipe kFloatingNumbers([](CInstall& install) {
    WriteTexture(install, "Interface\\num.dds", PaintNumberSheet(), PixelFormat::A8R8G8B8, MipLevels::One);
});
} // namespace
} // namespace sample
