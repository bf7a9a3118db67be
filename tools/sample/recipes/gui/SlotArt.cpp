#include "tools/sample/recipes/gui/SlotArt.h"

#include "client/ui/quickslot/QuickSlotArt.h"
#include "client/ui/skill/SkillPanelArt.h"

#include <string>

namespace sample
{
namespace
{
constexpr uint32_t kWell = 0xFF100C08u;
constexpr uint32_t kGold = 0xFFC8A064u;
constexpr uint32_t kDarkGold = 0xFF6E5232u;
constexpr uint32_t kLetter = 0xFFF0E0C0u;

/// The temporary inventory's item cell, on the "bsmith" sheet.
constexpr int kBillSheet = 15;
constexpr Rect kItemCell = {8, 74, 87, 179};

Rect AsRect(const SheetRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void PaintQuickSlotParts(CCanvas& canvas)
{
    const Rect cell = AsRect(QuickSlotArt::kCell);
    canvas.Set(cell, 0u).Fill(cell, kWell).Frame(cell, kDarkGold);
    const Rect cap = AsRect(QuickSlotArt::kEndCap);
    canvas.Set(cap, 0u).Fill(cap, kWell).Frame(cap, kGold, 2);
    canvas.Set(AsRect(QuickSlotArt::kDigits), 0u);
    for (int digit = 0; digit < 10; ++digit)
    {
        const SheetRect place = QuickSlotArt::Digit(digit);
        canvas.Text(place.left, place.top, std::to_string((digit + 1) % 10), kLetter);
    }
}

void PaintSkillPanelParts(CCanvas& canvas)
{
    const Rect line = AsRect(SkillPanelArt::kSocialLine);
    canvas.Set(line, 0u).Fill(line, 0xA0403020u).Frame(line, kDarkGold);
    canvas.Set(AsRect(SkillPanelArt::kLevelBar), 0u).Fill(AsRect(SkillPanelArt::kLevelBar), 0xFF50A0E0u);
    canvas.Set(AsRect(SkillPanelArt::kFullLevelBar), 0u).Fill(AsRect(SkillPanelArt::kFullLevelBar), kGold);
}
} // namespace

void PaintSlotParts(int sheet, CCanvas& canvas)
{
    if (sheet == SkillPanelArt::kSkillSlotSheet)
        PaintSkillPanelParts(canvas);
    if (sheet == QuickSlotArt::kHorizontalSheet || sheet == QuickSlotArt::kVerticalSheet)
        PaintQuickSlotParts(canvas);
    if (sheet == kBillSheet)
        canvas.Set(kItemCell, 0u).Fill(kItemCell, 0xC0100C08u).Frame(kItemCell, kDarkGold, 2);
}
} // namespace sample
