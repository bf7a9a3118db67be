/*
 * Checks that LinearToDecibels gives 2000 * log10(level), so 0.5 becomes -602, held between -10000
 * and 0, with NaN and negative levels at the bottom.
 */
#include "client/engine/sound/format/Volume.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Volume, IsAnAttenuationInHundredthsOfADecibel)
{
    const std::pair<float, int> cases[] = {{0.0f, -10000}, {0.1f, -2000},   {0.5f, -602},     {1.0f, 0},    {7.0f, 0},
                                           {-1.f, -10000}, {1e-6f, -10000}, {1e-44f, -10000}, {NAN, -10000}};
    for (const auto& [level, attenuation] : cases)
        EXPECT_EQ(LinearToDecibels(level), attenuation) << level;
}
