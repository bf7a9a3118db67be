/*
 * Derives a creature's base ratings from its attributes, level and class, then turns ratings into
 * the percentages shown and used elsewhere. ComputeBase drives it: formulas common to all classes
 * overwrite the ratings, class terms are added on top, and ComputeRates runs once the sums are
 * final. Fields are reached by rating number through one switch, so reading, writing and adding
 * share a single mapping. The stage field keeps the base from being computed twice.
 */
#include "client/gamedata/status/StatusRecord.h"

#include "client/gamedata/status/ClassCoefficients.h"
#include "client/gamedata/status/Scaling.h"

#include <algorithm>

namespace
{
using enum Attribute;

constexpr uint8_t kBaseComboCount = 4;

/// Calls `visit` with the field of a rating.
template <class Record, class Visit>
void VisitRating(Record& record, Attribute rating, Visit visit)
{
    // clang-format off
    switch (rating)
    {
    // Nothing is visited, so Get answers 0 for None and Set ignores it. That lets loops run over
    // kAllAttributes without skipping the first entry.
    case None:        return;
    case MinDamage:   return visit(record.minDamage);
    case MaxDamage:   return visit(record.maxDamage);
    case Armor:       return visit(record.armor);
    case HitRate:     return visit(record.hitRate);
    case Evade:       return visit(record.evade);
    case MaxHP:       return visit(record.maxHP);
    case HPRegen:     return visit(record.hpRegen);
    case MaxMP:       return visit(record.maxMP);
    case MPRegen:     return visit(record.mpRegen);
    case Critical:    return visit(record.critical);
    case Block:       return visit(record.block);
    case Speed:       return visit(record.speed);
    case MagicPower:  return visit(record.magicPower);
    case MagicResist: return visit(record.magicResist);
    case LuckChance:  return visit(record.luckChance);
    case CoolDown:    return visit(record.coolDown);
    case SkillPoint:  return visit(record.skillPoint);
    case Frost:       return visit(record.frost);
    case Fire:        return visit(record.fire);
    case Electro:     return visit(record.electro);
    case Darkness:    return visit(record.darkness);
    }
    // clang-format on
}

/// Rises from 0 toward 99 and is halfway there at 50. At its pole it gives 0.
template <class Number>
Number Saturation(Number rating)
{
    // Multiplying before dividing matters for whole numbers: 50 gives 4950 / 100 = 49, while 50 /
    // 100 would already be 0. As a double, 50 gives 49.5.
    return rating == -50 ? 0 : rating * 99 / (rating + 50);
}

/// `scale` hundredths of the saturation, to two decimals.
double Percentage(double rating, int scale)
{
    // The cut happens while the value is still in hundredths. A rating of 50 at scale 100 gives
    // 49.5 * 100 = 4950, then about 49.5.
    return Times(TruncateToInt(Saturation(rating) * scale), kOnePercent);
}

// Overwrites the ratings it names, so it must run before the class terms are added. The four
// elements are not among them and keep their values.
void SetCommonRatings(StatusRecord& record, const AttributeSet& attributes, int level)
{
    const int str = attributes.GetAboveFloor(RequirementKind::Strength);
    const int dex = attributes.GetAboveFloor(RequirementKind::Dexterity);
    const int con = attributes.GetAboveFloor(RequirementKind::Constitution);
    const int intelligence = attributes.GetAboveFloor(RequirementKind::Intelligence);
    const int wisdom = attributes.GetAboveFloor(RequirementKind::Wisdom);
    const int mind = intelligence + wisdom;
    const double levels = level;

    record.Set(MinDamage, str);
    record.Set(MaxDamage, str);
    record.Set(Armor, 0);
    record.Set(HitRate, TruncateToInt(Times(str + dex, 0.5f) + 1));
    record.Set(Evade, Scaled(str + dex, 0.1f));
    // The level product is formed in double and cut only after the sum: level 10 with 20 points of
    // constitution gives 40 + 400 = 440.
    record.Set(MaxHP, TruncateToInt(Times(levels * con, 0.2f) + 25 * (level + 6)));
    record.Set(HPRegen, (level + con) / 2 + 4);
    // Both fractions are added before the cut. At level 1 with 2 intelligence and 1 wisdom, 0.8 +
    // 0.4 + 162 gives 163; cutting each product first would give 162.
    record.Set(MaxMP,
               TruncateToInt(Times(levels * intelligence, 0.4f) + Times(levels * wisdom, 0.4f) + 12 * level + 150));
    record.Set(MPRegen, (mind + level) / 2 + 4);
    record.Set(Critical, TruncateToInt(Times(dex, 0.4f) + 6));
    record.Set(Block, 0);
    record.Set(Speed, 34 + Scaled(dex, 0.75f));
    record.Set(CoolDown, dex);
    record.Set(SkillPoint, level);
    record.Set(MagicPower, 2 * mind);
    record.Set(MagicResist, Scaled(mind, 0.8f));
    record.Set(LuckChance, 10);
}

// Each rating takes one attribute of the class's choosing times a factor. Only the two pools also
// grow with the level, and they stop at their limit instead of wrapping.
void AddClassRatings(StatusRecord& record, const AttributeSet& attributes, int level, uint8_t classId)
{
    const PerAttribute<ClassCoefficient>& coefficients = GetClassCoefficients(classId);
    for (const Attribute rating : kAllAttributes)
    {
        // The 0.1 added to the pools below lifts products that fall just short of a whole number:
        // 10 points at a factor of 0.7f make 6.9999999, which would otherwise be cut to 6.
        const double term = Times(attributes.GetAboveFloor(coefficients[rating].source), coefficients[rating].factor);
        if (rating == MaxHP || rating == MaxMP)
            record.AddCapped(rating, TruncateToInt(term * level + 0.1f));
        else
            record.Add(rating, TruncateToInt(term));
    }
}
} // namespace

