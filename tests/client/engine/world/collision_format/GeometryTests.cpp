/*
 * Checks the geometry that collision rests on, from single primitives up to contacts of a body.
 * The first tests pin down the limits of the segment, distance, box and plane functions. The
 * octree tests then load a small file built in memory and query it, and the last one feeds
 * triangles, characters and a box to CBodyContacts and reads back the nearest floor and wall. Most
 * of them share one level triangle, so expected values can be worked out by hand.
 */
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/format/CollisionOctree.h"
#include "client/engine/world/format/Geometry.h"
#include "common/base/ByteWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
/// Level, facing up.
constexpr std::array<CVector3, 3> kFloor{{{0, 0, 0}, {0, 0, 100}, {100, 0, 0}}};

/// `kFloor`, listed by each of the two leaves under the root.
Bytes OctreeFile(uint32_t index = 0)
{
    // The file holds the triangle list and then the nodes, root first. Each box is written upper
    // corner first, and the two leaves split the root at x = 50. An `index` of 1 points past the
    // single triangle.
    CByteWriter out;
    out.I32(1).Values(kFloor);
    out.U8(0x81).Value(CVector3{100, 50, 100}).Value(CVector3{0, -50, 0}).I32(0);
    out.U8(0).Value(CVector3{50, 50, 100}).Value(CVector3{0, -50, 0}).I32(1).U32(0);
    out.U8(0).Value(CVector3{100, 50, 100}).Value(CVector3{50, -50, 0}).I32(1).U32(index);
    return out.Take();
}

TEST(Geometry, SegmentsMeetATriangleUpToTheirEndsAndItsEdges)
{
    // The distance is to the triangle's plane and is set even on a miss: from height 5 down to 1
    // the segment is 4 long, so it fails, but the plane is still 5 away. It is negative when the
    // plane lies behind the start. Both faces count, and an edge has a tolerance between 0.0005
    // and 0.002.
    const struct
    {
        CVector3 start, end;
        bool hit;
        float distance;
    } cases[] = {
        {{10, 5, 10}, {10, -5, 10}, true, 5},           {{10, -5, 10}, {10, 5, 10}, true, 5},
        {{10, 0, 10}, {10, -5, 10}, true, 0},           {{10, 5, 10}, {10, 0, 10}, true, 5},
        {{10, 5, 10}, {10, 1, 10}, false, 5},           {{10, 5, 10}, {10, 9, 10}, false, -5},
        {{-0.0005f, 5, 9}, {-0.0005f, -5, 9}, true, 5}, {{-0.002f, 5, 9}, {-0.002f, -5, 9}, false, 5},
        {{60, 5, 60}, {60, -5, 60}, false, 5},          {{-5, 0, 10}, {50, 0, 10}, false, kNoIntersection},
    };
    for (const auto& test : cases)
    {
        float distance = 0;
        EXPECT_EQ(IntersectRayTriangle(test.start, test.end, kFloor, distance), test.hit) << &test - cases;
        EXPECT_FLOAT_EQ(distance, test.distance) << &test - cases;
    }
}

TEST(Geometry, APointsDistanceFromATriangleIsToItsInsideItsEdgesOrItsCorners)
{
    // For (-40, 10, 50) the nearest point is (0, 0, 50), so the distance is the root of 1600 +
    // 100. The long edge is the line x + z = 100, which (100, 0, 100) misses by 100 / sqrt(2), the
    // root of 5000.
    const struct
    {
        CVector3 point;
        float distance;
    } cases[] = {
        {{20, 30, 20}, 30},                  // Above the inside.
        {{20, -30, 20}, 30},                 // Below it.
        {{50, 0, -40}, 40},                  // Beside the edge along x.
        {{-40, 10, 50}, std::sqrt(1700.0f)}, // Beside the edge along z, and above.
        {{100, 0, 100}, std::sqrt(5000.0f)}, // Beside the long edge.
        {{-30, 0, -40}, 50},                 // Past the corner at the origin.
        {{130, 40, 0}, 50},                  // Past the corner on x.
        {{0, 0, 160}, 60},                   // Past the corner on z.
        {{10, 0, 10}, 0},                    // On it.
    };
    for (const auto& [point, distance] : cases)
        EXPECT_NEAR(TrianglePointDistance(kFloor, point), distance, 0.01f)
            << point.x << ", " << point.y << ", " << point.z;
}

