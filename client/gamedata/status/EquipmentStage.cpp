/*
 * Turns a base record into one of the equipment stage. Set pieces come first because they raise
 * the wearer's attributes, from which the base ratings are then computed anew and against which
 * the requirements of all items are checked. After that the items add their ratings, weapon damage
 * is scaled, and passive skills are added. The same attribute set is passed through these steps
 * and changed in place, so their order matters.
 */
#include "client/gamedata/status/ItemRequirements.h"
#include "client/gamedata/status/Loadout.h"
#include "client/gamedata/status/Scaling.h"
#include "client/gamedata/status/StatusRecord.h"
#include "client/gamedata/tables/ItemMgr.h"

#include <algorithm>

namespace
{
using enum ItemType;

constexpr int kBaseLuck = 10;
constexpr int kPiecesInASet = 4;
// An item with 12 in a pool attribute adds 120 points to that pool.
constexpr int kPoolPerAttributePoint = 10;
constexpr uint8_t kStaffComboCount = 2;

/// Kinds 1 to 5 raise the attribute of that number.
enum class SetBonusKind : uint8_t
{
    // Ends the list: kinds after the first 0 are not read.
    End = 0,
    SkillPoints = 6,
    AbilityPoints = 7,
    AllAttributes = 8,
};

/// The attribute that a set piece raises by its set level.
struct PieceRule
{
    CTypeSet types;
    RequirementKind attribute;
};

// Listed in two rules below, so one helm piece raises both Intelligence and Wisdom.
constexpr CTypeSet kHelmTypes = CTypeSet::Of({ConHelm, DexHelm, ConHead, DexHead});
constexpr PieceRule kPieceRules[] = {
    {CTypeSet::Of({ConArmour, DexArmour, ConBody, DexBody}), RequirementKind::Constitution},
    {kHelmTypes, RequirementKind::Intelligence},
    {kHelmTypes, RequirementKind::Wisdom},
    {CTypeSet::Of({ConGlove, DexGlove, ConProtectA, DexProtectA}), RequirementKind::Strength},
    {CTypeSet::Of({ConBoots, DexBoots, ConPelvis, DexPelvis}), RequirementKind::Dexterity},
};

// Counted only from items that are not in the other hand, so that each hand gets its own damage.
constexpr Attribute kWeaponRatings[] = {Attribute::MinDamage, Attribute::MaxDamage, Attribute::HitRate,
                                        Attribute::Critical};
constexpr Attribute kPlainRatings[] = {
    Attribute::Armor,      Attribute::Evade,       Attribute::HPRegen,    Attribute::MPRegen,  Attribute::Block,
    Attribute::MagicPower, Attribute::MagicResist, Attribute::SkillPoint, Attribute::CoolDown, Attribute::Frost,
    Attribute::Fire,       Attribute::Electro,     Attribute::Darkness};

// False for an empty slot too, since `MeetsItemRequirements` rejects null. `AddItems` relies on
// that before it dereferences the item.
bool Counts(const Loadout& loadout, size_t slot, const AttributeSet& stats)
{
    return (slot != EquipSlot::kMount || loadout.riding) &&
           MeetsItemRequirements(loadout.items[slot], {stats, loadout.classId, loadout.level, loadout.levelBonus});
}

void ApplySetBonus(const ItemInfoEx& set, AttributeSet& stats, LoadoutBonuses& bonuses)
{
    for (size_t i = 0; i < kSetBonusCount; ++i)
    {
        const uint8_t amount = set.bonusValues[i];
        switch (static_cast<SetBonusKind>(set.bonusKinds[i]))
        {
        case SetBonusKind::End:
            return;
        case SetBonusKind::SkillPoints:
            bonuses.skillPoints += amount;
            break;
        case SetBonusKind::AbilityPoints:
            bonuses.abilityPoints += amount;
            break;
        case SetBonusKind::AllAttributes:
            for (int16_t& value : stats.values)
                value = static_cast<int16_t>(value + amount);
            break;
        default:
            stats.Raise(static_cast<RequirementKind>(set.bonusKinds[i]), amount);
        }
    }
}

/// Whether any set piece counted. What one piece adds can meet the requirement of a piece in a later slot.
bool ApplySets(const Loadout& loadout, AttributeSet& stats, LoadoutBonuses& bonuses)
{
    // One entry for each piece that counts, in slot order. Pieces belong together when their set
    // pointers are equal.
    std::array<const ItemInfoEx*, kEquipmentSlotCount> setOfPiece{};
    size_t pieceCount = 0;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        const CEquipment* item = loadout.items[slot];
        if (!item || item->GetGradeKind() != GradeKind::SetPiece || item->GetInfo().setId == 0)
            continue;
        const ItemInfoEx* set = CItemMgr::GetInstance().GetItemInfoEx(item->GetInfo().setId);
        // Checked against attributes that pieces in earlier slots have already raised, so the slot
        // order can decide whether a piece counts.
        if (!set || !Counts(loadout, slot, stats))
            continue;

        setOfPiece[pieceCount++] = set;
        for (const PieceRule& rule : kPieceRules)
        {
            // No early exit after a match, because a type may appear in more than one rule.
            if (rule.types.Contains(item->GetType()))
                stats.Raise(rule.attribute, item->GetGradeValue());
        }
    }

