#pragma once

#include <cstdint>

enum class SkillBookVerdict : uint8_t
{
    Usable = 1,
    NotYet = 2, ///< The requirements are not met, or an ability's grade would be skipped.
    AlreadyLearned = 3,
    WrongGrade = 4,
    TooManySkills = 5,
    Unusable = 6, ///< Also for want of a skill point.
    ForNoClass = 7,
    WrongClass = 9,
    TooManyAbilities = 10,
    NoAbilityPoints = 11,
};

enum class SkillUseVerdict : uint8_t
{
    Usable = 0,
    CoolingDown = 2,
    NothingSelected = 3,
    CastleFlagClear = 5,
    UnknownSkill = 6,
    NoCreature = 7,
    TooFewHitPoints = 8,
    BelowFixedHitPoints = 9,
    BelowFixedMana = 10,
    TimedFlagSet = 11,
};

enum class SkillUseState : uint8_t
{
    Ready,
    NotFound,
    CoolingDown,
};
