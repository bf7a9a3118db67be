/*
 * Checks how parsed meshes are converted to vertices with normals or sway weights, and that the
 * mesh builder's shapes are closed and face outward. Most cases start from Hinge, whose triangles
 * touch at a single point with known tilts, so that a smoothed normal can be read back as one
 * angle. Builder output is written to bytes and parsed first, so the conversions work on what a
 * real file would give them.
 */
#include "client/engine/graphics/format/MeshNormals.h"

#include "common/base/math/Scalar.h"
#include "tests/support/heap/HeapCounter.h"
#include "tools/sample/writers/V3SWriter.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
V3SFile Parsed(sample::CMeshBuilder& builder)
{
    return ParseV3S(sample::WriteV3S(builder.Take(), V3SKind::Prelit)).value();
}

/// Triangles that meet at the origin, in vertices 0, 3, 6..., with normals tilted from +y toward +x by these angles.
V3SFile Hinge(std::initializer_list<float> degrees)
{
    sample::CMeshBuilder builder;
    builder.Part("hinge", "");
    // Each triangle is larger than the one before, so that their outer corners never coincide and
    // the origin is the one place where normals can be averaged.
    float reach = 1;
    for (const float angle : degrees)
    {
        // The cross product of +z and this slope is (sin, cos, 0), the normal tilted by the angle.
        const CVector3 slope{std::cos(ToRadians(angle)), -std::sin(ToRadians(angle)), 0};
        builder.Triangle({}, kAxisZ * reach, slope * reach);
        ++reach;
    }
    // Negative zero equals zero but has other bits, so this corner joins the rest only if
    // positions are compared as numbers.
    builder.CurrentPart().vertices[0].position.x = -0.0f;
    return Parsed(builder);
}

template <typename Vertex>
float TiltOf(const V3SFile& mesh, size_t vertex)
{
    const CVector3 normal = std::get<std::vector<Vertex>>(mesh.blocks.at(0).vertices).at(vertex).normal;
    EXPECT_NEAR(normal.Length(), 1, 1e-5);
    // The arguments are x, then y, so the angle is measured from +y and grows toward +x, as in
    // Hinge.
    return ToDegrees(std::atan2(normal.x, normal.y));
}

constexpr size_t kLargeMesh = 1 << 16;

/// Gives a large mesh's vertices back and takes a small one's: it has the same memory.
template <typename Vertex>
bool TakesTheSpareBack()
{
    std::vector<Vertex> large(kLargeMesh);
    const Vertex* memory = large.data();
    GiveBackVertices(large);
    std::vector<Vertex> small = TakeSpareVertices<Vertex>(3);
    const bool same = small.data() == memory && small.size() == 3;
    // Given back once more so that the memory ends up as the thread's spare and is not freed by
    // this vector. The caller can then see whether the scratch frees it.
    GiveBackVertices(small);
    return same;
}

TEST(MeshNormals, AThreadsSpareVerticesAndSmoothingMemoryEndWithTheScratchThatItHolds)
{
    bool reused = false;
    const test::HeapCounts use = test::HeapUseOf([&] {
        std::thread([&] {
            // Declared first and so destroyed last, after the meshes whose conversions use the
            // thread's memory. The join lets all of this finish before the heap is counted.
            const CThreadScratch scratch;
            reused = TakesTheSpareBack<PrelitMeshVertex>() && TakesTheSpareBack<NormalMeshVertex>() &&
                     TakesTheSpareBack<SwayMeshVertex>() && TakesTheSpareBack<TangentMeshVertex>();
            V3SFile smooth = Hinge({0, 30});
            ConvertToSmoothNormals(smooth);
            ReleaseConvertedBlocks(smooth);
            V3SFile sway = Hinge({0, 30});
            ConvertToSwayVertices(sway);
            ReleaseConvertedBlocks(sway);
        }).join();
    });
    EXPECT_TRUE(reused);
    // Each layout's spare alone is larger.
    EXPECT_LT(use.liveBytes, static_cast<int64_t>(kLargeMesh));
}

TEST(MeshNormals, SmoothsShallowEdgesInVertexOrder)
{
    struct Case
    {
        V3SFile mesh;
        std::vector<float> tilts;
    };
    // In the last case the first two average to 25 degrees, which brings the third within reach; the second, the third
    // and, with them, the first then average again.
    Case cases[] = {
        {Hinge({0, 30}), {15, 15}}, {Hinge({0, 90}), {0, 90}}, {Hinge({0, 50, 80}), {42.65f, 42.65f, 42.65f}}};
    // In the last case two normals at 25 degrees and one at 80 add up to about (1.83, 1.99), which
    // is 42.65 degrees. Averaging 0, 50 and 80 in one go would give about 44 instead, so the
    // result depends on the vertex order.
    for (Case& test : cases)
    {
        ConvertToSmoothNormals(test.mesh);
        for (size_t i = 0; i < test.tilts.size(); ++i)
            EXPECT_NEAR(TiltOf<NormalMeshVertex>(test.mesh, 3 * i), test.tilts[i], 0.05f);
        // An outer corner touches no other triangle and keeps its own face's normal.
        EXPECT_NEAR(TiltOf<NormalMeshVertex>(test.mesh, 1), 0, 0.01f);
    }
}

