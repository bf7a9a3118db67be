#pragma once

#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/render/RegisteredRenderObject.h"
#include "client/engine/graphics/device/Vertices.h"

#include <array>

class CTextureLoadRequest;
class CY3DAttachmentObject;

/// The string of a bow: lines from the two ends of the weapon to a third point, which is the drawing hand while the
/// string is held and swings back to the middle once released. Each line is drawn seven times, slightly apart, so
/// that it reads as a cord. Drawn in the additive pass, from memory, relative to the model. Main thread only.
class CY3DStringTrail : public CRegisteredRenderObject, public CY3DTransformNode
{
public:
    static constexpr int kGroups = 7;
    static constexpr int kReleaseFrames = 8;

    /// Hidden until the model mounts the weapon.
    CY3DStringTrail(const CY3DAttachmentObject& owner, const CY3DTransformNode* hand,
                    const CTextureLoadRequest* texture);

    /// The hand holds the string.
    void Start();
    /// The hand lets go.
    void Stop();
    bool IsActive() const { return m_active; }

    /// Hides or shows the render object and the node together.
    void SetHidden(bool hidden);

    /// The node update: places the string for this frame.
    void Update() override;

    bool IsAdditive() const override { return true; }
    void RenderAdditive() override;

    /// The point that the string is drawn to.
    const CVector3& GetPullPoint() const { return m_vertices[1].position; }
    std::span<const ColoredTexturedVertex> GetVertices() const { return m_vertices; }

private:
    const CY3DAttachmentObject& m_owner;
    const CY3DTransformNode* m_hand;
    const CTextureLoadRequest* m_textureRequest;
    std::array<ColoredTexturedVertex, 4 * kGroups> m_vertices{};
    CVector3 m_releaseOffset;
    int m_releaseCounter = 0;
    bool m_active = false;
};
