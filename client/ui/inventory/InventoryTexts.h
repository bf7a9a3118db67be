#pragma once

// The refusals and questions that the inventory shares with the item attribute window, the game process's use-item
// question and the item replies. A text that one window alone shows stays with that window.

namespace inventoryui
{
/// The refusals of the place where a kit is set up or an item is used, in the order of the checks: "Items cannot be
/// used here." (a restricted area), "There is no ground to use it on." (no object below), "Stand on the ground to use
/// it." (more than 10 above the ground).
constexpr int kNotUsableHereText = 3026;
constexpr int kNoGroundBelowText = 3027;
constexpr int kNotOnGroundText = 3028;
/// "An attribute of this item is at its limit. Set the gem anyway?"
constexpr int kGemAtLimitText = 4223;
/// "This account may not move items now.": the server's refusal of an item taken; the inventory also shows it when it
/// refuses to pick up a glove whose linked skill stands at grade 4 or more.
constexpr int kMayNotMoveItemsText = 4234;
} // namespace inventoryui
