/*
 * Grows a box, component by component, from the bounds it already holds, so the starting bounds
 * always count too.
 */
#pragma once

#include "common/base/math/Vector3.h"

/// An axis-aligned bounding box.
struct MeshBox
{
    CVector3 minimum;
    CVector3 maximum;

    void Include(const CVector3& point)
    {
        minimum = Vec3Min(point, minimum);
        maximum = Vec3Max(point, maximum);
    }

    void Include(const MeshBox& other)
    {
        Include(other.minimum);
        Include(other.maximum);
    }
};
