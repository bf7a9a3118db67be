// Equipment: the grades, limits and price that follow from its attributes, and the rolling of new ones.

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemRules.h"
#include "client/gamedata/ServerProfile.h"
#include "common/base/Random.h"
#include "common/base/RandomRange.h"

#include <algorithm>
#include <cmath>

namespace
{
using enum Attribute;

/// From S to F.
constexpr float kGradePriceFactors[] = {2.95f, 2.35f, 1.76f, 1.37f, 1.17f, 1.12f, 1.08f, 0.98f};

// Points per attribute value. Damage is missing because ComputePrice counts it separately.
constexpr AttributeBonus kPriceWeights[] = {
    {Armor, 2}, {HitRate, 2}, {Evade, 2},    {Block, 2},      {MaxHP, 1},       {HPRegen, 1},
    {MaxMP, 1}, {MPRegen, 1}, {Critical, 1}, {MagicPower, 1}, {MagicResist, 1},
};

/// The sum of both damage bounds that adds nothing to the price.
constexpr int kFreeDamage = 20;
// Added to the squared score, so that a score of 0 still has something for the grade factor to
// multiply.
constexpr int kLeastPriceScore = 10;
constexpr uint32_t kPlainItemPriceMultiplier = 7;

constexpr int kDurabilitySpread = 50;

/// Both ends included; `low` if there is no room between them.
int Draw(int low, int high)
{
    return high > low ? low + static_cast<int>(RandomRange(high - low + 1)) : low;
}

int16_t ToAttributeValue(double value)
{
    // Clamped first, as converting a double that is out of range for the integer type is
    // undefined.
    return static_cast<int16_t>(std::clamp<double>(value, INT16_MIN, INT16_MAX));
}
} // namespace

void CEquipment::Reassess()
{
    // The price needs the new overall grade, so grades come first. It is also set before the
    // limits cut anything, and so reflects the uncut values.
    ComputeGrades();
    ComputePrice();
    ApplyAttributeLimits();
}

void CEquipment::ComputeGrades()
{
    // Keeps the fixed grade from the constructor, and keeps GradeOf from dividing by a level of 0.
    if (GetInfo().level == 0)
        return;

    m_grades = {};
    for (const Attribute attribute : kAllAttributes)
    {
        const ItemGrade grade = m_grades.attributes[attribute] = GradeOf(attribute);
        // Grades are ordered best first, so a smaller one is better. Attributes graded B, A, A and
        // C give an overall A with a plus of 1: the first A resets the count and the second raises
        // it.
        if (grade < m_grades.overall)
        {
            m_grades.overall = grade;
            m_grades.plus = 0;
        }
        else if (grade == m_grades.overall && grade != ItemGrade::F)
            ++m_grades.plus;
    }
}

ItemGrade CEquipment::GradeOf(Attribute attribute) const
{
    const int value = GetValueWithoutRunes(attribute);
    const int limit = GetAttributeLimit(attribute).value;
    // Turns "at least the limit" into "more than belowLimit". A limit of 0 or 1 leaves 0 here,
    // which never gives S.
    const int belowLimit = limit > 0 ? limit - 1 : limit;
    if (belowLimit != 0 && value > belowLimit)
        return ItemGrade::S;

    // The cast comes before the division and keeps the fraction: a gain of 30 at level 20 is 1.5
    // per level. The grades are tried from the best down, and the first threshold below that
    // figure wins.
    const float gainPerLevel = static_cast<float>(value - GetInfo().attributes[attribute]) / GetInfo().level;
    for (const ItemGrade grade :
         {ItemGrade::AAA, ItemGrade::AA, ItemGrade::A, ItemGrade::B, ItemGrade::C, ItemGrade::D})
    {
        const float threshold = GetItemOptionValue(GetKind(), OptionPlane::Threshold, grade, attribute);
        // A threshold of 0 means that the attribute cannot earn this grade.
        if (threshold != 0 && gainPerLevel > threshold)
            return grade;
    }
    return ItemGrade::F;
}

void CEquipment::ComputePrice()
{
    if (!GetInfo().HasComputedPrice())
        return;

    // Damage of 30 to 40 scores 50, and an Armor of 10 adds 20. With grade F, 70 * 70 + 10 = 4910
    // times 0.98 is cut to 4811, and the prototype's price comes on top. The floor of 0 matters
    // because the score is squared.
    double score = std::max(m_attributes[MinDamage] + m_attributes[MaxDamage] - kFreeDamage, 0);
    for (const AttributeBonus& weight : kPriceWeights)
        score += m_attributes[weight.attribute] * weight.amount;

    // A grade past F would index beyond the table, so it uses the factor of F.
    const double factor = kGradePriceFactors[static_cast<size_t>(std::min(m_grades.overall, ItemGrade::F))];
    SetPrice(TruncateGold(std::trunc((score * score + kLeastPriceScore) * factor) + GetInfo().price));
}

uint32_t CEquipment::GetPriceMultiplier() const
{
    // Grades S to C of the plain kind get the higher multiplier; D and anything below it get 1.
    return m_gradeKind == GradeKind::Plain && m_grades.overall < ItemGrade::D ? kPlainItemPriceMultiplier : 1;
}

