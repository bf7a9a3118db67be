/*
 * Blends packed colours and packs float ones, one channel at a time.
 */
#include "common/base/math/Color.h"

#include "common/base/math/Scalar.h"

#include <algorithm>
#include <cmath>

uint32_t LerpColor(uint32_t from, uint32_t to, float fraction)
{
    // 2.25 becomes 0.25 and 2 becomes 0, but exactly 1 stays and gives `to`.
    if (fraction > 1)
        fraction -= std::trunc(fraction);

    const auto blend = [=](uint8_t (*channelOf)(uint32_t)) {
        const int32_t change = TruncateToInt(double{fraction} * (channelOf(to) - channelOf(from)));
        // A negative change wraps and the sum wraps back: from 200 to 100 at 0.255 gives 200 - 25
        // = 175.
        return channelOf(from) + static_cast<uint32_t>(change);
    };
    return MakeArgb(blend(AlphaOf), blend(RedOf), blend(GreenOf), blend(BlueOf));
}

uint32_t ToArgb(const ColorValue& color)
{
    const auto toByte = [](float channel) { return std::clamp(TruncateToInt(channel * 255 + 0.5f), 0, 255); };
    return MakeArgb(toByte(color.a), toByte(color.r), toByte(color.g), toByte(color.b));
}
