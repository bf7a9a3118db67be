#pragma once

// The fixed tables behind the attributes of equipment.

#include "client/gamedata/item/ItemRecord.h"
#include "client/gamedata/tables/ItemTypeTable.h"

/// Each value is a gain per item level.
enum class OptionPlane : uint8_t
{
    RollLow,
    RollHigh,  ///< 0: the attribute is not rolled.
    Threshold, ///< A gain above it has the grade.
};

/// 0 for an attribute that does not apply to the kind.
float GetItemOptionValue(EquipmentKind kind, OptionPlane plane, ItemGrade grade, Attribute attribute);
/// Whether equipment of the kind can gain in the attribute.
bool AttributeApplies(EquipmentKind kind, Attribute attribute);
/// By how many grade steps an attribute's limit lies above the best threshold.
int GetLimitMultiplier(ItemType type, Attribute attribute);

/// Up to two bonuses; an absent one has the amount 0.
using BonusPair = std::array<AttributeBonus, 2>;

constexpr uint8_t kUpgradeLevelsWithBonus = 5;

BonusPair GetGemBonus(EquipmentKind kind, uint8_t gem);
/// What reaching `level` adds to the bonuses of the levels below it.
BonusPair GetUpgradeBonus(ItemType type, uint8_t level);
