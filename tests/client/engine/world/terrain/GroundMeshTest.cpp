/*
 * Tessellates one sector's ground for chosen viewers and checks the mesh's triangles, heights and
 * change reports. The fixture gives the same heights to the patch, which decides where to split,
 * and to the mesh, which turns the split patch into triangles. SetGround comes first, then any
 * number of builds. HeightOn works out heights separately, as a reference for the mesh's own
 * answers.
 */
#include "client/engine/world/terrain/GroundMesh.h"

#include "common/base/Random.h"
#include "tests/support/terrain/TestTerrain.h"
#include "tests/support/windows/ObservedBoxes.h"

namespace
{
constexpr CVector3 kMiddle{32 * kCellSize, 0, 32 * kCellSize};

class GroundMesh : public testing::Test
{
protected:
    void SetGround(float (*heightAt)(float, float))
    {
        const SectorHeights heights = test::MakeLand(1, heightAt).heights.at({0, 0}).heights;
        m_mesh.SetHeights(heights);
        m_patch.ComputeVariance(heights);
    }

    bool Build(const TessellationView& view)
    {
        // Pool and patch are both reset, so each build starts from the unsplit patch instead of
        // refining the last one.
        m_pool.Reset();
        m_patch.ResetPatch();
        m_patch.Tessellate(m_pool, {}, view);
        return m_mesh.Build(m_patch);
    }

    CBinTriPool m_pool;
    CTerrainPatch m_patch;
    CGroundMesh m_mesh;
};

/// Where a vertical line meets the first of the triangles that it meets at all.
std::optional<double> HeightOn(const std::vector<CVector3>& points, double x, double z)
{
    for (size_t k = 0; k < points.size(); k += 3)
    {
        // Twice the signed area between the point and an edge. All three are nonnegative only
        // inside a triangle of the mesh's winding, and a point on an edge gives 0 and counts as
        // inside. Each corner is weighted by the edge opposite to it, which makes the result an
        // interpolation.
        const auto weight = [&](const CVector3& a, const CVector3& b) {
            return (b.x - x) * (a.z - z) - (a.x - x) * (b.z - z);
        };
        const CVector3 &a = points[k], &b = points[k + 1], &c = points[k + 2];
        const double wa = weight(b, c), wb = weight(c, a), wc = weight(a, b);
        if (wa >= 0 && wb >= 0 && wc >= 0)
            return (wa * a.y + wb * b.y + wc * c.y) / (wa + wb + wc);
    }
    return std::nullopt;
}

TEST_F(GroundMesh, FlatGroundSplitsOnlyRightAtTheViewer)
{
    SetGround([](float, float) { return 700.0f; });
    EXPECT_EQ(m_mesh.GetHeight(100, 100), 0);

    // Flat ground splits while the distance plus 1 is below 20: 19.5 gives 20.5 and stays whole,
    // while 18.5 below gives 19.5 and splits.
    EXPECT_TRUE(Build({kMiddle + kAxisX * 19.5f, 25, 1}));
    EXPECT_EQ(m_mesh.GetTriangleCount(), 2u);
    EXPECT_EQ(m_mesh.GetHeight(100, 100), 700);
    EXPECT_FALSE(Build({kMiddle + kAxisX * 5000, 25, 1})) << "the same triangles need no new buffers";

    EXPECT_TRUE(Build({kMiddle + kAxisX * 18.5f, 25, 1}));
    EXPECT_EQ(m_mesh.GetTriangleCount(), 4u);

    // An offset of minus one sector outweighs even the distance to the corners, about 0.71 of a
    // sector, so everything splits.
    Build({kMiddle, 25, -kSectorSize});
    EXPECT_EQ(m_mesh.GetTriangleCount(), CGroundMesh::kMaxTriangles);
}

TEST_F(GroundMesh, ABumpIsSeenFromFiftyTimesItsHeight)
{
    // A variance of 100 is stored as 251, which splits while the distance plus 1 is below 5020.
    SetGround([](float x, float z) { return Vec3Distance({x, 0, z}, kMiddle) < 10 ? 600.0f : 500.0f; });
    Build({kMiddle + kAxisZ * 5021, 25, 1});
    EXPECT_EQ(m_mesh.GetHeight(kMiddle.x, kMiddle.z), 500);
    Build({kMiddle + kAxisZ * 5017, 25, 1});
    EXPECT_NEAR(m_mesh.GetHeight(kMiddle.x, kMiddle.z), 600, 0.01);
}

TEST_F(GroundMesh, HeightsAndNearbyTrianglesAgreeWithWhatIsDrawn)
{
    SetGround(test::RollingHills);
    CRandom15 random;
    for (const float threshold : {0.0f, 25.0f, 120.0f, 1e9f})
    {
        Build({{9000, 0, 21000}, threshold, 1});
        std::vector<CVector3> drawn;
        // The huge reach gathers the whole mesh, which then serves as the reference for each
        // probe.
        m_mesh.AppendTrianglesInRange(0, 0, 1e12f, {}, drawn);
        ASSERT_EQ(drawn.size(), m_mesh.GetIndices().size());

        for (int probe = 0; probe < 400; ++probe)
        {
            const float x = random.Between(0, kSectorSize);
            const float z = random.Between(0, kSectorSize);
            std::vector<CVector3> around;
            m_mesh.AppendTrianglesAround(x, z, {}, around);

            const double expected = HeightOn(drawn, x, z).value();
            ASSERT_NEAR(m_mesh.GetHeight(x, z), expected, 0.02) << x << ", " << z << " at " << threshold;
            ASSERT_NEAR(HeightOn(around, x, z).value_or(-1), expected, 0.02);
        }
    }
}

TEST_F(GroundMesh, GathersEachTriangleOnceByItsCorners)
{
    SetGround(test::RollingHills);
    Build({{}, 0, 1});

    // A cell has a corner of eight triangles and one of four, which share two; its other corners are unused.
    std::vector<CVector3> points;
    m_mesh.AppendTrianglesAround(10.5f * kCellSize, 20.5f * kCellSize, {}, points);
    EXPECT_EQ(points.size(), 3u * 10);

    // A reach of one cell takes in the samples before the point, but not those after it.
    points.clear();
    m_mesh.AppendTrianglesInRange(0.5f * kCellSize, 0.5f * kCellSize, 600, kAxisX * 7, points);
    ASSERT_EQ(points.size(), 3u * 2);
    EXPECT_EQ(std::ranges::min(points, {}, &CVector3::x).x, 7);
}

TEST_F(GroundMesh, AnExhaustedPoolIsReportedAndStillCoversTheGround)
{
    const test::CObservedBoxes boxes;
    // The 22 triangles are the unsplit patch's two plus 20 splits; at two nodes a split, that
    // takes 40 of the 41 nodes.
    m_pool = CBinTriPool(41);
    SetGround(test::RollingHills);
    Build({{}, 0, 1});

    EXPECT_EQ(m_mesh.GetTriangleCount(), 22u);
    EXPECT_EQ(boxes.Texts().at(0), "너무 많다");
    EXPECT_GT(m_mesh.GetHeight(30000, 30000), 900);
}
} // namespace
