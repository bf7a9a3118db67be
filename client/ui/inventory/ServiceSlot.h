#pragma once

// The single item slots of the NPC service windows (upgrade, enhancement, equipment exchange): where the cursor falls,
// how a held item goes in, and how a refusal is told.

#include "client/gamedata/inventory/ItemContainers.h"
#include "client/gui/core/GUITypes.h"
#include "client/gui/format/InterfaceSheets.h"

#include <cstdint>

class CSlotItem;

namespace service_slot
{
/// The interface image that the service windows cut their slot frames from, and the frame of an equipment slot.
constexpr int kSheet = 15;
constexpr SheetRect kEquipmentFrame = {8, 74, 87, 179};

/// Whether the cursor lies in `area`, given relative to (left, top); the edges belong to the area.
bool IsCursorIn(const GUIRect& area, int left, int top);

/// A message box that closes by itself, with the text of that number.
void ShowRefusal(int text);

/// The held item goes back into the slot it was lifted from, without a request; any other held item is asked to move
/// there with `count`.
void PutBackOrTake(CSlotItem& held, SpecialSlot slot, uint8_t count);
} // namespace service_slot
