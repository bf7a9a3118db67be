#pragma once

// Using an inventory item that is a potion or a portal, from the inventory or from the quick-slot bar.

class CSlotItem;

/// The two homing draughts start a 15-second delayed use; any other usable potion is used at once and starts the
/// cool-down of its group when the request went out. False for an item that is not usable.
bool UsePotionItem(CSlotItem& item);
/// A usable portal that the character's class may use starts a 15-second delayed use.
void UsePortalItem(CSlotItem& item);
