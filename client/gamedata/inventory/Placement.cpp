/*
 * Decides whether an item may go to a place in one of a character's containers, and which item it
 * would change places with. CheckPlacement picks the container: grids answer through Scan, while
 * equipment goes through CheckEquipping and its table of rules. Each rule joins a set of types and
 * a race with a function that judges the slot by what both hands hold. Nothing is moved here, so
 * the answer holds only until the status changes.
 */
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/tables/ClassTable.h"

namespace
{
using enum ItemType;
using namespace EquipSlot;

// The class that may hold a second one-handed weapon in the off hand; the next constant does the
// same for daggers.
constexpr uint16_t kTwinBladeClass = 6;
constexpr uint16_t kTwinDaggerClass = 7;

constexpr CTypeSet kDaggerTypes = CTypeSet::Of({Dagger});
constexpr CTypeSet kAmmunition = CTypeSet::Of({Arrow, Bolt});

struct EquipRule;

/// An item's way into one slot of a character.
struct Attempt
{
    // References only: an attempt lives no longer than the call to the rule that it is passed to.
    const CCharStatus& status;
    const EquipRule& rule;
    size_t slot;

    bool IsTaken(size_t other) const { return status.GetEquipItem(other) != nullptr; }
    ItemType MainType() const { return status.GetEquipType(MainHand(status.weaponSet)); }
    ItemType OffType() const { return status.GetEquipType(OffHand(status.weaponSet)); }
};

// Declared ahead of EquipRule, which uses it as the default for `allows`.
bool IntoOwnSlot(const Attempt& attempt);

struct EquipRule
{
    CTypeSet types;
    uint8_t race; ///< kRaceNone admits both.
    size_t slot;
    bool (*allows)(const Attempt&) = IntoOwnSlot;
};

bool IntoOwnSlot(const Attempt& attempt)
{
    return attempt.slot == attempt.rule.slot;
}

bool AsRing(const Attempt& attempt)
{
    return attempt.slot == kFirstRing || attempt.slot == kSecondRing;
}

bool AsSkillArm(const Attempt& attempt)
{
    // An off hand that is already filled is exchanged, whatever the main hand holds. An empty one
    // is refused beside a two-handed weapon.
    return IntoOwnSlot(attempt) &&
           (attempt.IsTaken(kOffHand) || !kTwoHandedTypes.Contains(attempt.status.GetEquipType(kMainHand)));
}

bool AsShield(const Attempt& attempt)
{
    // Over a filled slot only a bow in the main hand refuses the shield; into an empty one, any
    // human two-handed weapon does.
    const CTypeSet& rivals = attempt.IsTaken(attempt.slot) ? kBowTypes : kHumanTwoHandedTypes;
    return IsOffHand(attempt.slot) && !rivals.Contains(attempt.MainType());
}

/// One class may wield a second weapon of the same family.
bool AsLightWeapon(const Attempt& attempt, const CTypeSet& otherFamily, uint16_t twinClass)
{
    // The main hand is refused while the off hand holds ammunition or a weapon of the other
    // family, as the two families never mix.
    if (IsMainHand(attempt.slot))
        return !(kAmmunition | otherFamily).Contains(attempt.OffType());
    // The second weapon needs a first: with an empty main hand, or a main weapon outside this
    // rule's types, the off hand is refused.
    return IsOffHand(attempt.slot) && attempt.status.character.profile.classId == twinClass &&
           attempt.rule.types.Contains(attempt.MainType());
}

bool AsOneHanded(const Attempt& attempt)
{
    return AsLightWeapon(attempt, kDaggerTypes, kTwinBladeClass);
}

bool AsDagger(const Attempt& attempt)
{
    return AsLightWeapon(attempt, kOneHandedTypes, kTwinDaggerClass);
}

bool AsTwoHanded(const Attempt& attempt)
{
    const uint8_t set = attempt.status.weaponSet;
    // Only the weapon set in use is open to it, and its off hand has to be emptied first, since an
    // exchange gives back one item and not two.
    return attempt.slot == MainHand(set) && !attempt.IsTaken(OffHand(set));
}

constexpr EquipRule kEquipRules[] = {
    {CTypeSet::Of({ConHelm, DexHelm}), kRaceNone, kHead},
    {CTypeSet::Of({ConHead, DexHead}), kRaceOrmun, kHead},
    {CTypeSet::Of({Shirt}), kRaceNone, kShirt},
    {CTypeSet::Of({Tunic}), kRaceNone, kTunic},
    {CTypeSet::Of({ConArmour, DexArmour}), kRaceNone, kBody},
    {CTypeSet::Of({ConBody, DexBody}), kRaceOrmun, kBody},
    {CTypeSet::Of({ConGlove, DexGlove}), kRaceNone, kHands},
    {CTypeSet::Of({ConProtectA, DexProtectA}), kRaceOrmun, kHands},
    {CTypeSet::Of({ConBoots, DexBoots}), kRaceNone, kFeet},
    {CTypeSet::Of({ConPelvis, DexPelvis}), kRaceOrmun, kFeet},
    {CTypeSet::Of({Necklace}), kRaceNone, kNecklace},
    {CTypeSet::Of({Ring}), kRaceNone, kFirstRing, AsRing},
    {CTypeSet::Of({Ride, Transform}), kRaceNone, kMount},
    {CTypeSet::Of({JStone}), kRaceNone, kStone},
    {CTypeSet::Of({ComBlunt, ComSword, OppHammer, OppAxe, OppSlusher, OppTalon}), kRaceOrmun, kMainHand},
    {CTypeSet::Of({SkillAGuard, SkillAAttack, SkillAGun, SkillAKnife}), kRaceOrmun, kOffHand, AsSkillArm},
    {CTypeSet::Of({Shield}), kRaceNone, kOffHand, AsShield},
    {kOneHandedTypes, kRaceHuman, kMainHand, AsOneHanded},
    {kDaggerTypes, kRaceHuman, kMainHand, AsDagger},
    {kTwoHandedTypes, kRaceNone, kMainHand, AsTwoHanded},
};

Placement CheckEquipping(const CCharStatus& status, const CSlotItem& item, size_t slot)
{
    if (!CCharStatus::IsUsableEquipment(item) || !status.CanEquip(item) || item.GetCount() == 0)
        return Placement::Refused();

    // A rule that does not accept leaves the search running, so a type may appear in several
    // rules.
    for (const EquipRule& rule : kEquipRules)
    {
        const bool suitsRace = rule.race == kRaceNone || rule.race == status.character.profile.race;
        // The slot is looked up only after a rule has accepted it, so a number that no rule knows
        // never reaches GetEquipItem.
        if (rule.types.Contains(item.GetType()) && suitsRace && rule.allows({status, rule, slot}))
            return Placement::Onto(status.GetEquipItem(slot));
    }
    return Placement::Refused();
}
} // namespace

Placement CCharStatus::CheckPlacement(const CSlotItem& item, ContainerKind kind, int x, int y, int tab) const
{
    const GridArea area = GridArea::Of(item.GetInfo(), x, y, tab);
    switch (kind)
    {
    case ContainerKind::Equipment:
        // For equipment, x is the slot number; y and tab are not used.
        return CheckEquipping(*this, item, static_cast<size_t>(x));
    case ContainerKind::Inventory:
        return GetInventory().Scan(area);
    case ContainerKind::Storage:
        return GetStorage().Scan(area);
    case ContainerKind::Exchange:
        return GetExchange(ExchangeSide::Own).Scan(area);
    case ContainerKind::Stall:
        // Only an item lying in the inventory can be offered, and only on free cells. The occupant
        // stays null because a stall does not exchange items.
        return {.allowed = item.GetPos().Kind() == ContainerKind::Inventory && GetStall().Scan(area).IsFree()};
    default:
        return Placement::Onto(nullptr);
    }
}
