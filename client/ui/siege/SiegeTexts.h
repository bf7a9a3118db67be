#pragma once

// The texts that more than one of the camp, castle and siege windows show. A text that one window alone shows stays
// with that window.

namespace siegeui
{
/// "Drop the materials here.": the hint of the kits' material box.
constexpr int kDropMaterialsText = 2691;
/// "Materials": the caption of the material box of the kits and the camp's material windows.
constexpr int kMaterialsText = 2696;
/// "Materials needed: %d", with the count still to be given.
constexpr int kMaterialsNeededText = 3182;
/// "Take": the button of a line of mined minerals, in the camp list and the castle's minerals.
constexpr int kTakeText = 3176;
} // namespace siegeui
