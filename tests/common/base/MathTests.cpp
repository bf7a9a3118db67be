/*
 * Checks the math library by sending known points, colours and rotations through it and comparing
 * within a small tolerance. Vectors are rows multiplied from the left, so a matrix product applies
 * its left factor first. Quaternions are mostly compared through the matrices they give, because a
 * quaternion and its negative stand for the same rotation.
 */
#include "common/base/math/Color.h"
#include "common/base/math/Plane.h"
#include "common/base/math/Projection.h"
#include "common/base/math/Quaternion.h"
#include "common/base/math/Scalar.h"

#include <gmock/gmock.h>

namespace
{
constexpr float kTolerance = 1e-4f;

testing::AssertionResult Near(const CVector3& actual, const CVector3& expected)
{
    return testing::AssertionResult(Vec3Distance(actual, expected) < kTolerance)
           << "got " << actual.x << ", " << actual.y << ", " << actual.z;
}

testing::AssertionResult Near(const CMatrix& actual, const CMatrix& expected)
{
    for (int column = 0; column < 4; ++column)
    {
        const CVector4 error = actual.Column(column) - expected.Column(column);
        // The error is squared, and so is the tolerance. The test is negated so that a NaN counts
        // as a difference.
        if (!(Vec4Dot(error, error) < kTolerance * kTolerance))
            return testing::AssertionFailure() << "column " << column << " differs";
    }
    return testing::AssertionSuccess();
}
} // namespace

TEST(Math, ProductAppliesItsLeftFactorFirstEvenInPlace)
{
    CMatrix matrix = MatrixTranslation({0, 0, 1});
    matrix *= MatrixRotationY(kHalfPi) * MatrixScaling({2, 3, 4});
    // The point moves to (0, 1, 1), turns to (1, 1, 0) and is scaled to (2, 3, 0). The normal
    // below skips the translation.
    EXPECT_TRUE(Near(Vec3TransformPoint({0, 1, 0}, matrix), {2, 3, 0}));
    EXPECT_TRUE(Near(Vec3TransformNormal({0, 1, 0}, matrix), {0, 3, 0}));
}

TEST(Math, OnlyTheEnginesAxisRotationTurnsBackwards)
{
    EXPECT_TRUE(Near(Vec3TransformPoint(kAxisY, MatrixRotationX(kHalfPi)), kAxisZ));
    EXPECT_TRUE(Near(Vec3TransformPoint(kAxisX, MatrixRotationZ(kHalfPi)), kAxisY));
    // The axis need not have unit length, and the turn runs opposite to MatrixRotationY.
    EXPECT_TRUE(Near(MatrixRotationAxis({0, 5, 0}, 0.7f), MatrixRotationY(-0.7f)));
    // A third of a turn about the diagonal permutes the axes; here X goes to Z, where the usual
    // direction would take it to Y.
    EXPECT_TRUE(Near(Vec3TransformPoint(kAxisX, MatrixRotationAxis({1, 1, 1}, kTwoPi / 3)), kAxisZ));
    EXPECT_TRUE(
        Near(MatrixFromQuaternion(QuaternionFromAxisAngle({1, 2, 3}, 0.7f)), MatrixRotationAxisLH({1, 2, 3}, 0.7f)));
}

TEST(Math, InversesUndoAndRefuseWhatTheyCannot)
{
    const CMatrix affine = MatrixScaling({2, 3, 4}) * MatrixRotationAxis({1, 2, 3}, 1) * MatrixTranslation({5, -6, 7});
    EXPECT_TRUE(Near(affine * MatrixInverse(affine).value(), {}));

    const CMatrix projective = affine * MatrixPerspectiveFovLH(1, 1.5f, 1, 100);
    // This matrix can be inverted, but MatrixInverse refuses a projection; MatrixInverseGeneral
    // takes it.
    EXPECT_FALSE(MatrixInverse(projective));
    EXPECT_TRUE(Near(projective * MatrixInverseGeneral(projective).value(), {}));

    EXPECT_FALSE(MatrixInverse(MatrixScaling({1, 0, 1})));
    EXPECT_FALSE(MatrixInverseGeneral(MatrixScaling({1, 0, 1})));
}

TEST(Math, ViewAndProjectionsPutPointsWhereExpected)
{
    // The up vector leans along the view and is straightened to Y. From the eye the point is (5,
    // 1, 2): 5 ahead, 1 up and, as right is -Z, -2 across.
    const CMatrix view = MatrixLookAt({10, 0, 0}, {20, 0, 0}, {3, 2, 0});
    EXPECT_TRUE(Near(Vec3TransformPoint({15, 1, 2}, view), {-2, 1, 5}));

    // The second argument is height over width, so 0.5 here matches the 2 given to
    // MatrixPerspectiveFovLH below.
    const CMatrix lens = MatrixPerspectiveFov(kHalfPi, 0.5f, 1, 11).value();
    EXPECT_TRUE(Near(Vec3TransformCoord({2, 1, 1}, lens), {1, 1, 0}));
    EXPECT_TRUE(Near(Vec3TransformCoord({0, -11, 11}, lens), {0, -1, 1}));
    EXPECT_TRUE(Near(MatrixPerspectiveFovLH(kHalfPi, 2, 1, 11), lens));
    // Too narrow an angle, or a depth range as thin as 0.005, gives no matrix.
    EXPECT_FALSE(MatrixPerspectiveFov(0.01f, 1, 1, 11));
    EXPECT_FALSE(MatrixPerspectiveFov(1, 1, 5, 5.005f));

    // Clip space is 2 wide, so 40 of 800 shifts x by 0.1 and 20 of 200 shifts y by 0.2, taking (1,
    // 1) to (0.9, 0.8).
    const CMatrix shifted = MatrixPerspectiveFovOffset(kHalfPi, 2, 1, 11, 40, 20, 800, 200);
    EXPECT_TRUE(Near(Vec3TransformCoord({2, 1, 1}, shifted), {0.9f, 0.8f, 0}));
    // The far distance comes before the near one: (5 - 2) / (12 - 2) = 0.3.
    EXPECT_TRUE(Near(Vec3TransformCoord({2, -1, 5}, MatrixOrtho(4, 2, 12, 2)), {1, -1, 0.3f}));

    const ScreenViewport viewport{.x = 10, .y = 20, .width = 80, .height = 40};
    // In view space the point is (-2, 1, 1), which projects to (-1, 1, 0), the top left corner of
    // the viewport.
    EXPECT_TRUE(Near(Vec3Project({11, 1, 2}, viewport, view * lens), {10, 20, 0}));
    EXPECT_TRUE(Near(Vec3Unproject({10, 20, 0}, viewport, view * lens), {11, 1, 2}));
}

