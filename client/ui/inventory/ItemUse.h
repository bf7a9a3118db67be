#pragma once

// Using an inventory item that is a potion or a portal, from the inventory or from the quick-slot bar.

class CSlotItem;

/// The refusals of an item's use by the item's level and siege restriction, from the inventory and the quick-slot bar:
/// "You must be level %d to use this." (with the item's level), "This can only be used during a siege." and "Only
/// those who take part in the siege may use this now."
constexpr int kUseLevelTooLowText = 3865;
constexpr int kOnlyInSiegeText = 3866;
constexpr int kNotInSiegeText = 3872;

/// The two homing draughts start a 15-second delayed use; any other usable potion is used at once and starts the
/// cool-down of its group when the request went out. False for an item that is not usable.
bool UsePotionItem(CSlotItem& item);
/// A usable portal that the character's class may use starts a 15-second delayed use.
void UsePortalItem(CSlotItem& item);
