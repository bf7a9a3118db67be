#pragma once

#include <cstdint>

// An object type is the monster prototype of a siege object's first stage; its later stages and upgrade steps are the
// prototypes that follow it.

constexpr uint16_t kCastleEmblemKind = 5000;
constexpr uint16_t kCastleGateKind = 5324;
/// The castle gate's meshes, shut and open.
constexpr int32_t kGateShutMesh = 1;
constexpr int32_t kGateOpenMesh = 7;
/// Counted with the castle object among the castle's facilities.
constexpr uint16_t kCastleFacilityKind = 5378;
constexpr uint16_t kCampKind = 5379;
constexpr uint16_t kCastleObjectKind = 5433;
constexpr uint16_t kCastleTowerKind = 5434;
constexpr uint16_t kShortCastleWeaponKind = 5488;
constexpr uint16_t kLongCastleWeaponKind = 5542;
constexpr uint16_t kShortSiegeWeaponKind = 5596;
constexpr uint16_t kLongSiegeWeaponKind = 5650;
constexpr uint16_t kDropShipKind = 5704;
constexpr uint16_t kMiningCampKind = 5758;
constexpr uint16_t kCampShopKind = 5812;
/// The world weapons: the first fires the humans' strike, the second the Ormun's.
constexpr uint16_t kFirstWorldWeaponKind = 5866;
constexpr uint16_t kSecondWorldWeaponKind = 5920;

/// The highest upgrade step of a siege object; it upgrades no further.
constexpr uint8_t kTopUpgradeStep = 5;

constexpr bool IsCastleStructureId(uint16_t type)
{
    return type == kCastleEmblemKind || type == kCastleGateKind || type == kCastleTowerKind ||
           type == kShortCastleWeaponKind || type == kLongCastleWeaponKind;
}

constexpr bool IsCastleSpecialObjectId(uint16_t type)
{
    return type == kCastleObjectKind;
}

constexpr bool IsSiegeWeaponId(uint16_t type)
{
    return type == kShortSiegeWeaponKind || type == kLongSiegeWeaponKind || type == kDropShipKind;
}
