/*
 * Loads small octrees from hex records and queries them with spheres, segments and rays. The
 * fixture reads one tree into m_root, and its helpers pass a fresh visit table with each query,
 * which is what keeps a triangle shared by two nodes from being reported twice. The remaining
 * tests damage the records, or load a sample file in place of the fixture's tree.
 */
#include "common/base/File.h"
#include "common/base/OctreeNode.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
/// The box (0, 0, 0) to (4, 4, 2), whose bounding sphere has radius 3, split at x = 2. Both halves list triangle 0.
const char* const kTree = "81 00008040 00008040 00000040 00*12 01000000 03000000 "
                          "00 00000040 00008040 00000040 00*12 02000000 00000000 01000000 "
                          "00 00008040 00008040 00000040 00000040 00*8 03000000 00000000 63000000 02000000";

bool Loads(ByteView records)
{
    CByteReader in(records);
    return COctreeNode().Load(in);
}

class Octree : public testing::Test
{
protected:
    Octree()
    {
        const Bytes records = test::Hex(kTree);
        CByteReader in(records);
        EXPECT_TRUE(m_root.Load(in) && in.AtEnd());
    }

    std::vector<uint32_t> Sphere(const CVector3& centre, float radius) const
    {
        // The table's four entries set the range of valid indices, so the tree's index 99 must be
        // skipped.
        std::vector<uint32_t> visits(4);
        std::vector<uint32_t> found;
        m_root.CollectSphere(centre, radius, visits, found);
        return found;
    }

    std::vector<uint32_t> Segment(const CVector3& start, const CVector3& direction, float length) const
    {
        std::vector<uint32_t> visits(4);
        std::vector<uint32_t> found;
        m_root.CollectSegment(start, direction, length, visits, found);
        return found;
    }

    COctreeNode m_root;
};
} // namespace

TEST_F(Octree, QueriesGiveEachTriangleOnceAndSkipBadIndices)
{
    EXPECT_THAT(Sphere({2, 2, 1}, 1), ElementsAre(3, 0, 1, 2));
    // The centre is 3 from the middle of the root, within 3 + 1. It is 4 from the middle of the
    // left half, whose sphere has radius 2.45, so triangle 1 is left out.
    EXPECT_THAT(Sphere({5, 2, 1}, 1), ElementsAre(3, 0, 2));
    EXPECT_THAT(Sphere({6, 2, 1}, 1), IsEmpty()) << "it only touches";

    // The segment ends exactly at x = 2, and touching the left half's box is enough, unlike for
    // spheres.
    EXPECT_THAT(Segment({5, 1, 1}, -kAxisX, 3), ElementsAre(3, 0, 1, 2));
    EXPECT_THAT(Segment({-1, 1, 1}, kAxisX, 2), ElementsAre(3, 0, 1));
    EXPECT_THAT(Segment({1, 1, 3}, kAxisX, 9), IsEmpty());

    // Index 99 needs a table of at least 100 entries.
    EXPECT_FALSE(m_root.FitsTable(99));
    EXPECT_TRUE(m_root.FitsTable(100));
}

TEST_F(Octree, RayNamesTheFaceItEnters)
{
    struct Case
    {
        CVector3 origin, direction;
        int face;
        float entry, exit;
    };
    // The entry face is the one crossed last on the way in: the third ray meets x = 0 at 1 and z =
    // 0 at 2, so z decides. From inside the box the entry is negative.
    constexpr Case kCases[] = {
        {{-1, 1, 1}, {1, 0, 0}, 0, 1, 5}, {{1, 6, 1}, {0, -1, 0}, 4, 2, 6}, {{-1, 1, -2}, {1, 0, 1}, 2, 2, 4},
        {{1, 1, 1}, {1, 0, 0}, 0, -1, 3}, {{5, 1, 1}, {1, 0, 0}, -1},       {{-1, 5, 1}, {1, 0, 0}, -1},
        {{-1, 1, -9}, {1, 0, 1}, -1},     {{1, 1, 1}, {0, 0, 0}, -1},
    };
    for (const Case& ray : kCases)
    {
        SCOPED_TRACE(&ray - kCases);
        float entry = 0, exit = 0;
        EXPECT_EQ(m_root.IntersectRay(ray.origin, ray.direction, entry, exit), ray.face);
        if (ray.face != COctreeNode::kMiss)
        {
            EXPECT_EQ(std::pair(entry, exit), std::pair(ray.entry, ray.exit));
        }
    }
}

TEST_F(Octree, DamagedRecordsFailTheLoad)
{
    const Bytes whole = test::Hex(kTree);
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(Loads(ByteView(whole).first(size))) << size;
    // The count is 0x40000001. At four bytes an index that wraps to 4 in 32 bits, which the eight
    // bytes left would satisfy.
    EXPECT_FALSE(Loads(test::Hex("00*25 01000040 00*8")));

    std::string chain = "00*29";
    // The leaf is the first level, so the loop ends with kMaxDepth levels, the deepest tree
    // accepted; one more node on top fails.
    for (int levels = 1; levels < COctreeNode::kMaxDepth; ++levels)
        chain = "01 00*28 " + chain;
    EXPECT_TRUE(Loads(test::Hex(chain)));
    EXPECT_FALSE(Loads(test::Hex("01 00*28 " + chain)));
}

TEST_F(Octree, SampleListsItsRampInOneLeafOfFour)
{
    const Bytes file = ReadWholeFile(test::SampleInstall("Samples/TwoLevels.oct")).value();
    CByteReader in(file);
    // The count read here is followed by that many 36-byte records, which must be passed to reach
    // the tree.
    in.Skip(in.U32() * 36);
    ASSERT_TRUE(m_root.Load(in));
    EXPECT_EQ(m_root.Children().size(), 4u);
    EXPECT_THAT(Segment({100, 150, 100}, -kAxisY, 200), ElementsAre(0, 1, 2));
    EXPECT_THAT(Segment({300, 150, 100}, -kAxisY, 200), ElementsAre(0, 1));
}
