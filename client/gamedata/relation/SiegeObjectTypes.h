#pragma once

#include <cstdint>

// An object type is the monster prototype of a siege object's first stage.

constexpr uint16_t kCastleEmblemType = 5000;
constexpr uint16_t kCastleGateType = 5324;

constexpr bool IsCastleStructureId(uint16_t type)
{
    return type == kCastleEmblemType || type == kCastleGateType || type == 5434 || type == 5488 || type == 5542;
}

constexpr bool IsCastleSpecialObjectId(uint16_t type)
{
    return type == 5433;
}

constexpr bool IsSiegeWeaponId(uint16_t type)
{
    return type == 5596 || type == 5650 || type == 5704;
}
