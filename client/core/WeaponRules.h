#pragma once

// The weapon rules that the creature and control code ask the game state through their callback tables: the motion
// set of a pair of weapons, the type of a hand weapon by its item name, and whether the worn weapons may strike.

#include <cstdint>
#include <string_view>

/// "NO_WEAPON_B" for a missing or unknown weapon.
std::string_view GetWeaponMotionType(std::string_view weapon, std::string_view secondHand, int32_t classId);
/// The type of a hand weapon, 11 to 20; 0 for anything else.
int32_t GetWeaponTypeByItemName(std::string_view itemName);
/// False while a weapon of the active set is worn out.
bool CanAttackWithCurrentWeapon();
