#pragma once

#include "client/engine/effect/format/KeyframeTrack.h"
#include "common/base/math/Color.h"

namespace sample
{
/// Clear at both ends, and `color` through the middle three fifths.
inline ColorTrack FadeInAndOut(uint32_t color, uint16_t last)
{
    const uint32_t clear = WithAlpha(color, 0);
    return {{0, clear},
            {static_cast<uint16_t>(last / 5), color},
            {static_cast<uint16_t>(last * 3 / 5), color},
            {last, clear}};
}

/// `color` at once, clear at the end.
inline ColorTrack FadeOut(uint32_t color, uint16_t last)
{
    return {{0, color}, {last, WithAlpha(color, 0)}};
}

inline FloatTrack Grow(float from, float to, uint16_t last)
{
    return {{0, from}, {last, to}};
}
} // namespace sample
