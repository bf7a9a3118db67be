/*
 * Derives a character's weapon motion name from the types of the items in both hands and the
 * class, and tells whether the equipped weapons still allow an attack. Items are looked up by name
 * in the item table, and an unknown or empty name counts as type 0.
 */
#include "client/core/WeaponRules.h"

#include "client/core/GameData.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemMgr.h"

#include <algorithm>

namespace
{

constexpr std::string_view kNoWeapon = "NO_WEAPON_B";

const ItemInfo* FindItemByName(std::string_view name)
{
    if (name.empty())
        return nullptr;
    return CItemMgr::GetInstance().GetItemInfoByName(name);
}

int TypeOf(const ItemInfo* item)
{
    return item == nullptr ? 0 : static_cast<int>(item->type);
}

/// The pairing of the second hand with the class, 0 for none.
int PairingMark(int secondHandType, int32_t classId)
{
    struct Pairing
    {
        int type;
        int32_t classId;
        int mark;
    };
    // A second-hand type counts only together with its class: type 20 gives mark 2 for class 7 and
    // 0 for any other.
    static constexpr Pairing kPairings[] = {
        {11, 6, 1}, {13, 6, 1}, {15, 6, 1}, {20, 7, 2}, {40, 24, 3}, {38, 20, 4},
    };
    for (const Pairing& pairing : kPairings)
        if (pairing.type == secondHandType && pairing.classId == classId)
            return pairing.mark;
    return 0;
}

bool InList(auto value, const auto& list)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

CSlotItem* EquippedItem(size_t slot)
{
    return GetGameData().status.GetEquipItem(slot);
}

} // namespace

// The main weapon's type picks the motion, and the pairing mark only chooses between one-handed
// and paired variants. Type 20 in both hands gives WEAPON_2DA for class 7, but WEAPON_DAGGER for
// class 6.
std::string_view GetWeaponMotionType(std::string_view weapon, std::string_view secondHand, int32_t classId)
{
    const ItemInfo* item = FindItemByName(weapon);
    if (item == nullptr)
        return kNoWeapon;
    const int mark = PairingMark(TypeOf(FindItemByName(secondHand)), classId);
    switch (TypeOf(item))
    {
    case 11:
    case 13:
    case 15:
        return mark == 1 ? "WEAPON_2DO" : "WEAPON_ONE_HAND";
    case 12:
        return "WEAPON_TWO_HAND";
    case 14:
    case 16:
        return "WEAPON_BLUNT";
    case 17:
        return "WEAPON_BOW";
    case 18:
        return "WEAPON_CROSSBOW";
    case 19:
        return "WEAPON_STAFF";
    case 20:
        if (classId == 2)
            return "CLASS_ROGUE";
        if (classId == 7)
            return mark == 2 ? "WEAPON_2DA" : "CLASS_ROGUE";
        return "WEAPON_DAGGER";
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
        return mark == 4 ? "WEAPON_2DO" : "WEAPON_ONE_HAND";
    // Class 24 needs a second hand of type 40 for the paired motion.
    case 35:
        if (classId == 24)
            return mark == 3 ? "WEAPON_2CLAW" : "WEAPON_SHADOW_OFF";
        return "WEAPON_CLAW";
    case 36:
        return "WEAPON_SICKLE";
    default:
        return kNoWeapon;
    }
}

int32_t GetWeaponTypeByItemName(std::string_view itemName)
{
    const int type = TypeOf(FindItemByName(itemName));
    // Only types 11 to 20 are reported; types 30 to 36 have a motion above but give 0 here.
    return type >= 11 && type <= 20 ? type : 0;
}

// The weapon set shifts both slots: set 1 reads slots 12 and 10. An empty slot does not prevent
// the attack.
bool CanAttackWithCurrentWeapon()
{
    const uint8_t set = GetGameData().status.weaponSet;
    if (const CSlotItem* weapon = EquippedItem(11 + set);
        weapon != nullptr && weapon->GetItem().GetNumOrDurability() == 0)
        return false;
    const CSlotItem* offHand = EquippedItem(9 + set);
    static constexpr int kWornOffHandTypes[] = {11, 13, 15, 20};
    // An off-hand item at 0 blocks only if it is of a listed type; others are ignored.
    return offHand == nullptr || !InList(static_cast<int>(offHand->GetType()), kWornOffHandTypes) ||
           offHand->GetItem().GetNumOrDurability() != 0;
}
