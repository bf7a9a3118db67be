// What gems and upgrade levels add to a piece of equipment.

#include "client/gamedata/item/ItemRules.h"
#include "client/gamedata/tables/TypeSet.h"

namespace
{
using enum Attribute;

// Gems are numbered tier by tier, so this is also the distance between the same kind in two
// neighbouring tiers.
constexpr size_t kGemKindCount = 14;
/// Gems of this tier have bonuses of their own, for armour only. Lower tiers multiply those of the first.
constexpr int kTopGemTier = 5;

// A gem or level with a single bonus leaves the second half at None with amount 0.
constexpr BonusPair Gives(Attribute first, uint16_t firstAmount, Attribute second = None, uint16_t secondAmount = 0)
{
    return {{{first, firstAmount}, {second, secondAmount}}};
}

using GemBonuses = std::array<BonusPair, kGemKindCount>;

constexpr GemBonuses kArmourGems = {
    Gives(Armor, 1, Evade, 1), Gives(Armor, 2),       Gives(MaxHP, 1, HPRegen, 1),
    Gives(Evade, 2),           Gives(MaxHP, 2),       Gives(MaxMP, 2),
    Gives(HPRegen, 2),         Gives(MPRegen, 2),     Gives(MaxMP, 1, MPRegen, 1),
    Gives(Block, 2),           Gives(Speed, 2),       Gives(MagicPower, 1, MagicResist, 1),
    Gives(MagicPower, 2),      Gives(MagicResist, 2),
};

// Kinds that are not assigned here stay at amount 0, so they add nothing in this tier. Index 0
// belongs to gem 57, the first after four tiers of 14.
constexpr GemBonuses kTopTierArmourGems = [] {
    GemBonuses gems{};
    gems[0] = Gives(LuckChance, 1, None, 1);
    gems[1] = Gives(LuckChance, 2);
    gems[2] = Gives(LuckChance, 3);
    gems[8] = Gives(MPRegen, 1, MPRegen, 1);
    gems[11] = Gives(MagicResist, 1, MagicResist, 1);
    return gems;
}();

/// For one-handed weapons and bows. The other weapons differ in a few kinds.
constexpr GemBonuses kWeaponGems = {
    Gives(MinDamage, 2, MaxDamage, 2),
    Gives(MinDamage, 1, MaxDamage, 3),
    Gives(HitRate, 4),
    Gives(HitRate, 2, MaxDamage, 2),
    Gives(MaxHP, 2),
    Gives(MaxMP, 2),
    Gives(HPRegen, 2),
    Gives(MPRegen, 2),
    Gives(Critical, 2),
    Gives(Critical, 1, HitRate, 2),
    Gives(MaxHP, 1, HPRegen, 1),
    Gives(MaxMP, 1, MPRegen, 1),
    Gives(MagicPower, 1),
    Gives(MagicResist, 1),
};

// Starts from the one-handed table and replaces only kinds 0, 1 and 3, so a change to any other
// kind in kWeaponGems carries over to this table.
constexpr GemBonuses kTwoHandedGems = [] {
    GemBonuses gems = kWeaponGems;
    gems[0] = Gives(MinDamage, 3, MaxDamage, 3);
    gems[1] = Gives(MinDamage, 2, MaxDamage, 4);
    gems[3] = Gives(HitRate, 2, MaxDamage, 3);
    return gems;
}();

// Kinds 2, 4, 6, 8, 9 and 10 still come from kWeaponGems.
constexpr GemBonuses kStaffGems = [] {
    GemBonuses gems = kWeaponGems;
    gems[0] = Gives(MagicPower, 3, MaxDamage, 3);
    gems[1] = Gives(MagicResist, 3, MaxDamage, 3);
    gems[3] = Gives(MagicPower, 3, MagicResist, 3);
    gems[5] = Gives(MaxMP, 4);
    gems[7] = Gives(MPRegen, 4);
    gems[11] = Gives(MaxMP, 2, MPRegen, 2);
    gems[12] = Gives(MagicPower, 6);
    gems[13] = Gives(MagicResist, 6);
    return gems;
}();

constexpr GemBonuses kDaggerGems = [] {
    GemBonuses gems = kWeaponGems;
    gems[0] = Gives(MinDamage, 1, MaxDamage, 1);
    gems[1] = Gives(MaxDamage, 2);
    gems[3] = Gives(HitRate, 2, MaxDamage, 1);
    return gems;
}();

// GemsOfKind returns a reference, so even the empty answer needs an object that outlasts the call.
constexpr GemBonuses kNoGems{};

// The first entry of the levels belongs to upgrade level 1.
struct UpgradeRow
{
    CTypeSet types;
    std::array<BonusPair, kUpgradeLevelsWithBonus> levels;
};

// No type stands in two rows, so their order does not matter. Keep it that way, because
// GetUpgradeBonus stops at the first row that contains the type.
constexpr UpgradeRow kUpgradeRows[] = {
    {CTypeSet::Range(3, 10) | CTypeSet::Range(22, 29),
     {Gives(Armor, 4), Gives(Evade, 2), Gives(MaxHP, 1), Gives(HPRegen, 1), Gives(MagicResist, 1)}},
    {{11, 13, 15, 17, 18, 30, 31, 32, 33, 34, 38, 39},
     {Gives(MinDamage, 4, MaxDamage, 4), Gives(HitRate, 8), Gives(MaxMP, 1), Gives(MPRegen, 1), Gives(Critical, 1)}},
    {{12, 14, 16},
     {Gives(MinDamage, 6, MaxDamage, 6), Gives(HitRate, 8), Gives(MaxMP, 1), Gives(MPRegen, 1), Gives(Critical, 1)}},
    {{19, 36},
     {Gives(MagicPower, 10, MaxDamage, 6), Gives(HitRate, 8), Gives(MaxMP, 2), Gives(MPRegen, 2), Gives(Critical, 1)}},
    {{20, 35, 40},
     {Gives(MinDamage, 2, MaxDamage, 2), Gives(HitRate, 8), Gives(MaxMP, 1), Gives(MPRegen, 1), Gives(Critical, 1)}},
    {{21, 37}, {Gives(MaxHP, 1), Gives(HPRegen, 1), Gives(MaxMP, 1), Gives(MPRegen, 1), Gives(Block, 1)}},
};

const GemBonuses& GemsOfKind(EquipmentKind kind)
{
    switch (kind)
    {
    case EquipmentKind::ArmourPart:
    case EquipmentKind::BodyArmour:
    case EquipmentKind::Shield:
        return kArmourGems;
    case EquipmentKind::OneHanded:
    case EquipmentKind::Bow:
        return kWeaponGems;
    case EquipmentKind::TwoHanded:
        return kTwoHandedGems;
    case EquipmentKind::Staff:
        return kStaffGems;
    case EquipmentKind::Dagger:
        return kDaggerGems;
    default:
        return kNoGems;
    }
}
} // namespace