TEST(MeshNormals, FaceNormalsComeFromTheLastTriangleAndAreNotSmoothed)
{
    V3SFile mesh = Hinge({0, 30, 40});
    // Vertex 3 now belongs to the second and the third triangle. Both corners lie at the origin,
    // so the shapes stay the same and the later triangle's 40 degrees replaces the 30.
    mesh.blocks[0].indices[6] = 3;
    ConvertToFaceNormals(mesh);
    EXPECT_NEAR(TiltOf<NormalMeshVertex>(mesh, 0), 0, 0.01f);
    EXPECT_NEAR(TiltOf<NormalMeshVertex>(mesh, 3), 40, 0.01f);
}

TEST(MeshNormals, SwaySmoothsEveryEdge)
{
    V3SFile mesh = Hinge({0, 90});
    ConvertToSwayVertices(mesh);
    // The same right angle is left sharp by ConvertToSmoothNormals.
    EXPECT_NEAR(TiltOf<SwayMeshVertex>(mesh, 0), 45, 0.01f);
}

TEST(MeshNormals, SwayWeightIsTheSquaredHeightAcrossAllObjects)
{
    const auto weights = [](const V3SFile& mesh, size_t block) {
        std::vector<float> result;
        for (const SwayMeshVertex& vertex : std::get<std::vector<SwayMeshVertex>>(mesh.blocks.at(block).vertices))
            result.push_back(vertex.weight);
        return result;
    };
    sample::CMeshBuilder builder;
    builder.Part("low", "").Triangle({0, 20, 0}, {1, 10, 0}, {0, 10, 0});
    builder.Part("high", "").Triangle({0, 30, 0}, {1, 20, 0}, {0, 20, 0});
    V3SFile mesh = Parsed(builder);
    ConvertToSwayVertices(mesh);
    // Heights run from 10 to 30 over both parts together. A height of 20 is halfway, and 0.5
    // squared is 0.25, in either block.
    EXPECT_EQ(weights(mesh, 0), (std::vector{0.25f, 0.f, 0.f}));
    EXPECT_EQ(weights(mesh, 1), (std::vector{1.f, 0.25f, 0.25f}));

    // With no height at all there is no range to divide by, and the weights must come out as 0.
    V3SFile flat = Hinge({0});
    ConvertToSwayVertices(flat);
    EXPECT_EQ(weights(flat, 0), (std::vector{0.f, 0.f, 0.f}));
}

TEST(MeshBuilder, EveryShapeIsClosedAndFacesOutwardEvenWhenMirrored)
{
    // The negative factor mirrors the shapes, which reverses the winding unless the builder makes
    // up for it.
    for (const CMatrix& transform : {MatrixIdentity(), MatrixScaling({-2, 1, 0.5f})})
    {
        sample::CMeshBuilder builder;
        builder.Transform(transform);
        builder.Part("box", "").Box({-1, -2, -3}, {3, 2, 1});
        builder.Part("cylinder", "").Cylinder({0, 0, -4}, {0, 0, 4}, 2, 1);
        builder.Part("cone", "").Cone({0, -1, 0}, 2, 3);
        builder.Part("sphere", "").Sphere({}, {1, 2, 3});
        for (const sample::MeshPart& part : builder.Take())
        {
            CVector3 areaSum;
            for (size_t i = 0; i < part.indices.size(); i += 3)
            {
                const sample::MeshVertex& first = part.vertices[part.indices[i]];
                const CVector3 area = Vec3Cross(part.vertices[part.indices[i + 1]].position - first.position,
                                                part.vertices[part.indices[i + 2]].position - first.position);
                // Each shape surrounds the origin, so a triangle that faces outward has a positive
                // product with its own corner.
                EXPECT_GT(Vec3Dot(area, first.position), 0) << part.name;
                EXPECT_GT(Vec3Dot(area, first.normal), 0) << part.name;
                areaSum += area;
            }
            // The area vectors of a closed surface cancel out; a missing or doubled face would
            // leave a remainder.
            EXPECT_LT(areaSum.Length(), 1e-3f) << part.name;
        }
    }
}
} // namespace
