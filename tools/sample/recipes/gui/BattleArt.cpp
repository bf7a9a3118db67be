#include "client/ui/battleground/BattleArt.h"

#include "tools/sample/recipes/gui/BattleArt.h"
#include "tools/sample/writers/Canvas.h"

#include <string>
#include <vector>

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

/// A side's shield, with the point at the foot.
void PaintShield(CCanvas& sheet, const Rect& box, uint32_t colour)
{
    const float left = static_cast<float>(box.left);
    const float right = static_cast<float>(box.right);
    const float top = static_cast<float>(box.top);
    const float shoulder = top + 0.55f * static_cast<float>(box.Height());
    const CVector2 point{(left + right) / 2, static_cast<float>(box.bottom)};
    const std::vector<CVector2> outline = {{left, top}, {right, top}, {right, shoulder}, point, {left, shoulder}};
    sheet.Polygon(outline, colour);
    for (size_t corner = 0; corner < outline.size(); ++corner)
        sheet.Line(outline[corner], outline[(corner + 1) % outline.size()], 2, kGold);
}

/// A side's piece: its shield at the outer end, and a ribbon under its score that fades out toward the middle, where
/// the score runs on past the piece.
void PaintSidePiece(CCanvas& sheet, const Rect& box, bool shieldOnLeft, uint32_t colour)
{
    constexpr int kRibbonTop = 21;
    constexpr int kRibbonBottom = 67;
    constexpr int kShieldWidth = 38;
    constexpr int kFade = 34;
    const int inner = shieldOnLeft ? box.right : box.left;
    const int fadeStart = shieldOnLeft ? inner - kFade : inner + kFade;
    const auto fading = [&](uint32_t solid) {
        return LinearGradient({static_cast<float>(fadeStart), 0}, solid, {static_cast<float>(inner), 0},
                              solid & 0x00FFFFFFu);
    };
    // From under the shield's middle to the inner edge.
    const int left = shieldOnLeft ? box.left + kShieldWidth / 2 : box.left;
    const int right = shieldOnLeft ? box.right : box.right - kShieldWidth / 2;
    const int top = box.top + kRibbonTop;
    const int bottom = box.top + kRibbonBottom;
    sheet.Set(box, 0x00000000u);
    sheet.Fill({left, top, right, bottom}, fading(kPanel));
    sheet.Fill({left, top, right, top + 2}, fading(kGold));
    sheet.Fill({left, bottom - 2, right, bottom}, fading(kGold));
    const int shieldLeft = shieldOnLeft ? box.left + 2 : box.right - kShieldWidth - 2;
    // The shield keeps below the top of the ribbon, clear of the head-up windows above the bar on a small screen.
    PaintShield(sheet, {shieldLeft, top - 2, shieldLeft + kShieldWidth, box.bottom - 1}, colour);
}

/// The minutes' box, with an hourglass beside them.
void PaintClockPiece(CCanvas& sheet, const Rect& box)
{
    sheet.Set(box, 0x00000000u);
    sheet.RoundedRect(box.Inset(2), 8, kPanel).Frame(box.Inset(2), kGold, 2, 8);
    const float left = static_cast<float>(box.left + 88);
    const float right = static_cast<float>(box.left + 112);
    const float top = static_cast<float>(box.top + 22);
    const float bottom = static_cast<float>(box.top + 62);
    const float middle = (top + bottom) / 2;
    const float waist = (left + right) / 2;
    sheet.Polygon({{left, top}, {right, top}, {waist, middle}}, kGold);
    sheet.Polygon({{waist, middle}, {right, bottom}, {left, bottom}}, kGold);
}

Image PaintDigitSheet(const Image& base)
{
    constexpr uint32_t kFirstSide = 0xFFB03028;
    constexpr uint32_t kSecondSide = 0xFF2C50B0;
    CCanvas sheet(256, 256);
    sheet.Draw(0, 0, base);
    PaintSidePiece(sheet, ToRect(kStatusPieces[0].rect), true, kFirstSide);
    PaintClockPiece(sheet, ToRect(kStatusPieces[1].rect));
    PaintSidePiece(sheet, ToRect(kStatusPieces[2].rect), false, kSecondSide);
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
