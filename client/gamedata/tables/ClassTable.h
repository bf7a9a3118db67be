#pragma once

#include "client/gamedata/tables/RecordFields.h"

constexpr size_t kClassCount = 25;

constexpr uint8_t kRaceHuman = 0;
constexpr uint8_t kRaceOrmun = 1;
constexpr uint8_t kRaceNone = 2;

/// The classes from this one on are the Ormun's; those below are the humans'.
constexpr uint16_t kFirstOrmunClass = 17;

struct ClassInfo
{
    RequirementKind primary = RequirementKind::None;
    RequirementKind secondary = RequirementKind::None;
    uint8_t primaryGrowth = 0; ///< Per level.
    uint8_t secondaryGrowth = 0;
    uint8_t baseClass = 0;
    uint8_t race = kRaceNone;
    bool halfSteps = false; ///< Both attributes grow by one and a half instead.
};

/// A number that is no class gives the defaults above.
const ClassInfo& GetClassInfo(uint32_t classId);
uint8_t GetClassBaseClass(uint32_t classId);
uint8_t GetClassRace(uint32_t classId);
/// What the class alone gives a character of this level.
uint16_t GetClassAttributeAtLevel(uint32_t classId, RequirementKind attribute, uint8_t level);
