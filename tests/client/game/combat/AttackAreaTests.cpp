#include "client/game/control/AttackArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
const CVector3 kLower{-35, 0, -55};
const CVector3 kUpper{35, 0, 65};
constexpr float kAngle = std::numbers::pi_v<float> / 3;

TEST(AttackArea, ThePointsNearACornerReachWhateverTheFacing)
{
    struct Case
    {
        CVector3 p;
        CVector3 d;
        float radius;
        bool hit;
    };
    const Case cases[] = {
        {{35 + 1209, 0, 65}, {1, 0, 0}, 1210, true},   // inside the corner sphere, facing away
        {{35 + 1210, 0, 65}, {-1, 0, 0}, 1210, false}, // on the grown border: outside, and the sphere is strict
        {{-35, 0, -55 - 1209.5f}, {0, 0, -1}, 1210, true},
        {{0, 0, 65 + 250}, {0, 0, -1}, 200, false}, // beyond a follow-up's reach
        {{0, 0, 65 + 150}, {0, 0, -1}, 200, true},  // within a follow-up's reach of a corner
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.z << " r " << c.radius);
        EXPECT_EQ(HitTestAttackArea(c.p, c.d, kAngle, kUpper, kLower, c.radius), c.hit);
    }
}

TEST(AttackArea, TheBoxTestCountsItsGrownBorderAsOutside)
{
    EXPECT_TRUE(IsOutsideAttackBox({35 + 200, 0, 0}, kUpper, kLower, 200));
    EXPECT_FALSE(IsOutsideAttackBox({35 + 199.9f, 0, 0}, kUpper, kLower, 200));
    EXPECT_TRUE(IsOutsideAttackBox({0, 0, -55 - 200}, kUpper, kLower, 200));
    EXPECT_FALSE(IsOutsideAttackBox({0, 0, 0}, kUpper, kLower, 200));
}

TEST(AttackArea, TheFaceTestComparesADotProductWithASumOfAngles)
{
    // p lies 100 in front of the face z = 65 with radius 200: s = -0.5, theta = 2.094. A facing whose dot product
    // with the normal is below pi/3 + theta passes, which every unit facing does.
    const CVector3 normal{0, 0, -1};
    EXPECT_TRUE(HitTestAngle(normal, kUpper, {0, 0, 165}, {0, 0, 1}, kAngle, 200));
    // Farther from the face than the radius the arc cosine is not a number and the test fails.
    EXPECT_FALSE(HitTestAngle(normal, kUpper, {0, 0, 65 - 300}, {0, 0, -1}, kAngle, 200));
    // With s = 1 theta is 0: only a dot product below the angle passes.
    EXPECT_FALSE(HitTestAngle(normal, kUpper, {0, 0, 65 - 200}, {0, 0, -1}, 0.5f, 200));
    EXPECT_TRUE(HitTestAngle(normal, kUpper, {0, 0, 65 - 200}, {1, 0, 0}, 0.5f, 200));
}

TEST(AttackArea, NormalisingTheZeroVectorGivesTheZeroVector)
{
    const CVector3 zero = CVector3{}.GetNormalized();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);
}
} // namespace
