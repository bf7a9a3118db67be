/*
 * Finds a castle's grade in a fixed table ordered by rising requirements and hands out single
 * fields of it.
 */
#include "common/base/CastleGrade.h"

#include <algorithm>

namespace
{
constexpr CastleGrade kGrades[] = {
    {0, 0, 5, 320, 0},  {1, 1, 10, 320, 0}, {2, 1, 20, 400, 1},
    {3, 2, 30, 480, 2}, {4, 2, 40, 560, 3}, {5, 3, 50, 640, 4},
};

const CastleGrade& LookupGrade(uint16_t counter, uint8_t upgradeLevel)
{
    const auto isReached = [=](const CastleGrade& grade) {
        return counter >= grade.minCounter && upgradeLevel >= grade.minUpgradeLevel;
    };
    // Steps back from the first row not reached. Starting at the second row makes the first one
    // the floor, and if no row fails, the end steps back to the last. Counter 3 with level 1 fails
    // at {3, 2} and gets 20 percent.
    return *(std::find_if_not(std::begin(kGrades) + 1, std::end(kGrades), isReached) - 1);
}
} // namespace

std::span<const CastleGrade> GetUpgradeGradeTable()
{
    return kGrades;
}

uint32_t LookupGradeIndex(uint16_t counter, uint8_t upgradeLevel)
{
    return LookupGrade(counter, upgradeLevel).index;
}

uint8_t LookupGradeValue(uint16_t counter, uint8_t upgradeLevel)
{
    return LookupGrade(counter, upgradeLevel).percentage;
}

float LookupGradeFactor(uint16_t counter, uint8_t upgradeLevel)
{
    return LookupGrade(counter, upgradeLevel).radius;
}
