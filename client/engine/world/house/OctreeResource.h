#pragma once

#include "client/engine/graphics/resource/FileResource.h"
#include "client/engine/world/format/CollisionOctree.h"

/// A house's collision file, shared through the resource registry. Whoever sets up the resource factory registers it
/// as `ResourceKind::Octree`.
class COctreeResource : public CFileResource, public CCollisionOctree
{
public:
    bool Load() override { return GetBuffer() && Read(GetBuffer()->Data()); }
    bool Finish() override { return true; }
};
