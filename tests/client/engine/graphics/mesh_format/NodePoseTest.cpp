/*
 * Poses small node trees at chosen times and checks where points and vertices end up. Update works
 * out the node matrices, visibility and deformed vertices for a time, so it comes before each
 * group of reads. The expected positions follow from linear steps between keys, a node's own
 * transform, its parent's and, for skinned parts, the weights of its bones.
 */
#include "client/engine/graphics/format/NodePose.h"

#include "common/base/math/Scalar.h"

#include <gmock/gmock.h>

namespace
{
MATCHER_P3(IsAt, x, y, z, "")
{
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    return Vec3Distance(arg, CVector3{float(x), float(y), float(z)}) < 1e-3f;
}

CVector3 Carried(const CNodePose& pose, size_t node, const CVector3& point = {})
{
    return Vec3TransformPoint(point, pose.GetNode(node).matrix);
}

SmrPart PartWithVertices(std::string name, size_t count)
{
    return {.name = std::move(name), .vertices = std::vector<NodeMeshVertex>(count, {.position = {1, 0, 0}})};
}

TEST(NodePose, InterpolatesBetweenKeysAndHoldsTheEnds)
{
    const SmrKeyframes keys{.position = {{0, {5, 0, 0}}, {10, {105, 0, 0}}, {20, {0, 0, 0}}},
                            .visibility = {{0, 1}, {10, 0}}};
    CNodePose pose({.nodes = {{.keyframes = keys}}});
    // At 4.5 it is 5 + 100 * 0.45 = 50, and at 10.5 it is 105 - 105 * 0.05 = 99.75. The times jump
    // back and forth, so a pose must not depend on the one before.
    const std::pair<float, float> xAtTime[] = {{4.5f, 50}, {25, 0}, {-3, 5}, {10, 105}, {10.5f, 99.75f}};
    for (const auto& [time, x] : xAtTime)
    {
        EXPECT_TRUE(pose.Update(time));
        EXPECT_THAT(Carried(pose, 0), IsAt(x, 0, 0)) << time;
    }
    pose.Update(2.5f);
    EXPECT_EQ(pose.GetNode(0).visibility, 0.75f);
    // The same time again reports that nothing changed.
    EXPECT_FALSE(pose.Update(2.5f));
}

TEST(NodePose, ComposesTracksRestValuesAndParents)
{
    const CQuaternion quarterTurn = QuaternionFromAxisAngle(kAxisY, kHalfPi);
    const SmrTransform rest{.translation = {0, 10, 0}, .scale = {2, 2, 2}};
    // Just short of half a turn, because at exactly half both ways round are equally short. Time 5
    // gives a quarter turn.
    const SmrKeyframes halfTurn{.rotation = {{0, {}}, {10, QuaternionFromAxisAngle(kAxisY, 0.99999f * kPi)}}};
    const SmrTransform alongAxis{
        .translation = {0, 7, 0}, .scale = {3, 1, 1}, .scaleAxis = quarterTurn, .uniformScale = 2};
    CNodePose pose({.nodes = {
                        {.rest = rest, .keyframes = halfTurn},
                        {.parent = 0, .bind = MatrixTranslation({0, 0, 1})},
                        {.parent = 0, .worldSpace = true, .bind = MatrixTranslation({0, 0, 1})},
                        {.parent = 0,
                         .worldSpace = true,
                         .keyframes = SmrKeyframes{.position = {{0, {9, 9, 9}}}, .transform = {{0, alongAxis}}}},
                    }});
    pose.Update(5);
    // The child's offset (0, 0, 1) is doubled, turned to (2, 0, 0) and raised by 10. The next node
    // has the same parent but is in world space, so it keeps its own offset.
    EXPECT_THAT(Carried(pose, 1), IsAt(2, 10, 0));
    EXPECT_THAT(Carried(pose, 2), IsAt(0, 0, 1));
    // The whole-transform key overrides the position key at (9, 9, 9). Its scale axis turns the
    // factor 3 from x onto z, so with the uniform 2 the point (1, 0, 1) goes to (2, 0, 6), then up
    // by 7.
    EXPECT_THAT(Carried(pose, 3, {1, 0, 1}), IsAt(2, 7, 6));
}

TEST(NodePose, SkinsOnlyWhatItsBindingsName)
{
    // Bindings to unknown bones or to vertices outside the part are skipped without disturbing the
    // others.
    const SmrSkin skin{
        .rigid =
            {{0, 0, {{"arm"}}}, {0, 2, {{"no such bone"}}}, {1, 3, {{"arm"}}}, {0, 99, {{"arm"}}}, {0, -1, {{"arm"}}}},
        .weighted = {{0, 1, {{"arm", 0.25f}, {"no such bone", 1}, {"body", 0.75f}}}},
    };
    const SmrKeyframes rise{.position = {{0, {0, 4, 0}}, {10, {0, 20, 0}}}};
    CNodePose pose({.parts = {PartWithVertices("body", 4), PartWithVertices("loose", 1)},
                    .nodes = {{.name = "body", .skin = skin},
                              {.name = "arm", .parent = 0, .bind = MatrixTranslation({0, 4, 0}), .keyframes = rise}}});
    pose.Update(10);
    // Posed at 10 first to show that vertices start from their original places each time. At 5 the
    // arm is at 12, 8 above its bind height of 4, so vertex 0 rises by 8 and vertex 1 by 0.25 * 8
    // = 2.
    pose.Update(5);
    EXPECT_THAT(pose.Vertices(0)[0].position, IsAt(1, 8, 0));
    EXPECT_THAT(pose.Vertices(0)[1].position, IsAt(1, 2, 0));
    EXPECT_THAT(pose.Vertices(0)[2].position, IsAt(1, 0, 0));
    EXPECT_THAT(pose.Vertices(0)[3].position, IsAt(1, 0, 0));
    EXPECT_FALSE(pose.NodeOfPart(1));
    EXPECT_FALSE(pose.IsDeformed(1));
}

TEST(NodePose, MorphTargetsTakeThePlaceOfMorphKeys)
{
    SmrPart keyed = PartWithVertices("", 1);
    keyed.morphKeys = {{0, {NodeMeshVertex{}}}, {4, {NodeMeshVertex{{8, 0, 0}, {0, 4, 0}, {1, 2}}}}};
    SmrPart targeted = keyed;
    targeted.morphTargets = {{.deltas = {{0, 0, 10}}, .vertices = {0}}};
    CNodePose pose({.parts = {keyed, targeted}});

    pose.Update(1);
    EXPECT_THAT(pose.Vertices(0)[0].position, IsAt(2, 0, 0));
    EXPECT_THAT(pose.Vertices(0)[0].normal, IsAt(0, 1, 0));
    EXPECT_EQ(pose.Vertices(0)[0].uv.v, 0.5f);
    // A part with morph targets ignores its keys and keeps its own vertices until a target has
    // weight.
    EXPECT_THAT(pose.Vertices(1)[0].position, IsAt(1, 0, 0));

    pose.SetTargetWeight(1, 0, 0.5f);
    // The time is unchanged, so the new weight alone has to bring about a new pose: 0.5 * 10 = 5
    // along z.
    pose.Update(1);
    EXPECT_THAT(pose.Vertices(1)[0].position, IsAt(1, 0, 5));
}
} // namespace
