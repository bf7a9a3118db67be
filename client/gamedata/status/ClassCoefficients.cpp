/*
 * Builds, at compile time, a table that says for each class number which attribute feeds each
 * rating and by what factor, and hands out one row of it by reference. Rows are assembled from
 * short term lists laid over an empty row or over the finished row of another class. A rating that
 * no term names keeps the default coefficient, with source None and factor 0.
 */
#include "client/gamedata/status/ClassCoefficients.h"

#include "client/gamedata/tables/ClassTable.h"

namespace
{
using enum Attribute;
using Coefficients = PerAttribute<ClassCoefficient>;

constexpr RequirementKind kStr = RequirementKind::Strength;
constexpr RequirementKind kDex = RequirementKind::Dexterity;
constexpr RequirementKind kCon = RequirementKind::Constitution;
constexpr RequirementKind kInt = RequirementKind::Intelligence;
constexpr RequirementKind kWis = RequirementKind::Wisdom;

// One entry of a row: `rating` picks the place in the row, `source` and `factor` become the
// coefficient there. {MinDamage, kStr, 0.4f} gives 4 minimum damage for 10 points of Strength
// above the floor, before any rounding.
struct Term
{
    Attribute rating;
    RequirementKind source;
    float factor;
};

// Takes the row by value, so the class it is based on stays as it was. A term replaces the whole
// coefficient, source and factor, and does not add to it; if a list named a rating twice, the
// later term would win.
constexpr Coefficients With(Coefficients coefficients, std::initializer_list<Term> terms)
{
    for (const Term& term : terms)
        coefficients[term.rating] = {term.source, term.factor};
    return coefficients;
}

constexpr auto kCoefficients = [] {
    // Value-initialised, so numbers without an assignment below, such as 0 and 13 to 16, stay
    // empty. The highest index written is 24, so `kClassCount` must be at least 25 or the constant
    // expression fails to compile.
    std::array<Coefficients, kClassCount> classes{};
    // clang-format off
    classes[1] = With({}, {{MinDamage, kStr, 0.4f}, {MaxDamage, kStr, 0.5f}, {HitRate, kStr, 6}, {Evade, kStr, 0.2f}});
    // Rows that build on another row read it at this moment, so the base must be assigned further
    // up. Placed before its base, a row would silently start from an empty one.
    classes[2] = With(classes[1], {{Speed, kDex, 0.1f}});
    classes[3] = With({}, {{MinDamage, kDex, 0.4f}, {MaxDamage, kDex, 0.5f}, {HitRate, kDex, 6}, {Evade, kDex, 0.2f},
                           {MagicPower, kInt, 0.5f}, {MagicResist, kInt, 0.6f}});
    classes[4] = With({}, {{MinDamage, kCon, 0.4f}, {MaxDamage, kCon, 0.5f}, {HitRate, kCon, 6}, {Evade, kCon, 0.2f},
                           {MagicPower, kWis, 0.5f}, {MagicResist, kWis, 0.6f}});
    classes[5] = With({}, {{MinDamage, kStr, 0.55f}, {MaxDamage, kStr, 0.65f}, {Armor, kCon, 0.6f}, {HitRate, kStr, 9},
                           {Evade, kStr, 0.4f}, {MaxHP, kCon, 0.6f}, {HPRegen, kCon, 0.03f}, {MaxMP, kStr, 0.05f},
                           {MPRegen, kStr, 0.05f}, {MagicResist, kStr, 0.2f}});
    classes[6] = With({}, {{MinDamage, kStr, 0.65f}, {MaxDamage, kStr, 0.75f}, {Armor, kStr, 0.1f}, {HitRate, kStr, 5},
                           {Evade, kStr, 0.4f}, {MaxHP, kCon, 0.4f}, {HPRegen, kCon, 0.015f}, {MaxMP, kStr, 0.05f},
                           {Speed, kStr, 0.2f}, {MagicResist, kStr, 0.2f}});
    classes[7] = With({}, {{MinDamage, kStr, 0.55f}, {MaxDamage, kStr, 0.65f}, {HitRate, kDex, 6}, {Evade, kDex, 0.6f},
                           {MaxHP, kStr, 0.08f}, {HPRegen, kStr, 0.005f}, {MaxMP, kStr, 0.2f}, {MPRegen, kStr, 0.02f},
                           {Critical, kDex, 0.5f}, {Speed, kDex, 0.1f}, {MagicResist, kStr, 0.2f}});
    classes[8] = With({}, {{MinDamage, kStr, 0.4f}, {MaxDamage, kStr, 0.5f}, {HitRate, kDex, 6}, {Evade, kDex, 0.6f},
                           {MaxHP, kStr, 0.1f}, {HPRegen, kStr, 0.01f}, {MaxMP, kStr, 0.15f}, {MPRegen, kStr, 0.01f},
                           {Speed, kDex, 0.1f}, {MagicResist, kStr, 0.2f}});
    classes[9] = With({}, {{MinDamage, kDex, 0.15f}, {MaxDamage, kDex, 0.25f}, {HitRate, kDex, 8}, {Evade, kDex, 0.4f},
                           {MaxHP, kDex, 0.3f}, {HPRegen, kDex, 0.02f}, {MaxMP, kInt, 0.4f}, {MPRegen, kInt, 0.04f},
                           {MagicPower, kInt, 1.1f}, {MagicResist, kInt, 0.8f}});
    // Class 9 with two factors replaced: hit rate 8 becomes 7 and hit points 0.3 become 0.2. The
    // other eight terms carry over, so a change to class 9 reaches classes 10 and 22 too.
    classes[10] = With(classes[9], {{HitRate, kDex, 7}, {MaxHP, kDex, 0.2f}});
    classes[11] = With({}, {{MinDamage, kCon, 0.75f}, {MaxDamage, kCon, 0.85f}, {Armor, kCon, 0.3f}, {HitRate, kCon, 7},
                            {Evade, kCon, 0.2f}, {MaxHP, kCon, 0.15f}, {HPRegen, kCon, 0.015f}, {MaxMP, kWis, 0.2f},
                            {MPRegen, kWis, 0.02f}, {MagicPower, kWis, 1}, {MagicResist, kWis, 0.8f}});
    classes[12] = With({}, {{MinDamage, kCon, 0.7f}, {MaxDamage, kCon, 0.8f}, {Armor, kCon, 0.3f}, {HitRate, kCon, 9},
                            {Evade, kCon, 0.2f}, {MaxHP, kCon, 0.1f}, {HPRegen, kCon, 0.01f}, {MaxMP, kWis, 0.3f},
                            {MPRegen, kWis, 0.03f}, {MagicPower, kWis, 1}, {MagicResist, kWis, 0.8f}});
    classes[17] = With({}, {{MinDamage, kStr, 0.65f}, {MaxDamage, kStr, 0.75f}, {HitRate, kStr, 15},
                            {Evade, kStr, 0.8f}});
    classes[18] = With({}, {{MinDamage, kDex, 0.65f}, {MaxDamage, kDex, 0.75f}, {HitRate, kDex, 15},
                            {Evade, kDex, 0.8f}, {MagicPower, kDex, 1}, {MagicResist, kDex, 1.2f}});
    // A full copy: tuning class 5 also changes class 19. Classes 20 and 24 follow 6 and 7 in the
    // same way.
    classes[19] = classes[5];
    classes[20] = classes[6];
    classes[21] = With(classes[8], {{MinDamage, kStr, 0.41f}, {MaxDamage, kStr, 0.51f}});
    classes[22] = With(classes[9], {{MaxMP, kInt, 0.45f}});
    classes[23] = With({}, {{MinDamage, kDex, 0.7f}, {MaxDamage, kDex, 0.8f}, {Armor, kDex, 0.3f}, {HitRate, kDex, 9},
                            {Evade, kDex, 0.2f}, {MaxHP, kDex, 0.15f}, {HPRegen, kDex, 0.015f}, {MaxMP, kWis, 0.25f},
                            {MPRegen, kWis, 0.025f}, {MagicPower, kWis, 1}, {MagicResist, kWis, 0.8f}});
    classes[24] = classes[7];
    // clang-format on
    return classes;
}();
} // namespace

const PerAttribute<ClassCoefficient>& GetClassCoefficients(uint8_t classId)
{
    // A number past the table falls back to row 0, which must stay empty for the promise in the
    // header to hold. The reference points into the constant table, so it stays valid for the
    // whole run.
    return kCoefficients[classId < kCoefficients.size() ? classId : 0];
}
