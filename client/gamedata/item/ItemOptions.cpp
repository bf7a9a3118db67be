// How far each attribute of each kind of equipment can grow.

#include "client/gamedata/item/ItemRules.h"
#include "client/gamedata/tables/TypeSet.h"

#include <span>

namespace
{
using enum Attribute;

/// The steps are whole ten-thousandths, so that each of their multiples is the float nearest to its decimal value.
constexpr double kStepUnit = 10000;

// One attribute's growth, in ten-thousandths, so 3000 stands for 0.3. The plane RollLow counts in
// lowStep, while RollHigh and the thresholds count in step.
struct OptionSteps
{
    Attribute attribute;
    int step;
    int lowStep;
    int topMargin = 0; ///< Added to the thresholds of grade A and better.
};

// These tables also decide which attributes apply to a kind at all: AttributeApplies, and through
// it grafting, accepts just what is listed. Adding a line here therefore opens that attribute to
// grafting too.
constexpr OptionSteps kArmourSteps[] = {
    {Armor, 3000, 2000, 10}, {Evade, 750, 500}, {MaxHP, 750, 500},
    {HPRegen, 1500, 1000},   {MaxMP, 750, 500}, {MagicResist, 600, 400},
};
constexpr OptionSteps kDaggerSteps[] = {
    {MinDamage, 1200, 600}, {MaxDamage, 1500, 800}, {HitRate, 3000, 2000}, {Critical, 1500, 400}, {Block, 600, 400},
};
constexpr OptionSteps kWeaponSteps[] = {
    {MinDamage, 2000, 1000}, {MaxDamage, 2500, 1000}, {HitRate, 3000, 2000}, {Critical, 1500, 400}, {Block, 600, 400},
};
constexpr OptionSteps kStaffSteps[] = {
    {MaxDamage, 1650, 1100},    {HitRate, 3000, 2000, 10}, {MaxMP, 1500, 1000},
    {MPRegen, 3000, 2000, 100}, {Critical, 600, 400},      {MagicPower, 3000, 2000, 100},
};
constexpr OptionSteps kShieldSteps[] = {
    {MaxHP, 375, 250}, {HPRegen, 750, 500}, {MaxMP, 375, 250}, {MPRegen, 750, 500}, {Block, 1200, 800},
};

// How many steps make each grade's value, from S to X.
using StepCounts = std::array<int, kItemGradeCount>;
// The three rows are indexed by ItemGrade and must keep its order. Low rolls can be negative: -2
// steps of 2000 make -0.4.
constexpr StepCounts kRollLowSteps = {0, 0, 0, 2, 1, 0, -1, -2, 0};
constexpr StepCounts kRollHighSteps = {0, 0, 0, 5, 4, 3, 2, 1, 0};
constexpr StepCounts kThresholdSteps = {6, 6, 5, 4, 3, 2, 1, 0, 0};

/// The two multiples of the shield's smallest step that the table holds rounded up to thousandths.
constexpr std::pair<int, int> kRoundedValues[] = {{375, 380}, {1125, 1130}};

// Rows with fewer than seven multipliers are filled up with amount 0, which GetLimitMultiplier
// skips.
struct LimitRow
{
    CTypeSet types;
    std::array<AttributeBonus, 7> multipliers;
};

// Types and attributes that are not listed fall back to a multiplier of 1: type 7 has 3 for Armor
// but 1 for Block.
constexpr LimitRow kLimitRows[] = {
    {{3, 22, 26}, {{{Armor, 5}, {Evade, 5}, {HPRegen, 5}, {MagicResist, 5}, {MaxHP, 10}, {MaxMP, 10}}}},
    {{7}, {{{Armor, 3}, {Evade, 3}, {HPRegen, 3}, {MagicResist, 3}, {MaxHP, 7}, {MaxMP, 7}}}},
    {{11, 12, 13, 14, 15, 16, 20, 30, 31, 32, 33, 34},
     {{{MinDamage, 15}, {MaxDamage, 15}, {HitRate, 5}, {Critical, 5}, {Block, 5}}}},
    {{17, 18, 39}, {{{MinDamage, 25}, {MaxDamage, 25}, {HitRate, 10}, {Critical, 10}, {Block, 5}}}},
    {{19, 36},
     {{{MinDamage, 10}, {MaxDamage, 7}, {MagicPower, 7}, {HitRate, 2}, {MaxMP, 2}, {MPRegen, 2}, {Critical, 2}}}},
    {{21, 37}, {{{MaxHP, 10}, {HPRegen, 10}, {MaxMP, 10}, {MPRegen, 10}, {Block, 10}}}},
    {{35, 40}, {{{MinDamage, 21}, {MaxDamage, 21}, {HitRate, 5}, {Critical, 5}, {Block, 5}}}},
    {{38}, {{{MinDamage, 16}, {MaxDamage, 16}, {HitRate, 5}, {Critical, 5}, {Block, 5}}}},
};

std::span<const OptionSteps> StepsOfKind(EquipmentKind kind)
{
    switch (kind)
    {
    case EquipmentKind::ArmourPart:
    case EquipmentKind::BodyArmour:
        return kArmourSteps;
    case EquipmentKind::Dagger:
        return kDaggerSteps;
    case EquipmentKind::OneHanded:
    case EquipmentKind::Bow:
    case EquipmentKind::TwoHanded:
        return kWeaponSteps;
    case EquipmentKind::Staff:
        return kStaffSteps;
    case EquipmentKind::Shield:
        return kShieldSteps;
    default:
        // With an empty span FindSteps finds nothing, so such kinds have no applicable attributes
        // and option values of 0.
        return {};
    }
}

// The result points into a constant table and stays valid. Null means that the attribute does not
// apply to this kind.
const OptionSteps* FindSteps(EquipmentKind kind, Attribute attribute)
{
    for (const OptionSteps& steps : StepsOfKind(kind))
    {
        if (steps.attribute == attribute)
            return &steps;
    }
    return nullptr;
}

// Works on whole units, so the comparison is exact. Three shield steps of 375 make 1125, which
// becomes 1130, or 0.113 once divided.
int Rounded(int value)
{
    for (const auto& [exact, rounded] : kRoundedValues)
    {
        if (value == exact)
            return rounded;
    }
    return value;
}

// Rounding touches high rolls and thresholds but not low rolls, and the margin is for thresholds
// alone. For a staff's HitRate at grade S the threshold is 6 * 3000 + 10 = 18010 units, or 1.801.
int ValueInUnits(const OptionSteps& steps, OptionPlane plane, ItemGrade grade)
{
    const auto index = static_cast<size_t>(grade);
    if (plane == OptionPlane::RollLow)
        return kRollLowSteps[index] * steps.lowStep;
    if (plane == OptionPlane::RollHigh)
        return Rounded(kRollHighSteps[index] * steps.step);
    return Rounded(kThresholdSteps[index] * steps.step) + (grade <= ItemGrade::A ? steps.topMargin : 0);
}
} // namespace

float GetItemOptionValue(EquipmentKind kind, OptionPlane plane, ItemGrade grade, Attribute attribute)
{
    const OptionSteps* steps = FindSteps(kind, attribute);
    // The grade check keeps the index inside the step rows, which end at X. The division is done
    // in double and narrowed once, so the float is the one nearest to the decimal value.
    return steps && grade <= ItemGrade::X ? static_cast<float>(ValueInUnits(*steps, plane, grade) / kStepUnit) : 0;
}

bool AttributeApplies(EquipmentKind kind, Attribute attribute)
{
    return FindSteps(kind, attribute) != nullptr;
}

int GetLimitMultiplier(ItemType type, Attribute attribute)
{
    for (const LimitRow& row : kLimitRows)
    {
        if (!row.types.Contains(type))
            continue;
        for (const AttributeBonus& multiplier : row.multipliers)
        {
            // Without the test for 0, a request for the attribute of the filler entries would
            // return a multiplier of 0 instead of 1.
            if (multiplier.attribute == attribute && multiplier.amount != 0)
                return multiplier.amount;
        }
    }
    return 1;
}
