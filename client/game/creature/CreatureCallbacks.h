#pragma once

// The questions that the creatures ask of the game above them. The game fills the table at start-up; an empty slot is
// skipped (the caller does nothing and takes 0).

#include "client/game/creature/CreatureKind.h"

#include <cstdint>
#include <functional>
#include <string>

struct CreatureCallbacks
{
    /// The motion sheet that fits the weapon and second-hand item for the class.
    std::function<std::string(const std::string& weapon, const std::string& secondHand, int32_t classId)>
        getWeaponMotionType;
    /// The item type of an item name.
    std::function<int32_t(const std::string& itemName)> getWeaponTypeByItemName;
    std::function<CreatureKind(uint32_t id)> getCreatureTypeFromId;
    /// 0 hostile, 1 neutral, 2 friendly (the own character too), 3 while the relation rules are not ready.
    std::function<int32_t(uint32_t id)> getRelationToOwnCharacter;
};

/// The one table; the game writes it, the creature code reads it.
CreatureCallbacks& GetCreatureCallbacks();
