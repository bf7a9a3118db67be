#pragma once

// Where the quick-slot bar cuts its pictures: the same rectangles on the main sheet for the horizontal bar and on the
// second sheet for the vertical one. The bar and the sample art go by these rectangles.

#include "client/gui/format/InterfaceSheets.h"

namespace QuickSlotArt
{
constexpr int kHorizontalSheet = 0; ///< "MainGui"
constexpr int kVerticalSheet = 1;   ///< "MainGui02"

/// The frame of one cell, and of the end cap that shows the selected skill.
constexpr SheetRect kCell = {186, 40, 212, 66};
constexpr SheetRect kEndCap = {213, 40, 239, 66};
/// The key digits 1 to 9 and 0, six pixels apart.
constexpr int kDigitWidth = 6;
constexpr SheetRect kDigits = {186, 68, 186 + 10 * kDigitWidth, 76};

constexpr SheetRect Digit(int cell)
{
    return {kDigits.left + cell * kDigitWidth, kDigits.top, kDigits.left + (cell + 1) * kDigitWidth, kDigits.bottom};
}
} // namespace QuickSlotArt