TEST(Geometry, ASegmentMeetsABoxWhereverAnyOfItsPointsLiesInIt)
{
    const CVector3 lower{0, 0, 0};
    const CVector3 upper{10, 20, 10};
    // From x = -5 to 15 a segment is 20 long and reaches the box after 5, hence 0.25. The shares
    // are picked to be exact in a float, since they are compared without tolerance.
    const struct
    {
        CVector3 start, end;
        std::optional<float> entry; ///< The share of the segment before it comes into the box.
    } cases[] = {
        {{-5, 5, 5}, {15, 5, 5}, 0.25f},          // through
        {{15, 5, 5}, {-5, 5, 5}, 0.25f},          // through, the other way
        {{2, 2, 2}, {3, 3, 3}, 0.0f},             // wholly inside
        {{5, 5, 5}, {5, 50, 5}, 0.0f},            // from inside out through the top
        {{-5, 5, 5}, {0, 5, 5}, 1.0f},            // ends on a face
        {{-5, 5, 5}, {-1, 5, 5}, std::nullopt},   // stops short
        {{-5, 5, 11}, {15, 5, 11}, std::nullopt}, // passes beside, parallel to a face
        {{-5, -5, 5}, {5, -15, 5}, std::nullopt}, // below, leaving
        {{-5, 30, 5}, {15, 21, 5}, std::nullopt}, // over a corner's reach
        {{-5, 24, 5}, {5, 16, 5}, 0.5f},          // across an upper edge
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(SegmentBoxEntry(test.start, test.end, lower, upper), test.entry) << &test - cases;
        EXPECT_EQ(SegmentMeetsBox(test.start, test.end, lower, upper), test.entry.has_value()) << &test - cases;
    }
}

TEST(Geometry, BoxesAndSpheresAreSortedAgainstAPlane)
{
    // The corner farthest along the normal counts: 4 - 10 = -6 here, and 10 - 1 = 9 with the
    // normal reversed.
    EXPECT_EQ(BoxPlaneDistance({10, 0, 0}, kAxisX, {1, 1, 1}, {4, 4, 4}), -6);
    EXPECT_EQ(BoxPlaneDistance({10, 0, 0}, -kAxisX, {1, 1, 1}, {4, 4, 4}), 9);
    // A sphere whose centre is exactly one radius away still touches.
    EXPECT_EQ(SpherePlaneSide({0, 5, 0}, 5, kAxisY, {}), PlaneSide::Touching);
    EXPECT_EQ(SpherePlaneSide({0, 6, 0}, 5, kAxisY, {}), PlaneSide::InFront);
    EXPECT_EQ(SpherePlaneSide({0, -6, 0}, 5, kAxisY, {}), PlaneSide::Behind);
}

TEST(CollisionOctree, EveryQueryFindsASharedTriangleOnceAndOnlyFrontsBlock)
{
    CCollisionOctree octree;
    ASSERT_TRUE(octree.Read(OctreeFile()));

    // The queries append to one list that is not cleared between them, so the 3 below is a sum
    // over all four. A triangle reported once for each leaf would raise it.
    CCollisionOctree::Triangles found;
    octree.QueryBox({50, 200, 50}, 585, found);
    octree.QuerySegment({0, 0, 10}, kAxisX, 100, found);
    octree.QueryBox({50, 0, 50}, 585, found);
    octree.QueryBox({50, 201, 50}, 585, found);
    EXPECT_EQ(found.size(), 3u);

    // The floor is 80 below the start. A segment that just reaches it does not count as a hit,
    // unlike in IntersectRayTriangle, and neither does one that comes from below.
    EXPECT_TRUE(octree.HitSegment({10, 80, 10}, -kAxisY, 81));
    EXPECT_FALSE(octree.HitSegment({10, 80, 10}, -kAxisY, 80));
    EXPECT_FALSE(octree.HitSegment({10, -80, 10}, kAxisY, 200));
}

TEST(CollisionOctree, DamageFailsTheLoadAndLeavesNothing)
{
    CCollisionOctree octree;
    const Bytes file = OctreeFile();
    // Each proper prefix of the file must be refused, the empty one included.
    for (size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(octree.Read({file.data(), size})) << size;
    EXPECT_FALSE(octree.Read(OctreeFile(1)));
    // This segment would cross the floor at 80 of its 100 units if a failed read had left the
    // triangle in place.
    EXPECT_FALSE(octree.HitSegment({10, 80, 10}, -kAxisY, 100));
}

TEST(BodyContacts, AFloorBesideTheBodyCarriesItAndCharactersYieldToWalls)
{
    const CVector3 body{-30, 70, 20};
    CBodyContacts contacts;
    contacts.Reset(body);
    contacts.AddHouseTriangle(kFloor, body, {});
    ASSERT_TRUE(contacts.NearestFloor());
    // The body is 30 outside the triangle's edge at x = 0, yet the contact lies straight below it,
    // on the triangle's plane.
    EXPECT_EQ(contacts.NearestFloor()->point, (CVector3{-30, 0, 20}));

    // The centres are exactly 80 apart in x, which is no contact yet.
    contacts.AddCharacter({-110, -15, 20});
    EXPECT_FALSE(contacts.NearestWall());
    contacts.AddCharacter({-40, -15, 20});
    ASSERT_TRUE(contacts.NearestWall());
    // The contact point is 40 from the character's centre, on the side of the body: -40 + 40 = 0.
    EXPECT_EQ(contacts.NearestWall()->point, (CVector3{0, -15, 20}));

    // The near side of this box is 35 from the body and the character's contact only 30 in x, but
    // the side still takes its place.
    contacts.AddBoxSides({{-100, 0, 55}, {100, 200, 90}}, {});
    EXPECT_EQ(contacts.NearestWall()->normal, -kAxisZ);
}
} // namespace
