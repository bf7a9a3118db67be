/*
 * Checks what the camera reports about its view and which spheres and boxes count as visible. The
 * camera is a single shared instance that scene objects consult without being handed it, so each
 * test sets it through CameraAt before asking anything.
 */
#include "client/engine/graphics/scene/ViewCamera.h"

#include "client/engine/graphics/scene/SceneObject.h"
#include "common/base/math/Scalar.h"

#include <gtest/gtest.h>

namespace
{
/// Opens 90 degrees vertically, so that at a depth of 300 it sees 300 up and 400 across.
CViewCamera& CameraAt(const CVector3& eye, const CVector3& target)
{
    CViewCamera& camera = CViewCamera::GetInstance();
    // The first argument is height over width: 300 up at a depth of 300 becomes 300 / 0.75 = 400
    // across.
    camera.Init(0.75f, kHalfPi, 40, 1300000);
    camera.LookAt(eye, target);
    return camera;
}

TEST(ViewCamera, DescribesItsViewHoweverItWasSet)
{
    CViewCamera& camera = CameraAt({10, 20, 30}, {110, -80, 30});
    EXPECT_NEAR(camera.GetYaw(), kHalfPi, 1e-5);
    EXPECT_NEAR(camera.GetPitch(), kPi / 4, 1e-5);
    EXPECT_NEAR(Vec3Distance(camera.GetPosition(), {10, 20, 30}), 0, 1e-4);
    EXPECT_NEAR(Vec3Distance(camera.GetUpVector(), CVector3{1, 1, 0}.GetNormalized()), 0, 1e-5);

    // Half a turn makes the camera look along -z. SetPosition must keep that rotation, which puts
    // the origin 500 ahead.
    camera.SetInverseViewMatrix(MatrixRotationY(kPi));
    camera.SetPosition({0, 0, 500});
    EXPECT_NEAR(Vec3TransformPoint({}, camera.GetViewMatrix()).z, 500, 1e-3);
    EXPECT_TRUE(camera.IsSphereVisible({0, 0, 400}, 1));
    EXPECT_FALSE(camera.IsSphereVisible({0, 0, 600}, 1));
}

TEST(ViewCamera, SeesAPyramidWithoutAFarEnd)
{
    const CVector3 eye{138000, 1200, 144000};
    const CViewCamera& camera = CameraAt(eye, eye + kAxisZ * 100);
    // The last point lies far beyond the far distance of 1300000 given to Init and still counts as
    // visible.
    for (const CVector3& inside : {CVector3{399, 299, 300}, {-399, -299, 300}, {0, 0, 1e8f}})
        EXPECT_TRUE(camera.IsSphereVisible(eye + inside, 0));
    for (const CVector3& outside : {CVector3{401, 0, 300}, {-401, 0, 300}, {0, 301, 300}, {0, -301, 300}, {0, 0, -5}})
        EXPECT_FALSE(camera.IsSphereVisible(eye + outside, 0));
}

TEST(SceneObject, ATouchingSphereIsVisibleAndATouchingBoxIsNot)
{
    CameraAt({}, kAxisZ);
    CSceneObject object;
    EXPECT_TRUE(object.IsInFrustum());
    EXPECT_FALSE(object.IsBoxVisible());

    // 20 to the right of the right plane is 12 away from it.
    object.SetWorldMatrix(MatrixTranslation({420, 0, 300}));
    object.SetBox({{-3, -4, 0}, {10, 0, 0}});
    object.CalcRadius();
    // The larger of the lengths of the two stored corners, 5 and 10. The mixed corner (10, -4, 0),
    // at about 10.77, is not considered.
    EXPECT_EQ(object.GetRadius(), 10);
    EXPECT_FALSE(object.IsInFrustum());
    object.SetRadius(12.1f);
    EXPECT_TRUE(object.IsInFrustum());
}

TEST(SceneObject, TheBoxIsMovedButNotRotated)
{
    CameraAt({}, kAxisZ);
    CSceneObject object;
    // The view's edge is at 400 here. Moved alone, the first box spans 390 to 420 and crosses it;
    // turned as well, it would span 420 to 450 and be missed.
    object.SetWorldMatrix(MatrixRotationY(kPi) * MatrixTranslation({420, 0, 300}));
    object.SetBox({{-30, 0, 0}, {0, 1, 1}});
    EXPECT_TRUE(object.IsBoxVisible());
    object.SetBox({{0, 0, 0}, {30, 1, 1}});
    EXPECT_FALSE(object.IsBoxVisible());
}
} // namespace
