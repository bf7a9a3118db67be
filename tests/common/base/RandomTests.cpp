/*
 * Pins both generators to fixed sequences, so a changed step or a stray draw shows up in the
 * numbers.
 */
#include "common/base/Random.h"
#include "common/base/RandomRange.h"

#include <gmock/gmock.h>

TEST(Random, FifteenBitSequenceIsFixedByItsSeed)
{
    SeedRandom(1);
    for (const int expected : {41, 18467, 6334, 26500})
        EXPECT_EQ(Random(), expected);
    EXPECT_EQ(RandomBelow(0), 0);
    // The fifth number for this seed is 19169, so RandomBelow(0) took no step.
    EXPECT_EQ(RandomBelow(100), 69);
}

TEST(Random, TwisterGivesThePublishedValuesAndEmptyRangesDrawNothing)
{
    CRandom random;
    EXPECT_EQ(random.RandomInRange(7, 7), 7u);
    EXPECT_EQ(random.Random(0), 0u);
    EXPECT_EQ(random.Next(), 3499211612u);
    // The upper bound is excluded.
    EXPECT_EQ(random.RandomInRange(1000, 1100), 1000 + 581869302u % 100);
    EXPECT_EQ(RandomRange(6, 5), 5u);
}
