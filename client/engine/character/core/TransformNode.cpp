/*
 * Keeps the nodes in first-child and next-sibling lists, with the roots in a global list of their
 * own, and derives world transforms from them. `SetParent` and `Unlink` edit the lists, which own
 * no node. `UpdateAll` walks them and calls `Update` on a parent before its children, because a
 * child reads its parent's finished world transform.
 */
#include "client/engine/character/core/TransformNode.h"

#include "common/base/math/Scalar.h"

#include <vector>

namespace
{
CY3DTransformNode* g_firstRoot = nullptr;
int g_linkedCount = 0;

/// The node whose next sibling is `node`, or null when `node` is the first of its list.
CY3DTransformNode* FindPredecessor(CY3DTransformNode* first, const CY3DTransformNode* node)
{
    for (CY3DTransformNode* at = first; at; at = at->GetNextSibling())
        if (at->GetNextSibling() == node)
            return at;
    return nullptr;
}
} // namespace

CY3DTransformNode* CY3DTransformNode::NotLinked()
{
    // Only its address is used.
    static char marker;
    // Null as a parent already means a root, so a node in no list needs a third value. It must
    // never be dereferenced.
    return reinterpret_cast<CY3DTransformNode*>(&marker);
}

CY3DTransformNode::~CY3DTransformNode()
{
    Unlink();
    for (CY3DTransformNode* child = m_firstChild; child;)
    {
        // Read before the child's own link is cleared, or the walk would end after one child.
        CY3DTransformNode* const next = child->m_nextSibling;
        child->m_parent = NotLinked();
        child->m_nextSibling = nullptr;
        child = next;
    }
    if (m_counted)
        --g_linkedCount;
}

void CY3DTransformNode::SetParent(CY3DTransformNode* parent)
{
    // A root that is given null stays where it is in the list. A node that is not linked passes
    // this test even with null, since its parent is the marker.
    if (parent == m_parent)
        return;
    Unlink();

    // The list heads are tested rather than the count of linked nodes, which unlinking does not lower.
    CY3DTransformNode*& first = parent ? parent->m_firstChild : g_firstRoot;
    if (!first)
        first = this;
    else
    {
        // Appending keeps siblings in the order they were linked, at the cost of a walk over all
        // of them.
        CY3DTransformNode* last = first;
        while (last->m_nextSibling)
            last = last->m_nextSibling;
        last->m_nextSibling = this;
    }
    m_parent = parent;
    m_nextSibling = nullptr;

    // Counts a node once, however often it is linked again; the destructor takes it off.
    if (!m_counted)
    {
        m_counted = true;
        ++g_linkedCount;
    }
}

void CY3DTransformNode::Unlink()
{
    if (!IsLinked())
        return;

    // Relies on the test above: the marker of an unlinked node would be followed here as if it
    // were a parent.
    CY3DTransformNode*& first = m_parent ? m_parent->m_firstChild : g_firstRoot;
    if (first == this)
        first = m_nextSibling;
    else if (CY3DTransformNode* const before = FindPredecessor(first, this))
        before->m_nextSibling = m_nextSibling;
    m_parent = NotLinked();
    m_nextSibling = nullptr;
}

void CY3DTransformNode::Update()
{
    if (CY3DTransformNode* const parent = GetParent())
    {
        worldPosition = parent->worldPosition + QuaternionRotateVector(localPosition, parent->worldRotation);
        worldRotation = QuaternionProduct(parent->worldRotation, localRotation);
    }
    else
    {
        worldPosition = localPosition;
        worldRotation = localRotation;
    }

    // Chains the pivots in list order into one offset and one turn, in the node's own frame. A
    // half turn about Y through (1, 0, 0) takes the offset from 0 to (-1, 0, 0), turns it to (1,
    // 0, 0) and ends at (2, 0, 0).
    CVector3 offset;
    CQuaternion turn;
    for (const Pivot& pivot : m_pivots)
    {
        offset = QuaternionRotateVector(offset - pivot.point, pivot.rotation) + pivot.point;
        turn = QuaternionProduct(pivot.rotation, turn);
    }
    // The offset needs the rotation from before the pivots' turn, so the position is changed
    // first.
    worldPosition += QuaternionRotateVector(offset, worldRotation);
    worldRotation = QuaternionProduct(worldRotation, turn);

    worldMatrix = MatrixFromQuaternion(worldRotation, worldPosition);
}

void CY3DTransformNode::UpdateAll()
{
    // Static, so that its memory is kept between frames. An `Update` must therefore not call
    // `UpdateAll`, which would clear the stack in mid-walk.
    static std::vector<CY3DTransformNode*> stack;
    stack.clear();
    if (g_firstRoot)
        stack.push_back(g_firstRoot);
    while (!stack.empty())
    {
        CY3DTransformNode* const node = stack.back();
        stack.pop_back();
        if (node->m_nextSibling)
        {
            // Siblings are other characters' parts: their loads overlap this subtree's work.
            __builtin_prefetch(node->m_nextSibling);
            // Pushed below the child, so the whole subtree is finished before the sibling. It is
            // also pushed before the test of `hidden`, so a hidden node cuts off its own subtree
            // but not its siblings.
            stack.push_back(node->m_nextSibling);
        }
        if (node->hidden)
            continue;
        node->Update();
        if (node->m_firstChild)
            stack.push_back(node->m_firstChild);
    }
}

CY3DTransformNode* CY3DTransformNode::GetFirstRoot()
{
    return g_firstRoot;
}

int CY3DTransformNode::GetLinkedCount()
{
    return g_linkedCount;
}

void CY3DTransformNode::ReserveTransforms(size_t count)
{
    if (m_pivots.size() < count)
        m_pivots.resize(count);
}

void CY3DTransformNode::SetTransform(size_t index, float pivotX, float pivotY, float pivotZ, float axisX, float axisY,
                                     float axisZ, float degrees)
{
    if (index >= m_pivots.size())
        return;
    m_pivots[index] = {{pivotX, pivotY, pivotZ},
                       QuaternionFromAxisAngle({axisX, axisY, axisZ}, degrees * kRadiansPerDegree)};
}
