/*
 * Answers what a class number implies: its race, its base class and the attributes it has by
 * level. Every lookup goes through GetClassInfo, which replaces an unknown number by the empty row
 * 0.
 */
#include "client/gamedata/tables/ClassTable.h"

namespace
{
using enum RequirementKind;

constexpr uint16_t kStartingAttribute = 20;

// The position is the class number, so the empty rows must stay. Where the last column is true,
// the two growth columns are not read.
constexpr std::array<ClassInfo, kClassCount> kClasses = {{
    {},
    {Strength, Constitution, 1, 1, 1, kRaceHuman, false}, // 1
    {Dexterity, Strength, 1, 1, 2, kRaceHuman, false},
    {Intelligence, Dexterity, 1, 1, 3, kRaceHuman, false},
    {Wisdom, Constitution, 1, 1, 4, kRaceHuman, false},
    {Strength, Constitution, 2, 1, 1, kRaceHuman, true}, // 5
    {Strength, Constitution, 2, 1, 1, kRaceHuman, false},
    {Dexterity, Strength, 2, 1, 2, kRaceHuman, false},
    {Dexterity, Strength, 2, 1, 2, kRaceHuman, true},
    {Intelligence, Dexterity, 2, 1, 3, kRaceHuman, false},
    {Intelligence, Dexterity, 2, 1, 3, kRaceHuman, true}, // 10
    {Wisdom, Constitution, 2, 1, 4, kRaceHuman, true},
    {Wisdom, Constitution, 2, 1, 4, kRaceHuman, false},
    {},
    {},
    {},
    {},
    {Strength, None, 1, 0, 17, kRaceOrmun, false}, // 17
    {Dexterity, None, 1, 0, 18, kRaceOrmun, false},
    {Strength, Constitution, 2, 1, 17, kRaceOrmun, true},
    {Strength, Constitution, 2, 1, 17, kRaceOrmun, false}, // 20
    {Dexterity, Strength, 2, 1, 17, kRaceOrmun, true},
    {Intelligence, Dexterity, 2, 1, 18, kRaceOrmun, false},
    {Wisdom, Dexterity, 2, 1, 18, kRaceOrmun, false},
    {Dexterity, Strength, 2, 1, 18, kRaceOrmun, false},
}};
} // namespace

const ClassInfo& GetClassInfo(uint32_t classId)
{
    return kClasses[classId < kClasses.size() ? classId : 0];
}

uint8_t GetClassBaseClass(uint32_t classId)
{
    return GetClassInfo(classId).baseClass;
}

uint8_t GetClassRace(uint32_t classId)
{
    return GetClassInfo(classId).race;
}

// An attribute that is neither primary nor secondary stays at the starting 20.
uint16_t GetClassAttributeAtLevel(uint32_t classId, RequirementKind attribute, uint8_t level)
{
    const ClassInfo& info = GetClassInfo(classId);
    // Levels count from 1; 0 would wrap to 255 steps. With half steps the primary rounds down and
    // the secondary up, so together they gain exactly 3 per level: 21 and 22 at level 2, 23 and 23
    // at level 3.
    const int steps = static_cast<uint8_t>(level - 1);
    int growth = 0;
    if (attribute == info.primary)
        growth = info.halfSteps ? 3 * steps / 2 : info.primaryGrowth * steps;
    else if (attribute == info.secondary)
        growth = info.halfSteps ? (3 * steps + 1) / 2 : info.secondaryGrowth * steps;
    return static_cast<uint16_t>(kStartingAttribute + growth);
}
