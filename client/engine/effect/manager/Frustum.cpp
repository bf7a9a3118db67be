/*
 * Takes the six planes of the view volume from the view-projection matrix and tests spheres
 * against them.
 */
#include "client/engine/effect/manager/Frustum.h"

#include "client/engine/graphics/device/DeviceStates.h"

void CFrustum::Build(IDirect3DDevice8* device)
{
    Build(GetTransform(device, D3DTS_VIEW) * GetTransform(device, D3DTS_PROJECTION));
}

void CFrustum::Build(const CMatrix& viewProjection)
{
    // A point is a row vector, so its clip x is its product with column 0. Inside means -w <= x <=
    // w, hence w + x and w - x; depth starts at 0, hence z alone.
    const CVector4 x = viewProjection.Column(0);
    const CVector4 y = viewProjection.Column(1);
    const CVector4 z = viewProjection.Column(2);
    const CVector4 w = viewProjection.Column(3);
    const CVector4 sides[] = {w + x, w - x, w - y, w + y, z, w - z};
    // Normalizing makes the plane product a true distance, comparable with a radius.
    for (size_t side = 0; side < m_planes.size(); ++side)
        m_planes[side] = PlaneNormalize(ToPlane(sides[side]));
}

bool CFrustum::IsSphereInside(const CVector3& center, float radius) const
{
    for (const CPlane& plane : m_planes)
    {
        if (PlaneDotCoord(plane, center) <= -radius)
            return false;
    }
    return true;
}