// Splits the gem number into tier and kind. Gem 30 gives 29 / 14 + 1 = tier 3 and 29 % 14 = kind
// 1, so on a one-handed weapon it adds 1 * 3 to MinDamage and 3 * 3 to MaxDamage.
BonusPair GetGemBonus(EquipmentKind kind, uint8_t gem)
{
    // Number 0 must be stopped here, as subtracting 1u from it would wrap to a huge value.
    if (gem < 1 || gem > kMaxGemNumber)
        return {};

    const int tier = static_cast<int>((gem - 1u) / kGemKindCount) + 1;
    const size_t gemKind = (gem - 1u) % kGemKindCount;
    // The top tier is looked up as it stands and is not multiplied. On anything but armour kinds
    // it gives nothing.
    if (tier == kTopGemTier)
        return IsArmourKind(kind) ? kTopTierArmourGems[gemKind] : BonusPair{};

    // A copy, because the loop below scales the amounts and the tables are shared constants.
    BonusPair bonuses = GemsOfKind(kind)[gemKind];
    for (AttributeBonus& bonus : bonuses)
        bonus.amount = static_cast<uint16_t>(bonus.amount * tier);
    return bonuses;
}

// Gives the bonus of this one level, not the sum of the levels up to it: level 2 of type 11 is
// HitRate 8 alone, without the damage of level 1.
BonusPair GetUpgradeBonus(ItemType type, uint8_t level)
{
    // Keeps level - 1 inside the row. Level 0 and levels above the last one with a bonus add
    // nothing.
    if (level < 1 || level > kUpgradeLevelsWithBonus)
        return {};

    for (const UpgradeRow& row : kUpgradeRows)
    {
        if (row.types.Contains(type))
            return row.levels[level - 1];
    }
    return {};
}
