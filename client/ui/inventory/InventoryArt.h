#pragma once

// Where the inventory window's equipment panels cut their pictures. The panels and the sample art go by these
// rectangles.

#include "client/gui/format/InterfaceSheets.h"

namespace InventoryArt
{
constexpr int kHumanSheet = 6;  ///< "Inven_h_01": the equipment of race 0, the panel's top 256 lines.
constexpr int kOrmunSheet = 7;  ///< "Inven_a_01": the same for race 1.
constexpr int kGridSheet = 8;   ///< "Inven_h_02": the inventory grid and the gold, the panel's lower lines.
constexpr int kButtonSheet = 9; ///< "Inven_h_03": the panels' check boxes.

constexpr SheetRect kTop = {0, 0, 256, 256};
constexpr SheetRect kBottom = {0, 0, 256, 185};

/// Unchecked and checked, side by side.
constexpr SheetRect kSetBox[2] = {{0, 0, 25, 16}, {0, 16, 25, 32}};
constexpr SheetRect kLayerBox[2] = {{25, 0, 50, 16}, {25, 16, 50, 32}};
constexpr SheetRect kTabBox[2] = {{50, 0, 64, 38}, {64, 0, 78, 38}};

/// The inventory grid on the panel.
constexpr int kGridLeft = 38;
constexpr int kGridTop = 290;
constexpr int kCell = 26;
} // namespace InventoryArt
