/*
 * Holds the castle grade lookups to their rule that a high first or second argument cannot make up
 * for a low other one.
 */
#include "common/base/CastleGrade.h"

#include <gmock/gmock.h>

TEST(CastleGrade, StopsAtTheFirstUnmetRequirement)
{
    EXPECT_EQ(LookupGradeIndex(3, 1), 1u);
    EXPECT_EQ(LookupGradeValue(3, 1), 20);
    EXPECT_EQ(LookupGradeFactor(3, 1), 400);
    EXPECT_EQ(LookupGradeValue(0, 9), 5);
    EXPECT_EQ(LookupGradeValue(9, 0), 5);
    EXPECT_EQ(LookupGradeValue(9, 9), 50);
}
