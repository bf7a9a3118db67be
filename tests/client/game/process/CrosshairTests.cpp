#include "client/game/process/CrosshairRules.h"

#include <gtest/gtest.h>

namespace
{
TEST(CrosshairTest, EachStateHasItsCellAboveTheScreenCentre)
{
    const CrosshairQuad friendly = MakeCrosshairQuad(CrosshairState::Friendly, 800, 600);
    EXPECT_FLOAT_EQ(friendly.uv.left, 31.0f / 128 - 0.0005f);
    EXPECT_FLOAT_EQ(friendly.uv.right, 45.0f / 128 - 0.0005f);
    EXPECT_FLOAT_EQ(friendly.pixels.left, 392.5f);
    EXPECT_FLOAT_EQ(friendly.pixels.top, 242.5f);
    EXPECT_FLOAT_EQ(friendly.pixels.right, 406.5f);
    EXPECT_FLOAT_EQ(friendly.pixels.bottom, 256.5f);

    const CrosshairQuad neutral = MakeCrosshairQuad(CrosshairState::Neutral, 1024, 768);
    EXPECT_FLOAT_EQ(neutral.uv.left, 1.0f / 128 - 0.0005f);
    EXPECT_FLOAT_EQ(neutral.uv.top, 0.640125f);
    EXPECT_FLOAT_EQ(neutral.uv.bottom, 0.858875f);
    EXPECT_FLOAT_EQ(neutral.pixels.left, 504.5f);
}
} // namespace
