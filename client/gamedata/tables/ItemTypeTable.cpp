/*
 * Sorts item types into named sets and stores an equipment item's kind as a bit in its flags.
 * CompleteItemFlags writes that bit from the type, and GetEquipmentKind reads it back from the
 * flags alone, so it depends on the flags having been completed. One number serves as the kind,
 * the position of its set and the bit.
 */
#include "client/gamedata/tables/ItemTypeTable.h"

#include "client/gamedata/tables/TypeSet.h"

namespace
{
/// In the order of ItemSet.
constexpr CTypeSet kSets[] = {
    CTypeSet::Range(1, 40),                            // Equipment
    CTypeSet::Range(44, 53) | CTypeSet::Range(57, 64), // Usable
    CTypeSet::Range(11, 20) | CTypeSet::Range(30, 36), // Weapons
    CTypeSet::Range(37, 40),                           // SkillArms
    {4, 5, 6, 8, 9, 10, 23, 24, 25, 27, 28, 29},       // ArmourParts
    {3, 7, 22, 26},                                    // BodyArmour
    {20, 35, 40},                                      // Daggers
    {11, 13, 15, 30, 31, 32, 33, 34, 38, 39},          // OneHanded
    {17, 18},                                          // Bows
    {12, 14, 16},                                      // TwoHanded
    {19, 36},                                          // Staffs
    {21, 37},                                          // Shields
    CTypeSet::Range(3, 40),                            // WeaponGroup1
    {},                                                // WeaponGroup2
    {},                                                // WeaponGroup3
    {65, 66, 67, 72},                                  // Accessories
    {69, 70},                                          // Mounts
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kSets) == static_cast<size_t>(ItemSet::Mounts) + 1);

constexpr ItemSet kWeaponGroups[] = {ItemSet::WeaponGroup1, ItemSet::WeaponGroup2, ItemSet::WeaponGroup3};

// The kinds in this range index kSets directly, so their values must equal those of the matching
// ItemSet entries.
constexpr unsigned kFirstKind = static_cast<unsigned>(EquipmentKind::ArmourPart);
constexpr unsigned kLastKind = static_cast<unsigned>(EquipmentKind::Shield);
} // namespace

bool CItemTypeTable::IsInSet(ItemSet set, ItemType type)
{
    return kSets[static_cast<size_t>(set)].Contains(type);
}

// Groups count from 1, and 0 means no group. With the second and third sets empty, types 3 to 40
// give 1 and others 0.
uint8_t CItemTypeTable::GetWeaponGroup(ItemType type)
{
    for (size_t i = 0; i < std::size(kWeaponGroups); ++i)
    {
        if (IsInSet(kWeaponGroups[i], type))
            return static_cast<uint8_t>(i + 1);
    }
    return 0;
}

// Only adds bits. Type 17 is in the set at position 8, so it gains 0x1 and 0x100; types 1 and 2
// are equipment without a kind and gain 0x1 alone.
void CItemTypeTable::CompleteItemFlags(ItemInfo& info)
{
    if (!IsInSet(ItemSet::Equipment, info.type))
        return;

    info.flags |= static_cast<uint32_t>(ItemFlag::Equipment);
    for (unsigned kind = kFirstKind; kind <= kLastKind; ++kind)
    {
        if (kSets[kind].Contains(info.type))
        {
            info.flags |= 1u << kind;
            break;
        }
    }
}

// The lowest kind bit wins if several are set.
EquipmentKind GetEquipmentKind(uint32_t itemFlags)
{
    for (unsigned kind = kFirstKind; kind <= kLastKind; ++kind)
    {
        if (itemFlags & 1u << kind)
            return static_cast<EquipmentKind>(kind);
    }
    return EquipmentKind::None;
}
