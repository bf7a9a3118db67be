#pragma once

#include "common/base/math/Quaternion.h"

#include <cstdint>
#include <vector>

/// As stored in an animation pack.
template <class Value>
struct TrackKey
{
    int16_t frame = 0;
    int16_t padding = 0;
    Value value;
};

using PositionKey = TrackKey<CVector3>;
using RotationKey = TrackKey<CQuaternion>;

static_assert(sizeof(PositionKey) == 16 && sizeof(RotationKey) == 20);

/// The motion of one bone. Keys are in ascending order of frame.
struct KeyTrack
{
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
};

/// Where a frame falls among keys: `fraction` of the way from the key `index` to the next.
struct KeyPlace
{
    size_t index = 0;
    float fraction = 0;
};

/// Interpolates between keys, and holds the first and last before and after them. A track without keys of one kind
/// leaves that output as it is. Returns the place among the rotation keys, or failing those the position keys.
KeyPlace SampleVec3Track(const KeyTrack& track, float frame, CVector3& position, CQuaternion& rotation);
