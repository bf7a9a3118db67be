/*
 * Checks the skinning arithmetic on plain arrays, without a device. SkinVertices moves vertices by
 * two bones into either of two vertex layouts, scales them and gathers their bounds; FindLastBone
 * tells how far into a skeleton a part reaches.
 */
#include "client/engine/character/mesh/Skinning.h"

#include <gmock/gmock.h>

namespace
{
SkinVertex Vertex(CVector3 position, float weight, uint8_t level = 3)
{
    return {.position = position,
            .weight = weight,
            .bones = {0, 1},
            .normal = kAxisX,
            .uv = {0.25f, 0.75f},
            .lastDetailLevel = level};
}

void ExpectNear(const CVector3& actual, const CVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}
} // namespace

TEST(Skinning, BlendsTheTwoBonesByWeightAndScalesTheResult)
{
    // Bone 0 moves up by 10; bone 1 turns a quarter about y and moves along x by 4.
    const CMatrix bones[2] = {MatrixTranslation({0, 10, 0}),
                              MatrixFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {4, 0, 0})};
    // With scale 2, weight 1 follows bone 0: (1, 10, 0) becomes (2, 20, 0). Weight 0 follows bone
    // 1, whose turn sends x to -z: (4, 0, -1) becomes (8, 0, -2). At 0.5 the two are averaged:
    // (2.5, 5, -0.5) becomes (5, 10, -1). Normals are turned but not scaled.
    const SkinVertex vertices[] = {Vertex({1, 0, 0}, 1), Vertex({1, 0, 0}, 0), Vertex({1, 0, 0}, 0.5f)};
    ShaderSkinVertex out[3]{};
    SkinBounds bounds;
    SkinVertices<ShaderSkinVertex>(vertices, bones, 2, out, bounds);

    ExpectNear(out[0].position, {2, 20, 0});
    ExpectNear(out[0].normal, kAxisX);
    ExpectNear(out[1].position, {8, 0, -2});
    ExpectNear(out[1].normal, {0, 0, -1});
    ExpectNear(out[2].position, {5, 10, -1});
    EXPECT_EQ(out[2].u, 0.25f);
    EXPECT_EQ(out[2].v, 0.75f);
    ExpectNear(bounds.minimum, {2, 0, -2});
    ExpectNear(bounds.maximum, {8, 20, 0});
}

TEST(Skinning, WritesAndBoundsEveryVertexWhateverLevelOfDetailDrawsIt)
{
    const CMatrix bones[2] = {MatrixTranslation({0, 1, 0}), MatrixTranslation({0, 1, 0})};
    const SkinVertex vertices[] = {Vertex({1, 0, 0}, 1, 0), Vertex({2, 0, 0}, 1, 1), Vertex({3, 0, 0}, 1, 2)};
    NormalVertex out[3]{};
    // A vertex that was skipped would still show these values.
    out[0].position = out[1].position = {-7, -7, -7};
    SkinBounds bounds;
    SkinVertices<NormalVertex>(vertices, bones, 1, out, bounds);

    ExpectNear(out[0].position, {1, 1, 0});
    ExpectNear(out[1].position, {2, 1, 0});
    EXPECT_EQ(out[1].u, 0.25f);
    ExpectNear(out[2].position, {3, 1, 0});
    ExpectNear(bounds.minimum, {1, 1, 0});
    ExpectNear(bounds.maximum, {3, 1, 0});
}

TEST(Skinning, FindsTheLastBoneThatAPartUses)
{
    SkinVertex vertices[] = {Vertex({}, 1), Vertex({}, 1)};
    vertices[1].bones = {3, 9};
    // Bone 9 counts although a weight of 1 leaves it no share. Without vertices the answer is -1,
    // one below the first bone.
    EXPECT_EQ(FindLastBone(vertices), 9);
    EXPECT_EQ(FindLastBone({}), -1);
}
