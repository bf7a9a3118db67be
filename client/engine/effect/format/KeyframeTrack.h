/*
 * Keeps one parameter's keys sorted by frame, with at most one key for a frame, and blends between
 * neighbours on demand. The list constructor and `Load` both insert through `Set`, which keeps
 * that order, and `FindKey` and `Interpolate` depend on it, since their lookups are binary
 * searches by `FirstFrom`.
 */
#pragma once

#include "common/base/ByteReader.h"
#include "common/base/math/Color.h"
#include "common/base/math/Quaternion.h"
#include "common/base/math/Scalar.h"

#include <algorithm>
#include <initializer_list>

/// One parameter of an effect element over the effect's frames. A colour track holds 0xAARRGGBB words.
template <class T>
class CKeyframeTrack
{
public:
    struct Key
    {
        uint16_t frame;
        T value;
    };

    CKeyframeTrack() = default;
    CKeyframeTrack(std::initializer_list<Key> keys)
    {
        for (const Key& key : keys)
            Set(key);
    }

    static CKeyframeTrack Constant(const T& value) { return {{0, value}}; }

    void Load(CByteReader& in)
    {
        m_keys.clear();
        // The braces fix the order of reading: first the frame, then the value. When the data
        // repeats a frame, the later value wins.
        for (size_t left = in.Count(in.U16(), sizeof(uint16_t) + sizeof(T)); left > 0; --left)
            Set({in.U16(), in.Value<T>()});
    }

    /// In frame order.
    std::span<const Key> Keys() const { return m_keys; }

    const T* FindKey(int frame) const
    {
        const auto key = FirstFrom(frame);
        return key != m_keys.end() && key->frame == frame ? &key->value : nullptr;
    }

    /// False when the track has no key. After the last key the value holds; before the first it is extrapolated.
    bool Interpolate(float frame, T& value) const
    {
        if (m_keys.empty())
            return false;

        // Finds the two keys to blend. With keys at 10 and 20, frame 15 gives the fraction 0.5;
        // frame 5 finds the first key, so `next` moves on to 20 and the fraction is -0.5. That
        // move also keeps `next[-1]` inside the vector. With a single key it reaches the end, and
        // the key's value holds.
        auto next = FirstFrom(TruncateToInt(std::ceil(frame)));
        if (next == m_keys.begin())
            ++next;
        const Key& previous = next[-1];
        value = next == m_keys.end()
                    ? previous.value
                    : Blend(previous.value, next->value, (frame - previous.frame) / (next->frame - previous.frame));
        return true;
    }

private:
    auto FirstFrom(int frame) const { return std::ranges::lower_bound(m_keys, frame, {}, &Key::frame); }

    void Set(const Key& key)
    {
        const auto place = m_keys.begin() + (FirstFrom(key.frame) - m_keys.begin());
        if (place != m_keys.end() && place->frame == key.frame)
            *place = key;
        else
            m_keys.insert(place, key);
    }

    static T Blend(const T& from, const T& to, float fraction)
    {
        if constexpr (std::is_same_v<T, uint32_t>)
            return LerpColor(from, to, fraction);
        else if constexpr (std::is_same_v<T, CQuaternion>)
            return QuaternionSlerp(from, to, fraction);
        else
            return Lerp(from, to, fraction);
    }

    std::vector<Key> m_keys;
};

using FloatTrack = CKeyframeTrack<float>;
using ColorTrack = CKeyframeTrack<uint32_t>;
using VectorTrack = CKeyframeTrack<CVector3>;
using RotationTrack = CKeyframeTrack<CQuaternion>;
