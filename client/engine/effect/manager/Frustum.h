#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Plane.h"

#include <array>

/// The six sides of the device's view volume, facing inward: left, right, top, bottom, near and far.
class CFrustum
{
public:
    /// From the device's view and projection transforms.
    void Build(IDirect3DDevice8* device);
    void Build(const CMatrix& viewProjection);

    /// False as soon as the sphere lies wholly outside one side; a sphere that only touches a side from outside, at
    /// exactly its radius, is outside too.
    bool IsSphereInside(const CVector3& center, float radius) const;

    const std::array<CPlane, 6>& GetPlanes() const { return m_planes; }

private:
    std::array<CPlane, 6> m_planes{};
};
