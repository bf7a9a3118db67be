#pragma once

#include "client/gamedata/tables/ItemInfo.h"

/// The sets of item types that the rules test.
enum class ItemSet : uint8_t
{
    Equipment,
    Usable,
    Weapons,
    SkillArms,
    ArmourParts,
    BodyArmour,
    Daggers,
    OneHanded,
    Bows,
    TwoHanded,
    Staffs,
    Shields,
    WeaponGroup1,
    WeaponGroup2,
    WeaponGroup3,
    Accessories,
    Mounts,
};

/// Chooses an item's rule tables. Each number is also that of the kind's bit in the item flags, and of its set.
enum class EquipmentKind : uint8_t
{
    ArmourPart = 4,
    BodyArmour = 5,
    Dagger = 6,
    OneHanded = 7,
    Bow = 8,
    TwoHanded = 9,
    Staff = 10,
    Shield = 11,
    None = 17,
};

constexpr size_t kWeaponGroupCount = 4;

class CItemTypeTable
{
public:
    static bool IsInSet(ItemSet set, ItemType type);
    /// 1 to 3, or 0 for a type of no group.
    static uint8_t GetWeaponGroup(ItemType type);
    /// Adds the equipment flag and the kind's bit to a prototype whose type is equipment.
    static void CompleteItemFlags(ItemInfo& info);
};

EquipmentKind GetEquipmentKind(uint32_t itemFlags);

constexpr bool IsArmourKind(EquipmentKind kind)
{
    return kind == EquipmentKind::ArmourPart || kind == EquipmentKind::BodyArmour;
}

constexpr bool IsWeaponKind(EquipmentKind kind)
{
    return kind >= EquipmentKind::Dagger && kind <= EquipmentKind::Staff;
}
