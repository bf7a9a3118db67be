#pragma once

#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/item/Equipment.h"

#include <span>

struct StatusRecord;

/// Whose damage a status counts.
enum class Hand : uint8_t
{
    Off,
    Main,
};

/// All that the equipment stage of a status is computed from.
struct Loadout
{
    std::array<const CEquipment*, kEquipmentSlotCount> items{};
    std::span<const LearnedSkillRecord> skills{};
    uint8_t weaponSet = 0;
    Hand hand = Hand::Main;
    bool riding = false;
    uint8_t level = 0;
    uint8_t classId = 0;
    // From abilities.
    uint16_t mountSpeedBonus = 0;
    uint16_t luckBonus = 0;
    uint16_t levelBonus = 0;

    // Of the active weapon set; None for an empty hand.
    ItemType GetMainType() const { return GetTypeIn(EquipSlot::MainHand(weaponSet)); }
    ItemType GetOffType() const { return GetTypeIn(EquipSlot::OffHand(weaponSet)); }
    ItemType GetTypeIn(size_t slot) const { return items[slot] ? items[slot]->GetType() : ItemType::None; }
};

/// What the equipment stage yields beside its record.
struct LoadoutBonuses
{
    int32_t luck = 0;          ///< Becomes the rating only for a character with the luck ability.
    int32_t skillPoints = 0;   ///< Of complete sets; the record has them already.
    int32_t abilityPoints = 0; ///< Of complete sets.
};

/// Adds the passive skills among the loadout's to `record`, and limits its combo count.
void ApplyPassiveSkills(const Loadout& loadout, StatusRecord& record);
