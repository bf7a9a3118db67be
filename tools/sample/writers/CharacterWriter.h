#pragma once

// The binary files of the character library: skeletons and animation packs.

#include "common/base/Bytes.h"
#include "common/base/math/Quaternion.h"

#include <vector>

namespace sample
{
struct SkeletonBone
{
    int parent = -1;
    CMatrix inverseBind;
    int holder = 0;
    int track = 0;
};

/// Holders and tracks are written only for two holders or more.
Bytes WriteSkeleton(const std::vector<SkeletonBone>& bones, int holderCount);

struct PackTrack
{
    std::vector<std::pair<int, CVector3>> positions; ///< By frame, ascending.
    std::vector<std::pair<int, CQuaternion>> rotations;
};

Bytes WriteAniPack(const std::vector<PackTrack>& tracks, int frameCount);
} // namespace sample
