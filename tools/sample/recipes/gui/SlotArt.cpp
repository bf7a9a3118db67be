/*
 * Paints slot frames, grid cells, buttons and skill lines straight into a canvas that the caller
 * passes in, at the places the client's own art headers give, so that both sides agree on where a
 * part lies. PaintSlotParts picks the painters by sheet number. Small parts clear and redraw just
 * their own rectangles and leave the rest of the canvas alone, while the equipment and grid sheets
 * first lay a background over their whole area.
 */
#include "tools/sample/recipes/gui/SlotArt.h"

#include "client/ui/inventory/InventoryArt.h"
#include "client/ui/quickslot/QuickSlotArt.h"
#include "client/ui/skill/SkillPanelArt.h"

#include <span>
#include <string>
#include <utility>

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
// Given as edges, not as a size: the cell is 79 wide and 105 high.
constexpr Rect kItemCell = {8, 74, 87, 179};

Rect AsRect(const SheetRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void PaintQuickSlotParts(CCanvas& canvas)
{
    const Rect cell = AsRect(QuickSlotArt::kCell);
    // The cell is set to zero before it is filled, here and for the other small parts, so that
    // nothing already on the sheet shows through; this matters most for the half-transparent skill
    // lines.
    canvas.Set(cell, 0u).Fill(cell, kWell).Frame(cell, kDarkGold);
    const Rect cap = AsRect(QuickSlotArt::kEndCap);
    canvas.Set(cap, 0u).Fill(cap, kWell).Frame(cap, kGold, 2);
    canvas.Set(AsRect(QuickSlotArt::kDigits), 0u);
    for (int digit = 0; digit < 10; ++digit)
    {
        const SheetRect place = QuickSlotArt::Digit(digit);
        // The tenth place shows 0, as (9 + 1) % 10 gives.
        canvas.Text(place.left, place.top, std::to_string((digit + 1) % 10), kLetter);
    }
}

void PaintSkillPanelParts(CCanvas& canvas)
{
    // The skill lines are tinted by the skill's type.
    const std::pair<SheetRect, uint32_t> kinds[] = {
        {SkillPanelArt::kCastLine, 0xA0602020u},    {SkillPanelArt::kToggleLine, 0xA0205030u},
        {SkillPanelArt::kPassiveLine, 0xA0303040u}, {SkillPanelArt::kInstantLine, 0xA0504018u},
        {SkillPanelArt::kSocialLine, 0xA0403020u},
    };
    for (const auto& [place, tint] : kinds)
    {
        const Rect line = AsRect(place);
        canvas.Set(line, 0u).Fill(line, tint).Frame(line, kDarkGold);
    }
    for (const SheetRect& frame : {SkillPanelArt::kLevelFrame, SkillPanelArt::kBarFrame})
        canvas.Set(AsRect(frame), 0u).Fill(AsRect(frame), 0xC0100C08u).Frame(AsRect(frame), kGold);
    canvas.Set(AsRect(SkillPanelArt::kLevelBar), 0u).Fill(AsRect(SkillPanelArt::kLevelBar), 0xFF50A0E0u);
    canvas.Set(AsRect(SkillPanelArt::kFullLevelBar), 0u).Fill(AsRect(SkillPanelArt::kFullLevelBar), kGold);
}
/// The equipment boxes of a race, window-relative (x, y, width, height).
struct SlotBox
{
    // Unlike Rect, which holds four edges, this holds a corner and a size; PaintEquipmentSheet
    // converts it.
    int x, y, width, height;
};
constexpr SlotBox kHumanBoxes[] = {{90, 47, 50, 50},   {90, 123, 76, 102}, {20, 232, 50, 50}, {186, 232, 50, 50},
                                   {46, 73, 24, 24},   {46, 42, 24, 24},   {20, 42, 24, 24},  {186, 123, 50, 102},
                                   {20, 123, 50, 102}, {104, 232, 50, 50}, {18, 72, 24, 24}};
constexpr SlotBox kOrmunBoxes[] = {{90, 51, 50, 50},   {90, 114, 76, 102}, {20, 52, 50, 102}, {104, 229, 50, 50},
                                   {173, 77, 24, 24},  {199, 77, 24, 24},  {147, 77, 24, 24}, {186, 114, 50, 102},
                                   {20, 177, 50, 102}, {186, 229, 50, 50}, {227, 76, 24, 24}};
/// The panel lies 36 pixels below the window's top; its picture's first 256 rows are the race's sheet.
constexpr int kPanelTop = 36;
constexpr int kTopRows = 256;

// Both sheets call this for the same 36 cells, and a cell that falls outside one sheet belongs to
// the other. A window row becomes a sheet row by taking off the panel's top and the offset: row
// 300 is row 264 of the panel's picture, past the first 256, and so row 8 of the grid sheet.
void PaintGridCells(CCanvas& canvas, int rowOffset)
{
    using namespace InventoryArt;
    for (int line = 0; line < 6; ++line)
        for (int column = 0; column < 6; ++column)
        {
            const int top = kGridTop - kPanelTop + kCell * line - rowOffset;
            const int left = kGridLeft + kCell * column;
            canvas.Fill({left, top, left + kCell, top + kCell}, kWell)
                .Frame({left, top, left + kCell, top + kCell}, kDarkGold);
        }
}

void PaintEquipmentSheet(CCanvas& canvas, std::span<const SlotBox> boxes)
{
    const Rect all = {0, 0, 256, 256};
    canvas.Set(all, 0xF0281E14u).Frame(all, kDarkGold, 2);
    for (const SlotBox& box : boxes)
    {
        // Only y is shifted, since the panel starts at the window's left edge: the first human
        // box, at window row 47, spans sheet rows 11 to 61.
        const Rect rect = {box.x, box.y - kPanelTop, box.x + box.width, box.y - kPanelTop + box.height};
        canvas.Fill(rect, kWell).Frame(rect, kGold);
    }
    PaintGridCells(canvas, 0);
}

void PaintGridSheet(CCanvas& canvas)
{
    const Rect all = {0, 0, 256, 185};
    canvas.Set(all, 0xF0281E14u).Frame(all, kDarkGold, 2);
    PaintGridCells(canvas, kTopRows);
    // Row 417 already counts from the panel's top, so only the rows of the upper sheet come off:
    // the field spans rows 161 to 177 of the 185.
    const int goldTop = 417 - kTopRows;
    canvas.Fill({61, goldTop, 193, goldTop + 16}, kWell).Frame({61, goldTop, 193, goldTop + 16}, kDarkGold);
}

void PaintInventoryButtons(CCanvas& canvas)
{
    using namespace InventoryArt;
    const auto face = [&](const SheetRect& rect, bool checked, std::string_view mark) {
        const Rect area = AsRect(rect);
        canvas.Set(area, 0u).Fill(area, checked ? kDarkGold : kWell).Frame(area, kGold);
        canvas.CenteredText(area, mark, kLetter);
    };
    // Each box has two faces, and the index into its pair of rectangles is also its state: 0 is
    // unchecked and dark, 1 is checked and filled with dark gold.
    for (int checked = 0; checked < 2; ++checked)
    {
        face(kSetBox[checked], checked == 1, "W");
        face(kLayerBox[checked], checked == 1, "B");
        face(kTabBox[checked], checked == 1, "");
    }
}
} // namespace