TEST(Math, QuaternionsAgreeWithMatrices)
{
    const CQuaternion q = QuaternionRotationYawPitchRoll(0.3f, -1.1f, 2);
    const CQuaternion r = QuaternionFromAxisAngle(kAxisY, 1);
    const CMatrix matrix = MatrixRotationYawPitchRoll(0.3f, -1.1f, 2);
    EXPECT_TRUE(Near(MatrixFromQuaternion(q), matrix));
    // A quaternion product applies its right factor first, the reverse of a matrix product.
    EXPECT_TRUE(Near(MatrixFromQuaternion(QuaternionProduct(r, q)), matrix * MatrixRotationY(1)));
    EXPECT_TRUE(Near(QuaternionRotateVector({1, 2, 3}, q), Vec3TransformPoint({1, 2, 3}, matrix)));

    // The longest component is x, then y, then z. With the angles 2.8 and pi the trace, 1 + 2
    // cos(angle), is negative, and at pi a root of trace + 1 would be zero, so the conversion has
    // to work from the diagonal instead.
    for (const CVector3& axis : {CVector3{3, 1, 2}, CVector3{1, -3, 2}, CVector3{1, 2, 3}})
    {
        for (const float angle : {0.4f, 2.8f, kPi})
        {
            const CMatrix turn = MatrixRotationAxisLH(axis, angle);
            EXPECT_TRUE(Near(MatrixFromQuaternion(QuaternionFromMatrix(turn)), turn)) << angle;
        }
    }
}

TEST(Math, SlerpTakesTheShorterArc)
{
    const CQuaternion from = QuaternionFromAxisAngle(kAxisY, 2.5f);
    const CQuaternion to = QuaternionFromAxisAngle(kAxisY, 3.7f);
    // A quarter of the way from 2.5 to 3.7 is 2.8, passing straight through pi.
    EXPECT_TRUE(Near(MatrixFromQuaternion(QuaternionSlerp(from, to, 0.25f)), MatrixRotationY(2.8f)));
    // Both ends are the same rotation, and the result takes the sign of the second.
    EXPECT_EQ(QuaternionSlerp(-from, from, 0.5f), from);
}

TEST(Math, PlanesAndSplines)
{
    // (0, 0, 5) x (5, 0, 0) points up, so this order of points gives an upward normal. It has unit
    // length, since a point at height 5 lies 3 above the floor.
    const CPlane floor = PlaneFromPoints({0, 2, 0}, {0, 2, 5}, {5, 2, 0});
    EXPECT_EQ(PlaneDotCoord(floor, {9, 5, 9}), 3);
    // The plane is not normalised: 3y - 6 = 0 is y = 2, which mirrors 5 to -1.
    EXPECT_TRUE(Near(Vec3TransformPoint({1, 5, 1}, MatrixReflect({0, 3, 0, -6})), {1, -1, 1}));
    // The points are (t, t^2, t^3) for t = -1 to 2, so the curve at 0.5 should lie on the same
    // powers.
    EXPECT_TRUE(Near(Vec3CatmullRom({-1, 1, -1}, {0, 0, 0}, {1, 1, 1}, {2, 4, 8}, 0.5f), {0.5f, 0.25f, 0.125f}));
    EXPECT_EQ((CVector3{1e-9f, 0, 0}.GetNormalized()), CVector3{});
}

TEST(Math, ColoursBlendPerChannel)
{
    EXPECT_EQ(LerpColor(0xFF000000, 0xFF0000FF, 0.5f), 0xFF00007Fu);
    // A weight of 1.5 gives the halfway colour. Half of 255 is cut to 127, so a rising channel
    // ends at 7F and a falling one at 80.
    EXPECT_EQ(LerpColor(0xFF10FF00, 0x002000FF, 1.5f), 0x8018807Fu);
    EXPECT_EQ(LerpColor(0x01020304, 0xF0E0D0C0, 1), 0xF0E0D0C0u);
    EXPECT_EQ(LerpColor(0x01020304, 0xF0E0D0C0, std::nanf("")), 0x01020304u);
    // Channels are clamped to 0 to 1, and 127.5 rounds up to 80 here.
    EXPECT_EQ(ToArgb({.r = 2, .g = 0.5f, .b = -1, .a = 1}), 0xFFFF8000u);
}
