/*
 * Builds small hierarchies of transform nodes on the stack, sets their local values and checks the
 * world positions and matrices that an update computes. SetParent links a node, with a null parent
 * making it a root. The roots' list and the linked count are static, so a root left linked
 * elsewhere would upset the checks for an empty list.
 */
#include "client/engine/character/core/TransformNode.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace
{
void ExpectNear(const CVector3& actual, const CVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
} // namespace

TEST(TransformNode, ChildrenFollowTheirParentsTurn)
{
    CY3DTransformNode root;
    CY3DTransformNode child;
    root.SetParent(nullptr);
    child.SetParent(&root);
    root.localPosition = {1, 2, 3};
    root.localRotation = QuaternionFromAxisAngle(kAxisY, kQuarterTurn);
    child.localPosition = {1, 0, 0};

    CY3DTransformNode::UpdateAll();
    EXPECT_EQ(root.worldPosition, (CVector3{1, 2, 3}));
    EXPECT_EQ(root.worldMatrix.GetTranslation(), (CVector3{1, 2, 3}));
    // The quarter turn about Y takes the child's offset (1, 0, 0) to (0, 0, -1), within a
    // tolerance because the cosine is not exactly 0 in float.
    ExpectNear(child.worldPosition - root.worldPosition, {0, 0, -1});
    ExpectNear(child.worldMatrix.Row(0), {0, 0, -1});
}

TEST(TransformNode, PivotsTurnTheNodeAboutTheirPoint)
{
    CY3DTransformNode node;
    node.SetParent(nullptr);
    node.ReserveTransforms(1);
    node.SetTransform(1, 0, 0, 0, 0, 1, 0, 90);
    // One pivot is reserved, so index 1 is out of range and pivot 0 keeps its identity rotation.
    EXPECT_EQ(node.GetPivots()[0].rotation, CQuaternion{});

    node.SetTransform(0, 1, 0, 0, 0, 0, 1, 180);
    node.Update();
    // A half turn about Z through (1, 0, 0) swings the origin to the far side of that point, x =
    // 2.
    ExpectNear(node.worldPosition, {2, 0, 0});
    node.ReserveTransforms(0);
    // Reserving fewer pivots does not shrink the list.
    EXPECT_EQ(node.GetPivots().size(), 1u);

    // A pivot without an axis keeps only the turn's cosine, and stays finite.
    node.SetTransform(0, 1, 0, 0, 0, 0, 0, 180);
    const CQuaternion still = node.GetPivots()[0].rotation;
    EXPECT_EQ(still.Xyz(), CVector3{});
    // The quaternion holds the cosine of half the angle: cos 90° = 0.
    EXPECT_NEAR(still.w, 0, 1e-6f);
    node.Update();
    EXPECT_TRUE(std::isfinite(node.worldPosition.x) && std::isfinite(node.worldMatrix.m[0][0]));
}

TEST(TransformNode, AHiddenNodeHidesItsSubtreeButNotItsSiblings)
{
    CY3DTransformNode first, bone, weapon, second;
    first.SetParent(nullptr);
    bone.SetParent(&first);
    weapon.SetParent(&bone);
    second.SetParent(nullptr);
    for (CY3DTransformNode* node : {&first, &bone, &weapon, &second})
        node->localPosition = {5, 0, 0};

    first.hidden = 1;
    CY3DTransformNode::UpdateAll();
    // In a visible chain the bone would be at x = 10 and the weapon at 15.
    EXPECT_EQ(bone.worldPosition, CVector3{});
    EXPECT_EQ(weapon.worldPosition, CVector3{});
    EXPECT_EQ(second.worldPosition, (CVector3{5, 0, 0}));

    first.hidden = 0;
    CY3DTransformNode::UpdateAll();
    EXPECT_EQ(weapon.worldPosition, (CVector3{15, 0, 0}));
}

TEST(TransformNode, RootsCanBeLinkedAgainAfterAllAreUnlinked)
{
    {
        CY3DTransformNode a, b;
        a.SetParent(nullptr);
        b.SetParent(nullptr);
        a.Unlink();
        b.Unlink();
        EXPECT_EQ(CY3DTransformNode::GetFirstRoot(), nullptr);
        // Unlinking empties the roots' list but leaves the count at 2; it is 0 once both nodes are
        // destroyed.
        EXPECT_EQ(CY3DTransformNode::GetLinkedCount(), 2);

        b.SetParent(nullptr);
        EXPECT_EQ(CY3DTransformNode::GetFirstRoot(), &b);
        a.SetParent(&b);
        EXPECT_EQ(b.GetFirstChild(), &a);
    }
    EXPECT_EQ(CY3DTransformNode::GetFirstRoot(), nullptr);
    EXPECT_EQ(CY3DTransformNode::GetLinkedCount(), 0);
}

TEST(TransformNode, UnlinkingTheMiddleChildKeepsTheOthers)
{
    CY3DTransformNode parent, a, b, c;
    parent.SetParent(nullptr);
    for (CY3DTransformNode* node : {&a, &b, &c})
        node->SetParent(&parent);
    b.Unlink();
    EXPECT_EQ(parent.GetFirstChild(), &a);
    EXPECT_EQ(a.GetNextSibling(), &c);
    EXPECT_FALSE(b.IsLinked());

    a.Unlink();
    EXPECT_EQ(parent.GetFirstChild(), &c);
    b.SetParent(&parent);
    // A node linked again goes behind its siblings, not back to its old place.
    EXPECT_EQ(c.GetNextSibling(), &b);
}
