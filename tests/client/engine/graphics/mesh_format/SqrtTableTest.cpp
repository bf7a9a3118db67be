/*
 * Checks FastSqrt, which needs BuildSqrtTable to run first, exactly for a few values and against
 * std::sqrt over forty powers of ten.
 */
#include "client/engine/graphics/format/SqrtTable.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SqrtTable, IsExactForShortMantissasAndCloseForAll)
{
    BuildSqrtTable();
    EXPECT_EQ(FastSqrt(0), 0);
    EXPECT_EQ(FastSqrt(4), 2);
    EXPECT_EQ(FastSqrt(2), 1.4142135f);
    EXPECT_EQ(FastSqrt(0.25f), 0.5f);
    for (float value = 1e-20f; value < 1e20f; value *= 1.37f)
        EXPECT_NEAR(FastSqrt(value) / std::sqrt(value), 1, 2e-5) << value;
}
