#pragma once

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/status/AttributeSet.h"

/// A character as the requirements of items see it.
struct Wearer
{
    const AttributeSet& stats;
    uint8_t classId = 0;
    uint8_t level = 0;
    uint16_t levelBonus = 0;
};

/// Whether the item may be put on.
bool MayWear(const CItem& item, const Wearer& wearer);
/// Whether a worn item counts toward the status. That is stricter: it must not be broken, the wearer must be within its
/// level range, and no bonus helps with the level that its runes ask for.
bool MeetsItemRequirements(const CEquipment* item, const Wearer& wearer);
