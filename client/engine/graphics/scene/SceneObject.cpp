/*
 * Culls an object against the view camera by a sphere or box placed at its world position.
 */
#include "client/engine/graphics/scene/SceneObject.h"

#include "client/engine/graphics/scene/ViewCamera.h"

#include <algorithm>

void CSceneObject::CalcRadius()
{
    // Measured from the object's origin, which is also the sphere's centre in IsInFrustum().
    m_radius = std::max(Vec3Length(m_box.maximum), Vec3Length(m_box.minimum));
}

bool CSceneObject::IsInFrustum() const
{
    return CViewCamera::GetInstance().IsSphereVisible(GetPosition(), m_radius);
}

bool CSceneObject::IsBoxVisible() const
{
    const CVector3 position = GetPosition();
    return CViewCamera::GetInstance().IsBoxVisible(position + m_box.minimum, position + m_box.maximum);
}
