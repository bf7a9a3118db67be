#pragma once

#include <cstdint>
#include <span>

/// A castle has the last grade whose two requirements it meets, along with those of every grade before it.
struct CastleGrade
{
    uint16_t minCounter;
    uint8_t minUpgradeLevel;
    uint8_t percentage;
    float radius; ///< Of the castle's territory, in game units.
    uint32_t index;
};

std::span<const CastleGrade> GetUpgradeGradeTable();

uint32_t LookupGradeIndex(uint16_t counter, uint8_t upgradeLevel);
/// The grade's percentage.
uint8_t LookupGradeValue(uint16_t counter, uint8_t upgradeLevel);
/// The grade's radius.
float LookupGradeFactor(uint16_t counter, uint8_t upgradeLevel);
