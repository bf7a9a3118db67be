#pragma once

// The smith's service windows as the player reaches them: a few steps from the smith in the village, his menu opened
// on him and one of its entries chosen.

#include "client/gamedata/inventory/ItemContainers.h"
#include "client/gamedata/slot/SlotItem.h"
#include "tests/support/scenario/Scenario.h"

#include <windows.h>

#include <cstdint>

namespace test
{
/// Enters the village of zone 8 a few steps from the smith and facing him, with what the stand-in was set up to give,
/// waits until the boxes of the entry are gone and the camera has settled behind the character, and chooses the
/// entry of that command from the smith's menu. Failures are the test's.
void ChooseAtTheSmith(CScenario& game, int32_t command);

/// Clicks the middle of the item's icon where its window shows it, through the system's pointer.
void ClickIcon(CScenario& game, const CSlotItem& item);
/// Picks the item up by its icon, waits for the server's answer when that asked for it, lays it down at that screen
/// point, on a window's slot, and waits until the slot holds it. Failures are the test's.
void LayIntoSlot(CScenario& game, const CSlotItem& item, POINT onScreen, SpecialSlot slot);
} // namespace test
