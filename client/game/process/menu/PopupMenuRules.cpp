/*
 * Answers the popup menu's questions from constant tables and small integer rules: which entries a
 * menu kind has, who may use an object's menu, what a kind change costs and how many steps a
 * repair takes. The functions keep no state and depend only on their arguments and the tables, so
 * they can be called in any order. Two sets of kinds are in play: GetObjectMenuEntries takes the
 * PopupKind numbers, while the gate and the values take object kinds such as kCampKind.
 */
#include "client/game/process/menu/PopupMenuRules.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
// Each pair is a command and its text number, in display order. The commands have names in
// PopupCommand: 341 is kSwitchOff, shown here with text 2511.
constexpr PopupEntryTemplate kGuardTowerMenu[] = {{341, 2511}, {342, 2512}};
// Same as kEmblemMenu plus the changes to a shop (351) and a mine (352), so an edit to a shared
// entry belongs in both tables.
constexpr PopupEntryTemplate kEmblemWithWarMenu[] = {{345, 2513}, {351, 2996}, {352, 2995}, {346, 2514},
                                                     {347, 2515}, {348, 2516}, {349, 2517}};
constexpr PopupEntryTemplate kEmblemMenu[] = {{345, 2513}, {346, 2514}, {347, 2515}, {348, 2516}, {349, 2517}};
// Shares commands with the emblem menu under other texts: 345 reads 3067 here and 2513 there. It
// offers changes to an emblem (350) and a mine (352) but not 351, which would turn the shop into a
// shop.
constexpr PopupEntryTemplate kCampShopMenu[] = {{345, 3067}, {350, 2997}, {352, 2995}, {389, 3420}, {393, 3193},
                                                {346, 3068}, {347, 3069}, {348, 3070}, {394, 3071}};
constexpr PopupEntryTemplate kMiningCampMenu[] = {{345, 3062}, {350, 2997}, {351, 2996}, {381, 3409},
                                                  {346, 3063}, {347, 3064}, {348, 3065}, {395, 3066}};
constexpr PopupEntryTemplate kCastleGateMenu[] = {{372, 2520}};
constexpr PopupEntryTemplate kArmsFactoryMenu[] = {{374, 2522}, {376, 2524}};
constexpr PopupEntryTemplate kShortCastleWeaponMenu[] = {{359, 2525}, {360, 2522}, {362, 2524}};
constexpr PopupEntryTemplate kLongCastleWeaponMenu[] = {{363, 2525}, {364, 2522}, {366, 2524}};
constexpr PopupEntryTemplate kShortSiegeWeaponMenu[] = {{353, 2525}, {354, 2522}, {355, 2526}};
constexpr PopupEntryTemplate kLongSiegeWeaponMenu[] = {{356, 2525}, {357, 2522}, {358, 2526}};
constexpr PopupEntryTemplate kDropShipMenu[] = {{367, 2525}, {368, 2522}, {369, 2526}};
constexpr PopupEntryTemplate kWorldWeaponMenu[] = {{390, 3424}, {388, 3410}, {382, 3411}, {383, 3412},
                                                   {384, 3413}, {385, 3414}, {386, 3415}};

struct KindValue
{
    uint16_t kind;
    uint32_t value;
};
// Kinds absent from this table count as 0 in GetObjectValue.
constexpr KindValue kObjectValues[] = {
    {kCampKind, 30},
    {kMiningCampKind, 50},
    {kCampShopKind, 40},
    {kFirstWorldWeaponKind, 30},
    {kSecondWorldWeaponKind, 30},
};

bool IsOneOf(uint16_t kind, std::initializer_list<uint16_t> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
} // namespace

