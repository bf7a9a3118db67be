/*
 * Samples a bone's keys at a fractional frame: finds the keys around it, then blends positions
 * linearly and rotations spherically.
 */
#include "client/engine/character/format/KeyTrack.h"

#include "common/base/math/Scalar.h"

#include <algorithm>

namespace
{
template <class Value>
KeyPlace FindPlace(const std::vector<TrackKey<Value>>& keys, float frame)
{
    // Needs at least one key, which `SampleVec3Track` checks before it samples.
    if (frame >= keys.back().frame)
        return {.index = keys.size() - 1};

    // The last key is left out of the search, so `next` always points to a key.
    const auto next = std::partition_point(keys.begin(), keys.end() - 1,
                                           [=](const TrackKey<Value>& key) { return key.frame < frame; });
    const auto index = static_cast<size_t>(next - keys.begin());
    if (index == 0 || next->frame == frame)
        return {.index = index};

    // With keys at 0, 10 and 20, frame 14 finds the key at 20 and gives index 1 and fraction 0.4.
    const float start = keys[index - 1].frame;
    return {.index = index - 1, .fraction = (frame - start) / (next->frame - start)};
}

template <class Value, class Blend>
KeyPlace Sample(const std::vector<TrackKey<Value>>& keys, float frame, Value& value, Blend blend)
{
    const KeyPlace place = FindPlace(keys, frame);
    const Value& from = keys[place.index].value;
    // The last key has no successor; its fraction is 0, so none is read.
    value = place.fraction == 0 ? from : blend(from, keys[place.index + 1].value, place.fraction);
    return place;
}
} // namespace

KeyPlace SampleVec3Track(const KeyTrack& track, float frame, CVector3& position, CQuaternion& rotation)
{
    KeyPlace place;
    if (!track.positions.empty())
        place = Sample(track.positions, frame, position, Lerp<CVector3>);
    // Sampled second, so that the place among the rotations replaces that of the positions.
    if (!track.rotations.empty())
        place = Sample(track.rotations, frame, rotation, QuaternionSlerp);
    return place;
}
