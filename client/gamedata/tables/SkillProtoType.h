#pragma once

#include "client/gamedata/tables/RecordFields.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

enum class SkillType : uint32_t
{
    None = 0,
    Passive = 1,
    Instant = 2,
    Cast = 3,
    Toggle = 4,
    Action = 8,
    Ability = 9, ///< Its `value` is one of the character's ability values.
    Gather = 10,
};

enum class SkillTarget : uint32_t
{
    None = 0,
    Melee = 1,
    Friend = 2,
    Enemy = 3,
    DeadFriend = 4,
    DeadEnemy = 5,
    FriendlyObject = 6,
    EnemyObject = 7,
    Party = 8,
    OtherFriend = 9,
    EnemyInLine = 10,
    Summon = 11,
};

constexpr size_t kSkillGradeCount = 5;
constexpr size_t kSkillRequirementCount = 2;
/// A grade's motion when it plays none.
constexpr std::string_view kNoSkillMotion = "NULL";

/// One grade of a skill. What belongs to the skill as a whole is read from its first grade.
struct SkillGradeInfo
{
    TextField<32> toggleEffect{}; ///< The effect of a toggle skill.
    TextField<32> effect{};       ///< The effect of any other.
    TextField<32> motion{};       ///< kNoSkillMotion for none.
    TextField<64> name{};
    TextField<32> iconFile{}; ///< With its extension.
    IconRect iconRect{};
    TextField<256> description{}; ///< Pieces separated by backslashes; the first is the title.

    SkillType type = SkillType::None;
    SkillTarget target = SkillTarget::None;
    uint32_t weaponKind = 0;
    std::array<RequirementKind, kSkillRequirementCount> requirementKinds{};
    std::array<int8_t, kSkillRequirementCount> requirementSteps{}; ///< Per skill level.
    uint16_t id = 0;
    uint16_t baseCost = 0;
    uint16_t costPerLevel = 0;
    uint16_t extraCost = 0;  ///< Counted once and again for each level.
    uint16_t stageDelay = 0; ///< Milliseconds that a charge waits past the full stage before it reaches this grade.
    uint16_t chargeStep = 0; ///< The charge time of one level.
    uint16_t parentId = 0;   ///< The skill whose learned entry counts for this one.
    uint16_t linkedId = 0;   ///< The alternate that is learned with this one and shares its cool-down.
    uint32_t coolDown = 0;   ///< Milliseconds.
    float pointCost = 0;     ///< The ability points that learning an ability takes.
    float value = 0;         ///< The range of an active skill in metres, or the value of an ability.
    float extent = 0;
    uint8_t column = 0;  ///< In the skill window. Only with 1 can a hit break the charge of a guarded target.
    uint8_t chained = 0; ///< The grades are played one after another.
    uint8_t classSkill = 0;
    uint8_t breaksCharge = 0;
    uint8_t hitCount = 0;
    uint8_t tracked = 0;     ///< The effect stays with its target.
    uint8_t lockCode = 0;    ///< Not 0: the cool-down is held until it is released.
    uint8_t attackValue = 0; ///< Handed to the attack effect.
    UnusedBytes<4> unused512{};
};

static_assert(sizeof(SkillGradeInfo) == 516 && offsetof(SkillGradeInfo, type) == 456 &&
              offsetof(SkillGradeInfo, column) == 504);

struct SkillProtoType
{
    std::array<SkillGradeInfo, kSkillGradeCount> grades{};

    /// Safe with a grade from a packet or a file: one out of range gives the nearest.
    const SkillGradeInfo& Grade(int grade) const
    {
        return grades[std::clamp(grade, 0, static_cast<int>(kSkillGradeCount) - 1)];
    }

    /// The mana that a use at that grade and level costs. A cast pays its first grade's cost at level 1, and its own
    /// grade's extra cost twice.
    uint32_t ManaCost(uint8_t grade, uint8_t level) const
    {
        const SkillGradeInfo& row = Grade(grade);
        if (Type() == SkillType::Cast)
            return Grade(0).baseCost + Grade(0).costPerLevel + 2u * row.extraCost;
        return row.baseCost + row.extraCost + (row.costPerLevel + row.extraCost) * static_cast<uint32_t>(level);
    }

    uint16_t Id() const { return grades[0].id; }
    SkillType Type() const { return grades[0].type; }
    uint16_t ParentId() const { return grades[0].parentId; }
    uint16_t LinkedId() const { return grades[0].linkedId; }
    /// Whether its class has it without learning it.
    bool IsClassSkill() const { return grades[0].classSkill == 1; }
    uint16_t Key() const { return Id(); }
};
