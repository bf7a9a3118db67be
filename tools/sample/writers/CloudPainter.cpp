/*
 * Paints tiling noise as white clouds, using density as opacity.
 */
#include "tools/sample/writers/CloudPainter.h"

#include "tools/sample/writers/Canvas.h"

namespace sample
{
Image PaintClouds(uint32_t seed)
{
    constexpr int kSize = 256;
    constexpr float kClearBelow = 0.5f;
    constexpr float kSolidAbove = 0.8f;
    const Paint clouds = [seed](CVector2 place) {
        const float density = TilingNoise(place / kSize, 4, seed, 5);
        // A density of 0.65 lies halfway between the limits and gives half-opaque white. Both ends
        // are white, so only alpha varies.
        return MixColors(0x00FFFFFF, 0xFFFFFFFF, (density - kClearBelow) / (kSolidAbove - kClearBelow));
    };
    return CCanvas(kSize, kSize, clouds).GetImage();
}
} // namespace sample
