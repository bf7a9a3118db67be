/*
 * Reads rendered frames back and compares their pixels. Every comparison goes through one colour
 * distance, the largest difference in a single channel, and a pixel matches when that distance is
 * at most the tolerance.
 */
#include "tests/support/graphics/Pixels.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/texture/Surface.h"
#include "common/base/Format.h"
#include "common/base/math/Color.h"
#include "tests/support/Png.h"

#include <algorithm>

namespace test
{
Image ReadBackBuffer()
{
    ComPtr<IDirect3DSurface8> backBuffer;
    BaseGraphicsLayer::GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put());
    // Throws when the surface could not be read, so a failed read never passes for an empty
    // picture.
    return ReadSurface(backBuffer.Get()).value();
}

void SavePng(std::string_view name, const Image& image)
{
    SavePng(name, static_cast<int>(image.width), static_cast<int>(image.height), image.pixels);
}

int ColorDifference(uint32_t a, uint32_t b)
{
    // For 0x102030 and 0x122B30 the channels differ by 2, 11 and 0, so the result is 11.
    return std::max(
        {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

testing::AssertionResult IsColor(uint32_t actual, uint32_t expected, int tolerance)
{
    // Clearing the alpha keeps both colours at six digits in the message.
    return testing::AssertionResult(ColorDifference(actual, expected) <= tolerance)
           << Format("%06X against %06X", WithAlpha(actual, 0), WithAlpha(expected, 0));
}

size_t CountPixels(const Image& image, uint32_t color, int tolerance)
{
    return static_cast<size_t>(std::ranges::count_if(
        image.pixels, [=](uint32_t pixel) { return ColorDifference(pixel, color) <= tolerance; }));
}

size_t CountOtherPixels(const Image& image, uint32_t background, int tolerance)
{
    return image.pixels.size() - CountPixels(image, background, tolerance);
}

size_t CountChangedPixels(const Image& before, const Image& after, int tolerance)
{
    size_t count = 0;
    // Pixels are paired by index, not by position. A shorter second image makes at() throw; extra
    // pixels in a longer one are ignored.
    for (size_t k = 0; k < before.pixels.size(); ++k)
        count += ColorDifference(before.pixels[k], after.pixels.at(k)) > tolerance;
    return count;
}

// With left 10 and top 20, pixel (0, 0) of the result is pixel (10, 20) of the source.
Image Crop(const Image& image, uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    Image part(width, height);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
            part.At(x, y) = image.At(left + x, top + y);
    }
    return part;
}
} // namespace test
