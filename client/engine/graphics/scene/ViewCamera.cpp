/*
 * Holds the view matrix, its inverse and the four side planes derived from them. Whichever of the
 * two matrices is set, the other is computed from it, and UpdateFrustum() then renews the position
 * and planes. The visibility tests read only those planes, so a new way to change the view must
 * end in UpdateFrustum() too.
 */
#include "client/engine/graphics/scene/ViewCamera.h"

#include "common/base/math/Projection.h"

#include <algorithm>
#include <cmath>

CViewCamera& CViewCamera::GetInstance()
{
    static CViewCamera camera;
    return camera;
}

void CViewCamera::Init(float aspect, float fieldOfView, float nearDistance, float farDistance)
{
    m_aspect = aspect;
    m_fieldOfView = fieldOfView;
    m_nearDistance = nearDistance;
    m_farDistance = farDistance;
    UpdateFrustum();
}

void CViewCamera::LookAt(const CVector3& eye, const CVector3& target)
{
    SetViewMatrix(MatrixLookAt(eye, target, kAxisY));
}

void CViewCamera::SetViewMatrix(const CMatrix& view)
{
    m_view = view;
    // A matrix without an inverse yields the identity here, which puts the eye at the origin.
    m_inverseView = MatrixInverse(view).value_or(MatrixIdentity());
    UpdateFrustum();
}

void CViewCamera::SetInverseViewMatrix(const CMatrix& inverseView)
{
    m_inverseView = inverseView;
    m_view = MatrixInverse(inverseView).value_or(MatrixIdentity());
    UpdateFrustum();
}

void CViewCamera::SetPosition(const CVector3& eye)
{
    // The inverse view is the camera's own world transform, so replacing its translation moves the
    // eye and leaves the axes alone.
    CMatrix moved = m_inverseView;
    moved.SetTranslation(eye);
    SetInverseViewMatrix(moved);
}

CVector3 CViewCamera::GetDirection() const
{
    // Rows 0, 1 and 2 of the inverse view are the camera's right, up and forward axes in world
    // space.
    return m_inverseView.Row(2);
}

CVector3 CViewCamera::GetUpVector() const
{
    return m_inverseView.Row(1);
}

float CViewCamera::GetYaw() const
{
    const CVector3 forward = GetDirection();
    return std::atan2(forward.x, forward.z);
}

float CViewCamera::GetPitch() const
{
    const CVector3 forward = GetDirection();
    // Negated because y points up: a forward of (0, -1, 1) gives +0.785, looking down.
    return -std::atan2(forward.y, std::hypot(forward.x, forward.z));
}

bool CViewCamera::IsSphereVisible(const CVector3& center, float radius) const
{
    return std::none_of(m_planes.begin(), m_planes.end(),
                        [&](const FrustumPlane& plane) { return plane.DistanceTo(center) < -radius; });
}

bool CViewCamera::IsBoxVisible(const CVector3& minimum, const CVector3& maximum) const
{
    return std::all_of(m_planes.begin(), m_planes.end(), [&](const FrustumPlane& plane) {
        // Picks the corner farthest along the plane's normal. If even that one is not inside, the
        // whole box is outside, so one corner per plane is enough.
        const CVector3 innermost{plane.normal.x > 0 ? maximum.x : minimum.x, plane.normal.y > 0 ? maximum.y : minimum.y,
                                 plane.normal.z > 0 ? maximum.z : minimum.z};
        return plane.DistanceTo(innermost) > 0;
    });
}

void CViewCamera::UpdateFrustum()
{
    m_lookAtPoint.reset();
    m_position = m_inverseView.GetTranslation();

    // The far corners are kept relative to the eye, which spares the normals the rounding of large coordinates.
    const float halfHeight = std::tan(m_fieldOfView / 2) * m_farDistance;
    // Aspect is height over width, hence the division: at 0.75, a half height of 300 gives a half
    // width of 400. The far distance scales the corners evenly and cancels out of the normals,
    // which is why SetFarDistance() need not update the planes.
    const float halfWidth = halfHeight / m_aspect;
    const auto corner = [&](float right, float up) {
        return Vec3TransformNormal({right * halfWidth, up * halfHeight, m_farDistance}, m_inverseView);
    };
    // The order of the corners decides the side the normal faces. For the top, going from right to
    // left makes it point down and forward, into the view; swapping the two would turn the test
    // around.
    const auto planeThrough = [&](const CVector3& first, const CVector3& second) {
        return FrustumPlane{m_position, Vec3Cross(first, second - first).GetNormalized()};
    };
    m_planes[kTop] = planeThrough(corner(1, 1), corner(-1, 1));
    m_planes[kBottom] = planeThrough(corner(-1, -1), corner(1, -1));
    m_planes[kLeft] = planeThrough(corner(-1, 1), corner(-1, -1));
    m_planes[kRight] = planeThrough(corner(1, -1), corner(1, 1));
}
