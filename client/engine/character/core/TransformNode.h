#pragma once

#include "common/base/math/Quaternion.h"

#include <cstdint>
#include <vector>

/// A node of the one hierarchy of every placed part of every character: bones, mounted attachments, bounding volumes
/// and weapon trails. `UpdateAll` computes each node's world transform once a frame, parents before children.
/// Main thread only; the hierarchy is global and not locked.
class CY3DTransformNode
{
public:
    /// A rotation about a pivot point, applied after the local offset.
    struct Pivot
    {
        CVector3 point;
        CQuaternion rotation;
    };

    CY3DTransformNode() = default;
    CY3DTransformNode(const CY3DTransformNode&) = delete;
    CY3DTransformNode& operator=(const CY3DTransformNode&) = delete;
    /// Unlinks the node, and leaves its children unlinked; their owners are expected to have unlinked them already.
    virtual ~CY3DTransformNode();

    /// Appends the node to the children of `parent`, or with null to the roots. A node that is linked already is
    /// unlinked first and keeps no world placement: its callers set the local offset right after.
    void SetParent(CY3DTransformNode* parent);
    /// Takes the node out of its parent's children, or out of the roots. Its children stay attached to it.
    void Unlink();
    bool IsLinked() const { return m_parent != NotLinked(); }
    CY3DTransformNode* GetParent() const { return IsLinked() ? m_parent : nullptr; }
    CY3DTransformNode* GetFirstChild() const { return m_firstChild; }
    CY3DTransformNode* GetNextSibling() const { return m_nextSibling; }

    /// The world transform from the parent's, which must be up to date.
    virtual void Update();

    /// Every linked node that is not hidden, nor below a hidden node, parents first.
    static void UpdateAll();
    static CY3DTransformNode* GetFirstRoot();
    /// Nodes ever linked and not yet destroyed.
    static int GetLinkedCount();

    /// Grows the pivot list to `count` entries of no rotation; never shortens it.
    void ReserveTransforms(size_t count);
    /// Entry `index` turns by `degrees` about `axis` through `pivot`; an index beyond the list is ignored.
    void SetTransform(size_t index, float pivotX, float pivotY, float pivotZ, float axisX, float axisY, float axisZ,
                      float degrees);
    const std::vector<Pivot>& GetPivots() const { return m_pivots; }

    /// Not 0 hides the node and its subtree from the update.
    uint32_t hidden = 0;
    CVector3 worldPosition;
    CQuaternion worldRotation;
    CVector3 localPosition;
    CQuaternion localRotation;
    CMatrix worldMatrix;
    /// Written each frame by the owning model into mounted attachments, for their drawing.
    CVector3 ownerPosition;

private:
    static CY3DTransformNode* NotLinked();

    std::vector<Pivot> m_pivots;
    CY3DTransformNode* m_parent = NotLinked();
    CY3DTransformNode* m_nextSibling = nullptr;
    CY3DTransformNode* m_firstChild = nullptr;
    bool m_counted = false;
};

/// A bone of a model: a node, and the animation holder and pack track that drive it.
class CY3DBone : public CY3DTransformNode
{
public:
    int holderIndex = 0;
    int trackIndex = 0;
};