// Widens by the field's own type: signed ratings keep their sign, while pools above 32767 stay
// positive.
int32_t StatusRecord::Get(Attribute rating) const
{
    int32_t value = 0;
    VisitRating(*this, rating, [&](auto field) { value = field; });
    return value;
}

// The cast follows the type of the field visited, so 70000 written to maxHP becomes 4464. Pools
// that may grow past 65535 go through AddCapped for that reason.
void StatusRecord::Set(Attribute rating, int32_t value)
{
    VisitRating(*this, rating, [=]<class Field>(Field& field) { field = static_cast<Field>(value); });
}

void StatusRecord::AddCapped(Attribute pool, int32_t amount)
{
    // The sum is formed in 32 bits, where two 16-bit values can't overflow: 60000 + 10000 is cut
    // to 65535. A negative amount would count as a large positive one.
    Set(pool, std::min<int32_t>(Get(pool) + static_cast<uint16_t>(amount), UINT16_MAX));
}

bool StatusRecord::ComputeBase(const AttributeSet& attributes, uint16_t level, uint8_t classId)
{
    if (stage != StatusStage::None)
        return false;

    // The order is fixed: the first call overwrites, the second adds, and the rates read the
    // finished ratings.
    SetCommonRatings(*this, attributes, level);
    AddClassRatings(*this, attributes, level, classId);
    levelFactor = static_cast<float>(GetLevelFactor(level));
    ComputeRates();
    comboCount = kBaseComboCount;
    stage = StatusStage::Base;
    return true;
}

// Reads only the ratings and leaves the stage alone, so it can be repeated whenever ratings
// change.
void StatusRecord::ComputeRates()
{
    armorRate = static_cast<float>(Percentage(Times(armor, 0.25f), 100));
    criticalFactor = static_cast<float>(Times(critical, 0.0016666667f) + 1.4f);
    criticalRate = static_cast<float>(Percentage(Times(critical, 0.5f), 100));
    // Unlike the others, this saturation is in whole numbers, so the rate moves in steps of a
    // half: a block of 50 gives 49 * 50 hundredths, about 24.5 and not 24.75.
    blockRate = static_cast<float>(Times(Saturation<int>(block) * 50, kOnePercent));
    speedRate = static_cast<float>(Percentage(speed, 250));
    // What remains of a cool-down, in percent: a rating of 50 takes off 24.75 and leaves 75.25.
    coolDownRate = static_cast<float>(100 - Percentage(coolDown, 50));
    // The first two percent are lost, and the floor keeps a small rating from turning negative.
    magicResistRate = static_cast<float>(std::max(Percentage(Times(magicResist, 0.85f), 100) - 2, 0.0));
    luckRate = static_cast<float>(Times(luckChance, 0.33333334f));
}
