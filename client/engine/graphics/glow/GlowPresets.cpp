/*
 * Holds a looping list of colour keys for each glow level and blends linearly between neighbouring
 * keys. Both functions take levels from 1, while the table starts at 0; level 0 has no entry, so
 * callers must handle it themselves.
 */
#include "client/engine/graphics/glow/GlowPresets.h"

#include <cstdint>
#include <span>

namespace
{
/// A colour, and the ticks that it takes to turn into the next one. The last turns into the first.
struct GlowKey
{
    uint8_t red, green, blue;
    int duration;
};

// Fades over 60 ticks to the second colour and over 30 to black, stays black for 150 because two
// black keys follow each other, and returns in 30: 270 ticks in all.
constexpr GlowKey kLevel1[] = {{47, 45, 39, 60}, {111, 49, 7, 30}, {0, 0, 0, 150}, {0, 0, 0, 30}};
constexpr GlowKey kLevel2[] = {{47, 45, 39, 60}, {65, 110, 111, 30}, {0, 0, 0, 150}, {0, 0, 0, 30}};
constexpr GlowKey kLevel3[] = {{47, 45, 39, 60}, {131, 103, 37, 30}, {0, 0, 0, 150}, {0, 0, 0, 30}};
constexpr GlowKey kLevel4[] = {{38, 56, 114, 40}, {137, 118, 122, 15}};
constexpr GlowKey kLevel5[] = {{95, 13, 119, 46}, {164, 14, 81, 19}};
constexpr GlowKey kLevel6[] = {{135, 158, 13, 48}, {50, 50, 51, 53}, {16, 19, 117, 21}, {128, 11, 138, 49}};
constexpr GlowKey kLevel7[] = {{59, 130, 143, 56}, {145, 130, 136, 28}};

constexpr std::span<const GlowKey> kPresets[kMaxGlowLevel] = {kLevel1, kLevel2, kLevel3, kLevel4,
                                                              kLevel5, kLevel6, kLevel7};

float MixChannel(uint8_t from, uint8_t to, float share)
{
    return (static_cast<float>(from) + share * static_cast<float>(to - from)) / 255.0f;
}
} // namespace

int GetGlowCycleLength(int level)
{
    int length = 0;
    for (const GlowKey& key : kPresets[level - 1])
        length += key.duration;
    return length;
}

ColorValue GetGlowColor(int level, int tick)
{
    const std::span<const GlowKey> keys = kPresets[level - 1];
    size_t index = 0;
    // Ends only because the tick is below the cycle length; a larger one would run past the last
    // key. Tick 75 of level 1 becomes tick 15 of the second key, a share of 0.5, so red is halfway
    // from 111 to 0.
    while (tick >= keys[index].duration)
        tick -= keys[index++].duration;

    const GlowKey& from = keys[index];
    const GlowKey& to = keys[(index + 1) % keys.size()];
    const float share = static_cast<float>(tick) / static_cast<float>(from.duration);
    return {MixChannel(from.red, to.red, share), MixChannel(from.green, to.green, share),
            MixChannel(from.blue, to.blue, share), 1.0f};
}
