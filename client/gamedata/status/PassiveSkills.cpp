/*
 * Adds what a character's learned passive skills give to a status record. Each skill is looked up
 * by its id in two tables: one for plain ratings, which apply whatever is wielded, and one for
 * weapon masteries, which depend on the weapons and on the hand the record is for. Gains grow with
 * the skill's step, and mastered weapons can also lengthen the combo, which is summed over all
 * skills and limited at the end.
 */
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/status/Loadout.h"
#include "client/gamedata/status/Scaling.h"
#include "client/gamedata/status/StatusRecord.h"
#include "client/gamedata/tables/SkillMgr.h"

namespace
{
using enum ItemType;

constexpr int kMaxComboCount = 6;
// Added without the level factor, unlike mastery damage.
constexpr int kHitRatePerStep = 3;

enum class Mastery : uint8_t
{
    EitherHand, ///< For whichever hand holds such a weapon. Lengthens the combo unless two weapons are wielded.
    Ranged,     ///< For the main hand only.
    Pair,       ///< For both hands, with a longer combo, while both hold such weapons.
    ArmedPair,  ///< For the main hand; the off hand shares it with its skill arm, and without one the combo is longer.
};

struct MasteryRule
{
    // Either id selects the rule. A rule with one skill leaves the second at 0, which matches
    // nothing because an id of 0 never gets this far.
    std::array<uint16_t, 2> skills;
    Mastery mastery;
    int damagePerStep;
    CTypeSet main;
    // Stays empty for EitherHand and Ranged, which do not use it.
    CTypeSet off{};
};

// Serves twice: as the types that can form a pair, and in `Judge` as the test for a second weapon
// in the off hand.
constexpr CTypeSet kLightWeapons = kOneHandedTypes | CTypeSet::Of({Dagger});
constexpr CTypeSet kAttackArm = CTypeSet::Of({SkillAAttack});
constexpr CTypeSet kKnifeArm = CTypeSet::Of({SkillAKnife});

// Skills 0x9405 and 0x9803 have two rows because each group of main weapons needs its own arm. The
// groups share no type, so at most one of the rows applies at a time.
constexpr MasteryRule kMasteries[] = {
    {{0x8102}, Mastery::EitherHand, 4, CTypeSet::Of({OneHandedSword, TwoHandedSword})},
    {{0x8103}, Mastery::EitherHand, 5, CTypeSet::Of({OneHandedAxe, TwoHandedAxe})},
    {{0x8105}, Mastery::EitherHand, 5, CTypeSet::Of({OneHandedBlunt, TwoHandedBlunt})},
    {{0x8705}, Mastery::EitherHand, 4, CTypeSet::Of({Dagger})},
    {{0x8806}, Mastery::Ranged, 3, kBowTypes},
    {{0x8604, 0x8706}, Mastery::Pair, 4, kLightWeapons, kLightWeapons},
    {{0x9102}, Mastery::ArmedPair, 5, CTypeSet::Of({ComBlunt, OppHammer, OppAxe}), kAttackArm},
    {{0x9105}, Mastery::ArmedPair, 4, CTypeSet::Of({ComSword, OppSlusher}), kAttackArm},
    {{0x9207}, Mastery::ArmedPair, 4, CTypeSet::Of({OppTalon}), kKnifeArm},
    {{0x9405, 0x9803}, Mastery::Pair, 4, CTypeSet::Of({ComBlunt, ComSword}), kAttackArm},
    {{0x9405, 0x9803}, Mastery::Pair, 4, CTypeSet::Of({OppTalon}), kKnifeArm},
};

// How a gain depends on the character's level: not at all, through the level factor, or multiplied
// by the level itself.
enum class Growth : uint8_t
{
    Flat,
    ByLevelFactor,
    PoolByLevel,
};

struct RatingRule
{
    std::array<uint16_t, 2> skills;
    Attribute rating;
    int perStep;
    Growth growth = Growth::ByLevelFactor;
};

// A skill may have several rows and gets all of them; 0x9214 raises both regenerations.
constexpr RatingRule kRatings[] = {
    {{0x8106, 0x9109}, Attribute::MPRegen, 2},
    {{0x8106, 0x9109}, Attribute::MagicResist, 4},
    {{0x8107, 0x9110}, Attribute::Armor, 5},
    {{0x8202, 0x9108}, Attribute::Critical, 2},
    {{0x8203, 0x9213}, Attribute::Evade, 5},
    {{0x8306, 0x9212}, Attribute::MaxMP, 4, Growth::PoolByLevel},
    {{0x8306, 0x9212}, Attribute::CoolDown, 4, Growth::Flat},
    {{0x8402}, Attribute::MPRegen, 1},
    {{0x8402}, Attribute::MagicPower, 4},
    {{0x9107}, Attribute::MaxHP, 2, Growth::PoolByLevel},
    {{0x9214}, Attribute::HPRegen, 3},
    {{0x9214}, Attribute::MPRegen, 3},
};

struct MasteryGain
{
    bool damage = false;
    bool combo = false;
};

// Decides damage and combo separately, since a mastery can give one without the other.
MasteryGain Judge(const MasteryRule& rule, const Loadout& loadout)
{
    const bool mainHand = loadout.hand == Hand::Main;
    const bool mainFits = rule.main.Contains(loadout.GetMainType());
    const bool offFits = rule.off.Contains(loadout.GetOffType());
    switch (rule.mastery)
    {
    case Mastery::EitherHand:
        // For the off hand, the type held there decides the damage, and the combo is left alone.
        return {mainHand ? mainFits : rule.main.Contains(loadout.GetOffType()),
                mainHand && !kLightWeapons.Contains(loadout.GetOffType())};
    case Mastery::Ranged:
        return {mainHand && mainFits, false};
    case Mastery::Pair:
        // Ignores which hand the record is for, so both hands gain as long as both types fit.
        return {mainFits && offFits, mainFits && offFits};
    case Mastery::ArmedPair:
        return {mainFits && (mainHand || offFits), mainFits && mainHand && !offFits};
    }
    return {};
}

void Raise(StatusRecord& record, Attribute rating, int amount, Growth growth, int level)
{
    // A pool gain of 4 per step at 5 steps and level 60 is 20 x 60 = 1200. Other gains are
    // truncated after the level factor.
    if (growth == Growth::PoolByLevel)
        record.AddCapped(rating, amount * level);
    else
        record.Add(rating, growth == Growth::Flat ? amount : TruncateToInt(amount * GetLevelFactor(level)));
}

/// Returns by how much the skill lengthens the combo.
int ApplySkill(uint16_t id, const LearnedSkillRecord& entry, const Loadout& loadout, StatusRecord& record)
{
    const auto isNamedBy = [id](const auto& rule) { return rule.skills[0] == id || rule.skills[1] == id; };
    const int steps = SkillStep{entry.grade, entry.level}.Index();
    for (const RatingRule& rule : kRatings)
    {
        if (isNamedBy(rule))
            Raise(record, rule.rating, rule.perStep * steps, rule.growth, loadout.level);
    }

    int combo = 0;
    for (const MasteryRule& rule : kMasteries)
    {
        const MasteryGain gain = isNamedBy(rule) ? Judge(rule, loadout) : MasteryGain{};
        if (gain.damage)
        {
            // Both ends of the damage range rise by the same amount.
            for (const Attribute damage : {Attribute::MinDamage, Attribute::MaxDamage})
                Raise(record, damage, rule.damagePerStep * steps, Growth::ByLevelFactor, loadout.level);
            record.Add(Attribute::HitRate, kHitRatePerStep * steps);
        }
        // The combo grows by the grade alone, not by the steps that drive the damage.
        if (gain.combo)
            combo += entry.grade;
    }
    return combo;
}
} // namespace

void ApplyPassiveSkills(const Loadout& loadout, StatusRecord& record)
{
    // Starts from the count that the weapon or the base record set. The sum is kept as an int so
    // that it is limited before it is narrowed: 4 + 3 is stored as 6.
    int combo = record.comboCount;
    for (const LearnedSkillRecord& entry : loadout.skills)
    {
        const SkillProtoType* skill =
            entry.skillId != 0 ? CSkillMgr::GetInstance().GetSkillInfo(entry.skillId) : nullptr;
        // A linked skill uses the rules of the skill it links to, but its own grade and level.
        // Entries with id 0 or without skill data are skipped.
        if (skill)
            combo += ApplySkill(skill->LinkedId() != 0 ? skill->LinkedId() : entry.skillId, entry, loadout, record);
    }
    record.comboCount = static_cast<uint8_t>(std::min(combo, kMaxComboCount));
}