AttributeLimit CEquipment::GetAttributeLimit(Attribute attribute) const
{
    const ItemInfo& info = GetInfo();
    const int16_t base = info.attributes[attribute];
    if (CItemTypeTable::IsInSet(ItemSet::Accessories, info.type))
        return {base, true};
    if (!GetServerProfile().Has(ServerFeature::AttributeLimits))
        return {INT16_MAX, false};

    const double best = GetItemOptionValue(GetKind(), OptionPlane::Threshold, ItemGrade::AAA, attribute);
    const double next = GetItemOptionValue(GetKind(), OptionPlane::Threshold, ItemGrade::AA, attribute);
    const int multiplier = GetLimitMultiplier(info.type, attribute);
    const bool staffDamage = attribute == MinDamage && CItemTypeTable::IsInSet(ItemSet::Staffs, info.type);
    // Extends the step from AA to AAA by the multiplier. At level 10, with thresholds of 1.5 and
    // 1.25 and a multiplier of 2, this is 2 per level, a limit of 20. An Armor of 30 in the
    // prototype raises it to 50.
    const double perLevel = staffDamage ? multiplier : best + multiplier * (best - next);

    const bool aboveBase = attribute == MinDamage || attribute == MaxDamage || attribute == Armor || attribute == Block;
    return {ToAttributeValue(std::ceil(info.level * perLevel + (aboveBase ? base : 0))), true};
}

bool CEquipment::IsAttributeAtLimit(Attribute attribute) const
{
    const int16_t value = GetValueWithoutRunes(attribute);
    // An attribute of 0 is never at its limit, even where the limit is 0 as well.
    return value != 0 && value >= GetAttributeLimit(attribute).value;
}

void CEquipment::LimitAttribute(Attribute attribute, int16_t limit)
{
    if (GetValueWithoutRunes(attribute) < limit)
        return;

    // The bonuses become part of the limited value. With a limit of 50, 46 and a gem's 6 become
    // 50, and the gem's entry 0, so a later AddBonuses(-1) takes nothing off. Spans let one loop
    // walk arrays of different sizes.
    for (const std::span<AttributeBonus> bonuses : {std::span<AttributeBonus>(m_gemBonuses), {m_upgradeBonuses}})
    {
        for (AttributeBonus& bonus : bonuses)
        {
            if (bonus.attribute == attribute)
                bonus.amount = 0;
        }
    }
    m_attributes[attribute] = limit;
}

void CEquipment::LimitAttributes(const AttributeValues& limits)
{
    for (const Attribute attribute : kAllAttributes)
        LimitAttribute(attribute, limits[attribute]);
}

void CEquipment::ApplyAttributeLimits()
{
    AttributeValues limits;
    for (const Attribute attribute : kAllAttributes)
        limits[attribute] = GetAttributeLimit(attribute).value;
    LimitAttributes(limits);
}

void CEquipment::ApplyGrade(ItemGrade grade, int promotions)
{
    if (GetInfo().level == 0)
        return;

    std::array<Attribute, kAttributeCount> order = kAllAttributes;
    // RollAttribute spends the promotions in the order of its calls, so this shuffle decides which
    // attributes get them.
    for (size_t i = 1; i < order.size(); ++i)
        std::swap(order[i], order[RandomBelow(static_cast<int>(i) + 1)]);
    for (const Attribute attribute : order)
    {
        // The larger grade is the poorer one: a weapon's Block is rolled at C at best.
        const bool weaponBlock = attribute == Block && IsWeaponKind(GetKind());
        RollAttribute(attribute, weaponBlock ? std::max(grade, ItemGrade::C) : grade, promotions);
    }

    // The two bounds are rolled independently, so the lower can end up above the upper.
    m_attributes[MaxDamage] = std::max(m_attributes[MaxDamage], m_attributes[MinDamage]);
    RollDurability();
    Reassess();
}

double CEquipment::GetOptionAtLevel(OptionPlane plane, ItemGrade grade, Attribute attribute, uint16_t level) const
{
    return static_cast<double>(GetItemOptionValue(GetKind(), plane, grade, attribute)) * level;
}

void CEquipment::RollAttribute(Attribute attribute, ItemGrade grade, int& promotions)
{
    const uint16_t level = GetInfo().level;
    const int high = static_cast<int>(GetOptionAtLevel(OptionPlane::RollHigh, grade, attribute, level));
    // An attribute without a range for this grade returns before it can use up a promotion.
    if (high == 0)
        return;

    const bool promoted = promotions > 0;
    if (promoted)
        --promotions;
    const OptionPlane lowPlane = promoted ? OptionPlane::Threshold : OptionPlane::RollLow;
    // Low is rounded up and high down, to stay inside the table's range: at level 10, 0.75 and
    // 1.25 per level give a draw from 8 to 12. A promotion raises the low end to the grade's
    // threshold.
    const int low = static_cast<int>(std::ceil(GetOptionAtLevel(lowPlane, grade, attribute, level)));
    AddToAttribute(attribute, std::max(Draw(low, high), 0));
}

void CEquipment::RollDurability()
{
    const int change = Draw(-kDurabilitySpread, kDurabilitySpread);
    // With a maximum of 30, a change of -40 gives 1 and a change of 10 gives 40. The clamp keeps
    // the result from 1 to 255, so that it fits the byte.
    const int maximum = GetMaxNumOrDurability() < -change ? 1 : GetInfo().maxNumOrDurability + change;
    SetMaxNumOrDurability(static_cast<uint8_t>(std::clamp(maximum, 1, UINT8_MAX)));
    // Drawn after the maximum is set, because that is its upper end.
    SetNumOrDurability(static_cast<uint8_t>(Draw(1, GetMaxNumOrDurability())));
}