// The spans point at constant arrays that live as long as the program, so a caller may keep them.
std::span<const PopupEntryTemplate> GetObjectMenuEntries(int32_t kind, bool warFeatures)
{
    switch (kind)
    {
    case PopupKind::kGuardTower:
        return kGuardTowerMenu;
    case PopupKind::kCastleEmblem:
        // The two arrays differ in length, 7 and 5 entries, and would meet only as plain pointers
        // without a size. Naming the span on one side makes the other convert to it as well.
        return warFeatures ? std::span<const PopupEntryTemplate>(kEmblemWithWarMenu) : kEmblemMenu;
    case PopupKind::kCampShop:
        return kCampShopMenu;
    case PopupKind::kMiningCamp:
        return kMiningCampMenu;
    case PopupKind::kCastleGate:
        return kCastleGateMenu;
    case PopupKind::kCastleArmsFactory:
        return kArmsFactoryMenu;
    case PopupKind::kShortCastleWeapon:
        return kShortCastleWeaponMenu;
    case PopupKind::kLongCastleWeapon:
        return kLongCastleWeaponMenu;
    case PopupKind::kShortSiegeWeapon:
        return kShortSiegeWeaponMenu;
    case PopupKind::kLongSiegeWeapon:
        return kLongSiegeWeaponMenu;
    case PopupKind::kDropShip:
        return kDropShipMenu;
    case PopupKind::kWorldWeapon:
        return kWorldWeaponMenu;
    default:
        return {};
    }
}

bool HasGuildRight(uint8_t rank, uint8_t right)
{
    switch (rank)
    {
    case 1:
        return true;
    case 2:
        // A smaller right byte is stricter: rank 2 fails with a byte of 1, rank 3 fails with 2,
        // while rank 1 passes with any byte.
        return right == 2 || right == 3;
    case 3:
        return right == 3;
    default:
        return false;
    }
}

bool CanUseObjectMenu(const ObjectMenuParties& parties)
{
    // Zero stands for no nation here and for no guild below. Without these tests a player without
    // a guild would match an object without one, 0 against 0.
    const bool sameNation = parties.objectNation != 0 && parties.objectNation == parties.ownNation;
    const bool sameGuild = parties.ownGuild != 0 && parties.ownGuild == parties.objectGuild;
    if (IsOneOf(parties.kind, {kCastleFacilityKind, kCastleObjectKind}))
        return sameNation;
    // Being of the same nation is not enough for these kinds; the character must also be the
    // object's owner.
    if (IsOneOf(parties.kind, {kCastleTowerKind, kShortCastleWeaponKind, kLongCastleWeaponKind}))
        return sameNation && parties.ownId == parties.ownerId;
    // Open to everyone, whatever the nation, guild or owner.
    if (IsOneOf(parties.kind, {kShortSiegeWeaponKind, kLongSiegeWeaponKind}))
        return true;
    if (parties.kind == kDropShipKind)
        return sameGuild;
    // Guild members of rank 5 are kept out; the other ranks pass.
    if (IsOneOf(parties.kind,
                {kCampKind, kMiningCampKind, kCampShopKind, kFirstWorldWeaponKind, kSecondWorldWeaponKind}))
        return sameGuild && parties.ownRank != 5;
    return false;
}

uint32_t GetObjectValue(uint16_t kind)
{
    const auto* found = std::find_if(std::begin(kObjectValues), std::end(kObjectValues),
                                     [kind](const KindValue& entry) { return entry.kind == kind; });
    return found == std::end(kObjectValues) ? 0 : found->value;
}

uint32_t GetKindChangeCost(uint16_t from, uint16_t to, uint8_t step)
{
    const uint32_t before = GetObjectValue(from);
    const uint32_t after = GetObjectValue(to);
    // Comparing first keeps the unsigned subtraction from wrapping. From a camp (30) to a mining
    // camp (50) at step 3 costs (50 - 30) * 3 = 60; from a camp shop (40) to a camp costs 0.
    return before < after ? (after - before) * step : 0;
}

uint32_t CountRepairSteps(uint32_t hitPoints, uint32_t maxHitPoints)
{
    // Hit points above the maximum have nothing to mend, rather than a wrapped loss.
    const uint32_t lost = hitPoints < maxHitPoints ? maxHitPoints - hitPoints : 0;
    // The lower bound of 1 prevents a division by zero for maxima below 10. With 250 of 1000
    // points, 750 are lost and a step is 100, giving 7 full steps and one for the rest, 8. The
    // tenth is rounded down, so a full loss can take 11: a maximum of 95 has steps of 9.
    const uint32_t step = std::max<uint32_t>(maxHitPoints / 10, 1);
    return lost / step + (lost % step != 0 ? 1 : 0);
}

bool IsBaseClass(uint16_t classId)
{
    return (classId >= 1 && classId <= 4) || classId == 17 || classId == 18;
}