void PaintSlotParts(int sheet, CCanvas& canvas)
{
    // These tests are separate, not a chain, so a sheet number that two constants shared would get
    // both sets of parts. A number that none of them knows leaves the canvas as it came.
    if (sheet == InventoryArt::kHumanSheet)
        PaintEquipmentSheet(canvas, kHumanBoxes);
    if (sheet == InventoryArt::kOrmunSheet)
        PaintEquipmentSheet(canvas, kOrmunBoxes);
    if (sheet == InventoryArt::kGridSheet)
        PaintGridSheet(canvas);
    if (sheet == InventoryArt::kButtonSheet)
        PaintInventoryButtons(canvas);
    if (sheet == SkillPanelArt::kSkillSlotSheet)
        PaintSkillPanelParts(canvas);
    if (sheet == SkillPanelArt::kAlternateSheet)
    {
        const Rect line = AsRect(SkillPanelArt::kAlternateLine);
        canvas.Set(line, 0u).Fill(line, 0xA0283848u).Frame(line, kDarkGold);
    }
    if (sheet == QuickSlotArt::kHorizontalSheet || sheet == QuickSlotArt::kVerticalSheet)
        PaintQuickSlotParts(canvas);
    if (sheet == kBillSheet)
        canvas.Set(kItemCell, 0u).Fill(kItemCell, 0xC0100C08u).Frame(kItemCell, kDarkGold, 2);
}
} // namespace sample
