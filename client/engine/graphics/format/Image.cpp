/*
 * Shrinks pictures by half for mip levels and resizes them to any size with a tent filter. All
 * four channels are averaged separately and alike, so the colour of a transparent pixel weighs as
 * much as that of an opaque one. Resizing uses one horizontal pass twice, turning the picture on
 * its side each time.
 */
#include "client/engine/graphics/format/Image.h"

#include <algorithm>
#include <cmath>

namespace
{
uint32_t MeanOfFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // Every other channel at once: the gaps between them take the carries.
    constexpr uint32_t kMask = 0x00FF00FF;
    // Adds 2 to each channel's sum before the division by 4, so halves round up: 1, 1, 0, 0 give
    // (2 + 2) / 4 = 1.
    constexpr uint32_t kRounding = 0x00020002;
    const auto mean = [&](int shift) {
        const uint32_t sum = (a >> shift & kMask) + (b >> shift & kMask) + (c >> shift & kMask) + (d >> shift & kMask);
        // The shift by 2 pushes the upper channel's fraction into the gap above the lower one; the
        // mask removes it.
        return ((sum + kRounding) >> 2 & kMask) << shift;
    };
    return mean(0) | mean(8);
}

struct Tap
{
    uint32_t source;
    float weight;
};

/// The source pixels under a tent that is one pixel wide on each side, in whichever picture has the larger pixels.
std::vector<Tap> FindTaps(uint32_t target, uint32_t sourceSize, uint32_t targetSize)
{
    const float scale = static_cast<float>(sourceSize) / targetSize;
    const float radius = std::max(scale, 1.0f);
    // Maps pixel centres, not corners. Going from 4 pixels to 2, target 0 centres on 0.5 with
    // radius 2 and reaches sources -1 to 2 with weights 0.25, 0.75, 0.75 and 0.25.
    const float center = (target + 0.5f) * scale - 0.5f;

    std::vector<Tap> taps;
    float total = 0;
    for (auto i = static_cast<int>(std::ceil(center - radius)); i < center + radius; ++i)
    {
        const float weight = 1 - std::abs(i - center) / radius;
        // Past the border the edge pixel is repeated and keeps its weight. The source needs at
        // least one pixel for this range to exist.
        taps.push_back({static_cast<uint32_t>(std::clamp(i, 0, static_cast<int>(sourceSize) - 1)), weight});
        total += weight;
    }
    // Brings the weights to a sum of 1, without which even areas would change brightness.
    for (Tap& tap : taps)
        tap.weight /= total;
    return taps;
}

/// Resizes the rows and turns them into columns, so that a second call finishes the job.
Image ResizeRowsAndTranspose(const Image& image, uint32_t width)
{
    // Width and height trade places. The pixels must start at 0, as the channels are merged in
    // with an or.
    Image result(image.height, width);
    for (uint32_t x = 0; x < width; ++x)
    {
        const std::vector<Tap> taps = FindTaps(x, image.width, width);
        for (uint32_t y = 0; y < image.height; ++y)
        {
            for (const int shift : {0, 8, 16, 24})
            {
                // Starting at one half makes the cut to an integer round to the nearest value.
                float sum = 0.5f;
                for (const Tap& tap : taps)
                    sum += tap.weight * (image.At(tap.source, y) >> shift & 0xFF);
                result.At(y, x) |= static_cast<uint32_t>(sum) << shift;
            }
        }
    }
    return result;
}
} // namespace

Image HalveImage(const Image& image)
{
    Image half(std::max(image.width / 2, 1u), std::max(image.height / 2, 1u));
    for (uint32_t y = 0; y < half.height; ++y)
    {
        const uint32_t top = 2 * y;
        // The limit matters for a side of 1, where the only row or column is counted twice. With
        // an odd side such as 5, the result has 2 pixels and the fifth is not read.
        const uint32_t bottom = std::min(top + 1, image.height - 1);
        for (uint32_t x = 0; x < half.width; ++x)
        {
            const uint32_t left = 2 * x;
            const uint32_t right = std::min(left + 1, image.width - 1);
            half.At(x, y) =
                MeanOfFour(image.At(left, top), image.At(right, top), image.At(left, bottom), image.At(right, bottom));
        }
    }
    return half;
}

Image ResizeImage(const Image& image, uint32_t width, uint32_t height)
{
    if (image.width == width && image.height == height)
        return image;
    // The first pass yields a picture of height by new width; the second scales the former height
    // and turns the picture upright again.
    return ResizeRowsAndTranspose(ResizeRowsAndTranspose(image, width), height);
}
