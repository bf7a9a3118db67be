/*
 * Recomputes a box's world centre, half size and axes whenever its node is updated.
 */
#include "client/engine/character/render/Y3DBoundingVolume.h"

#include "client/engine/character/model/Y3DGeneralChrModel.h"

CY3DBoundingVolume::CY3DBoundingVolume(const CY3DGeneralChrModel* owner, const CVector3& halfSize)
    : m_owner(owner), m_halfSize(halfSize), m_worldHalfSize(halfSize)
{
}

void CY3DBoundingVolume::Update()
{
    // Must come first: the lines below read the world position and rotation of the node.
    CY3DTransformNode::Update();
    // The scale applies to the offset, not to the owner's position: owner at 10, offset 3 and
    // scale 2 give 16.
    m_center = m_owner ? m_owner->GetPosition() + m_scale * worldPosition : worldPosition;
    m_worldHalfSize = m_halfSize * m_scale;
    const CMatrix rotation = MatrixFromQuaternion(worldRotation);
    m_axes = {rotation.Row(0), rotation.Row(1), rotation.Row(2)};
}
