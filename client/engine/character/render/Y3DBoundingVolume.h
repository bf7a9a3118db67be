#pragma once

#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/render/RegisteredRenderObject.h"

#include <array>

class CY3DGeneralChrModel;

/// A box that follows one bone of a model: the description's volume, placed in the world by the node walk. It is
/// linked below its bone with the volume's centre and rotation as its local offset. It draws nothing.
class CY3DBoundingVolume : public CY3DTransformNode
{
public:
    /// `owner` may be null; the box is then relative to the world origin.
    CY3DBoundingVolume(const CY3DGeneralChrModel* owner, const CVector3& halfSize);

    void SetScale(float scale) { m_scale = scale; }
    /// The node update, then the world box.
    void Update() override;

    const CVector3& GetHalfSize() const { return m_worldHalfSize; }
    const CVector3& GetCenter() const { return m_center; }
    const std::array<CVector3, 3>& GetAxes() const { return m_axes; }

private:
    // Registered like the other character parts, with their drawing switched off.
    CRegisteredRenderObject m_faces{false};
    CRegisteredRenderObject m_edges{false};
    const CY3DGeneralChrModel* m_owner;
    float m_scale = 1.0f;
    CVector3 m_halfSize;
    CVector3 m_worldHalfSize;
    CVector3 m_center;
    std::array<CVector3, 3> m_axes{CVector3{1, 0, 0}, CVector3{0, 1, 0}, CVector3{0, 0, 1}};
};
