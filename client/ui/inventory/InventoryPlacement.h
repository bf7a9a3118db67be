#pragma once

// Small rules that the inventory window's panels share: the placement answer in the form the panels test, the taxes
// on a single repair, and the filled rectangles of their highlights.

#include "client/gamedata/item/ItemPos.h"
#include "client/gui/core/GUITypes.h"

#include <cstdint>
#include <string>

class CSlotItem;

/// All ones when the item may not go there, 0xFEFFFFFFFFFFFFFF when the place is free, else the serial of the one item
/// that the held item would replace. For the equipment, `x` is the slot.
uint64_t CheckEquipSlot(const CSlotItem& item, ContainerKind kind, int x, int y = 0, int tab = 0);

/// The camp shop's repair tax on a price while that window shows, truncated; else 0.
uint32_t CampRepairTax(uint32_t price);
/// Whom a single repair deals with: the camp's creature while the camp shop serves customers, else the NPC being
/// talked to.
uint32_t RepairPartner();
/// The repair tax of the castle or camp that the repair partner belongs to, truncated; else 0.
uint32_t CastleRepairTax(uint32_t price);
/// Text 2999 with the camp shop's name while it shows, else text 161; with the total in thousands.
std::string FormatRepairQuestion(uint64_t total);

/// Fills a screen rectangle (right and bottom excluded) with an ARGB colour at the alpha given.
void FillScreenRect(const GUIRect& rect, uint32_t colour, uint8_t alpha);
/// Lets go of the game process's locked attack target, when there is one.
void ReleaseLockedAttackTarget();
