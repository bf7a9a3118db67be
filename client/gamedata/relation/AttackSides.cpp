/*
 * Decides whether one creature may attack another. Both are sorted into sides by kind and, for
 * siege objects, by type; the attacker's side picks the line of a table and the target's side the
 * column. The table isn't symmetric, so the order of the arguments matters.
 */
#include "client/gamedata/relation/AttackSides.h"

#include "client/gamedata/relation/SiegeObjectTypes.h"

#include <utility>

namespace
{
constexpr size_t kPlayerSide = 0;
constexpr size_t kMonsterSide = 1;
constexpr size_t kBystanderSide = 11;
// Sides 2 to 10 come from kSiegeSides, whose numbers must stay below this count to index the
// table.
constexpr size_t kSideCount = 12;

/// By object type.
constexpr std::pair<uint16_t, size_t> kSiegeSides[] = {
    {kCastleEmblemKind, 2},      {kCastleGateKind, 3},       {kCampKind, 4},
    {kMiningCampKind, 4},        {kCampShopKind, 4},         {kFirstWorldWeaponKind, 4},
    {kSecondWorldWeaponKind, 4}, {kCastleTowerKind, 5},      {kShortCastleWeaponKind, 6},
    {kLongCastleWeaponKind, 7},  {kShortSiegeWeaponKind, 8}, {kLongSiegeWeaponKind, 9},
    {kDropShipKind, 10},
};

/// A line for each side that attacks, a column for each that is attacked.
constexpr bool kMayAttack[kSideCount][kSideCount] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, // Players
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // Monsters
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // Emblems
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // Gates
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // Camps
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, // The three castle weapons
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, //
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, //
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, // The three siege weapons
    {1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0}, //
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, //
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // NPCs and all else
};

size_t GetSide(const RelationRecord& creature)
{
    using enum RelationKind;
    if (creature.kind == Player)
        return kPlayerSide;
    if (creature.kind == Monster || creature.kind == Summon || creature.kind == Structure)
        return kMonsterSide;
    for (const auto& [type, side] : kSiegeSides)
    {
        // A type that is not listed falls through to the bystanders, who neither attack nor are
        // attacked.
        if (creature.kind == SiegeObject && creature.objectType == type)
            return side;
    }
    return kBystanderSide;
}
} // namespace

bool CanSideAttack(const RelationRecord& attacker, const RelationRecord& target)
{
    return kMayAttack[GetSide(attacker)][GetSide(target)];
}
