#include "client/ui/battleground/BattleArt.h"

#include "tools/sample/recipes/gui/BattleArt.h"
#include "tools/sample/writers/Canvas.h"

#include <string>

namespace sample
{
namespace
{
using namespace BattleArt;

constexpr uint32_t kGold = 0xFFD8B060;
constexpr uint32_t kPanel = 0xE0201810;

Rect ToRect(const SheetRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// A large digit, drawn so that each of its eight strips differs from the next.
void PaintDigit(CCanvas& sheet, const SheetRect& rect, int digit, uint32_t colour)
{
    const Rect box = ToRect(rect);
    sheet.Set(box, 0x00000000u);
    sheet.CenteredText(box, std::to_string(digit), colour, 5);
}

Image PaintDigitSheet(const Image& base)
{
    CCanvas sheet(256, 256);
    sheet.Draw(0, 0, base);
    for (const Piece& piece : kStatusPieces)
    {
        const Rect box = ToRect(piece.rect);
        sheet.Set(box, 0x00000000u);
        sheet.RoundedRect(box.Inset(2), 8, kPanel).Frame(box.Inset(2), kGold, 2, 8);
    }
    for (int digit = 0; digit < 10; ++digit)
    {
        PaintDigit(sheet, DigitRect(kFontA, digit), digit, 0xFFFFE080);
        PaintDigit(sheet, DigitRect(kFontB, digit), digit, 0xFF80E0FF);
    }
    return sheet.GetImage();
}

Image PaintBoardSheet(const Image& base)
{
    CCanvas sheet(256, 256);
    sheet.Draw(0, 0, base);
    const Rect left = ToRect(kBoardLeft);
    const Rect middle = ToRect(kBoardMiddle);
    const Rect right = ToRect(kBoardRight);
    for (const Rect& piece : {left, middle, right})
        sheet.Set(piece, kPanel);
    // Gold bands along the top and the foot, and the two ends. The board's numbers reach from its first row to
    // nearly its last, so the bands keep to the very edges.
    constexpr int kBand = 3;
    for (const Rect& piece : {left, middle, right})
    {
        sheet.Fill({piece.left, 0, piece.right, kBand}, kGold);
        sheet.Fill({piece.left, kBoardHeight - kBand, piece.right, kBoardHeight}, kGold);
    }
    sheet.Fill({left.left, 0, left.left + kBand, kBoardHeight}, kGold);
    sheet.Fill({right.right - kBand, 0, right.right, kBoardHeight}, kGold);
    return sheet.GetImage();
}
} // namespace

Image PaintBattleSheet(int sheet, const Image& base)
{
    if (sheet == kDigitSheet)
        return PaintDigitSheet(base);
    if (sheet == kBoardSheet)
        return PaintBoardSheet(base);
    return base;
}
} // namespace sample
