#include "client/engine/effect/manager/Frustum.h"
#include "common/base/math/Projection.h"

#include <gmock/gmock.h>

namespace
{
TEST(Frustum, ASphereThatOnlyTouchesASideFromOutsideIsOutside)
{
    // Of the identity: the cube from -1 to 1 across and 0 to 1 deep.
    CFrustum frustum;
    frustum.Build(MatrixIdentity());
    EXPECT_FALSE(frustum.IsSphereInside({-2, 0, 0.5f}, 1));
    EXPECT_TRUE(frustum.IsSphereInside({-1.99f, 0, 0.5f}, 1));
    EXPECT_FALSE(frustum.IsSphereInside({0, 0, -0.5f}, 0.5f)) << "before the near side";
    EXPECT_FALSE(frustum.IsSphereInside({0, 0, 1.5f}, 0.5f)) << "beyond the far side";
    EXPECT_TRUE(frustum.IsSphereInside({0, 1.4f, 0.5f}, 0.5f));

    // The sides are normalised, so the radius is in world units.
    frustum.Build(MatrixLookAt({0, 0, -500}, {}, {0, 1, 0}) * MatrixOrthoLH(320, 240, 1, 5000));
    EXPECT_TRUE(frustum.IsSphereInside({759, 0, 0}, 600));
    EXPECT_FALSE(frustum.IsSphereInside({760, 0, 0}, 600));
}
} // namespace
