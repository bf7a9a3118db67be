/*
 * Gives the equipment its indexes and groups the weapon types by how they are held. The hand slots
 * of the second weapon set have no constants of their own: they directly follow those of the
 * first, and the functions here work them out.
 */
#pragma once

#include "client/gamedata/tables/TypeSet.h"

#include <cstddef>

constexpr size_t kEquipmentSlotCount = 16;

/// The indexes of the equipment. Each hand has two slots, one for each weapon set.
namespace EquipSlot
{
constexpr size_t kHead = 0;
constexpr size_t kShirt = 1;
constexpr size_t kTunic = 2;
constexpr size_t kBody = 3;
constexpr size_t kHands = 4;
constexpr size_t kFeet = 5;
constexpr size_t kNecklace = 6;
constexpr size_t kFirstRing = 7;
constexpr size_t kSecondRing = 8;
// Index 10 is the second set's off hand and 12 its main hand, so neither is free for another name.
constexpr size_t kOffHand = 9;
constexpr size_t kMainHand = 11;
constexpr size_t kMount = 13;
constexpr size_t kStone = 15;

constexpr size_t OffHand(uint8_t weaponSet)
{
    // Any value but 0 means the second set: 0 gives 9, while 1 and 2 both give 10.
    return kOffHand + (weaponSet != 0);
}

constexpr size_t MainHand(uint8_t weaponSet)
{
    return kMainHand + (weaponSet != 0);
}

constexpr bool IsOffHand(size_t slot)
{
    return slot == OffHand(0) || slot == OffHand(1);
}

constexpr bool IsMainHand(size_t slot)
{
    return slot == MainHand(0) || slot == MainHand(1);
}
} // namespace EquipSlot

constexpr CTypeSet kBowTypes = CTypeSet::Of({ItemType::Bow, ItemType::Crossbow});
constexpr CTypeSet kOneHandedTypes =
    CTypeSet::Of({ItemType::OneHandedSword, ItemType::OneHandedAxe, ItemType::OneHandedBlunt});
constexpr CTypeSet kHumanTwoHandedTypes = kBowTypes | CTypeSet::Of({ItemType::TwoHandedSword, ItemType::TwoHandedAxe,
                                                                    ItemType::TwoHandedBlunt, ItemType::Staff});
constexpr CTypeSet kTwoHandedTypes = kHumanTwoHandedTypes | CTypeSet::Of({ItemType::OppSythe});
