#pragma once

#include "common/base/Bytes.h"
#include "common/base/math/Vector3.h"

#include <array>

namespace sample
{
using OctreeCorners = std::array<CVector3, 3>;

/// The node records of a tree of `levels` levels in the smallest cube around the triangles. Only leaves list triangles,
/// each of them those whose bounding boxes touch it, and empty branches are left out.
Bytes WriteOctreeNodes(std::span<const OctreeCorners> triangles, int levels);

/// A collision file: the triangle count, the triangles and the node records.
Bytes WriteOctreeFile(std::span<const OctreeCorners> triangles, int levels);
} // namespace sample