    const std::span sets = std::span(setOfPiece).first(pieceCount);
    // Runs after all pieces are judged, so a set bonus cannot help a piece to count, though it can
    // help items in `AddItems`. The search for the first equal entry gives the bonus once per set:
    // with A A B A A only the first A passes, with a count of 4.
    for (auto set = sets.begin(); set != sets.end(); ++set)
    {
        // Exactly: a fifth piece takes the bonus away again, as on the server.
        if (std::ranges::find(sets, *set) == set && std::ranges::count(sets, *set) == kPiecesInASet)
            ApplySetBonus(**set, stats, bonuses);
    }
    // True even without a complete set, since a single piece already changes the attributes.
    return pieceCount != 0;
}

bool IsInIdleWeaponSet(const Loadout& loadout, size_t slot)
{
    // The comparison gives the other set's number: 1 while set 0 is active, otherwise 0.
    const uint8_t idleSet = loadout.weaponSet == 0;
    return slot == EquipSlot::MainHand(idleSet) || slot == EquipSlot::OffHand(idleSet);
}

void AddItem(const CEquipment& item, bool countsAsWeapon, StatusRecord& record)
{
    for (const Attribute rating : kPlainRatings)
        record.Add(rating, item.GetAttribute(rating));
    for (const Attribute pool : {Attribute::MaxHP, Attribute::MaxMP})
        record.AddCapped(pool, kPoolPerAttributePoint * item.GetAttribute(pool));
    if (!countsAsWeapon)
        return;
    for (const Attribute rating : kWeaponRatings)
        record.Add(rating, item.GetAttribute(rating));
}

void AddItems(const Loadout& loadout, const AttributeSet& stats, StatusRecord& record, LoadoutBonuses& bonuses)
{
    int16_t ridingSpeed = 0;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        if (IsInIdleWeaponSet(loadout, slot) || !Counts(loadout, slot, stats))
            continue;

        const CEquipment& item = *loadout.items[slot];
        // Armour and other items in neither hand are never in the other hand, so their weapon
        // ratings count for both.
        const bool inOtherHand = loadout.hand == Hand::Main ? EquipSlot::IsOffHand(slot) : EquipSlot::IsMainHand(slot);
        AddItem(item, !inOtherHand, record);
        bonuses.luck += item.GetAttribute(Attribute::LuckChance);
        if (slot == EquipSlot::kMount)
            ridingSpeed = static_cast<int16_t>(item.GetAttribute(Attribute::Speed) + loadout.mountSpeedBonus);
        else
            record.Add(Attribute::Speed, item.GetAttribute(Attribute::Speed));
    }
    // The mount replaces the wearer's speed only if it is faster: 90 on foot against 70 + 30 gives
    // 100. If the mount does not count, `ridingSpeed` stays 0 and a positive speed is kept.
    if (loadout.riding)
        record.speed = std::max(record.speed, ridingSpeed);
}

// Other weapon types keep the combo count that the record already has.
void SetComboByWeapon(ItemType weapon, StatusRecord& record)
{
    if (weapon == None)
        record.comboCount = 0;
    else if (weapon == Staff || weapon == OppSythe)
        record.comboCount = kStaffComboCount;
}
} // namespace

// `currentStats` is both input and output. Pass fresh attributes on each call, or the set bonuses
// pile up.
bool StatusRecord::ApplyEquipment(const Loadout& loadout, AttributeSet& currentStats, StatusRecord& out,
                                  LoadoutBonuses& bonuses) const
{
    if (stage != StatusStage::Base)
        return false;

    bonuses = {.luck = kBaseLuck};
    out = *this;
    // The copied base ratings come from the attributes without set pieces, so they are replaced
    // before any item adds to them.
    if (ApplySets(loadout, currentStats, bonuses))
    {
        out.stage = StatusStage::None;
        out.ComputeBase(currentStats, loadout.level, loadout.classId);
    }
    out.Add(Attribute::SkillPoint, bonuses.skillPoints);

    AddItems(loadout, currentStats, out, bonuses);
    // Without a luck bonus the rating stays as it is, though `bonuses.luck` still holds the base
    // and the items' luck. Base 10, items 5 and bonus 20 give a rating of 35.
    if (loadout.luckBonus != 0)
    {
        bonuses.luck += loadout.luckBonus;
        out.luckChance = bonuses.luck;
    }
    if (loadout.hand == Hand::Main)
        SetComboByWeapon(loadout.GetMainType(), out);
    // Before the passive skills, which apply a level factor to their own damage; scaling
    // afterwards would count it twice for them.
    out.minDamage = Scaled(out.minDamage, levelFactor);
    out.maxDamage = Scaled(out.maxDamage, levelFactor);

    ApplyPassiveSkills(loadout, out);
    out.ComputeRates();
    out.stage = StatusStage::Equipment;
    return true;
}
