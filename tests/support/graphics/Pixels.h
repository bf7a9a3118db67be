#pragma once

// Looking at frames. Colours are compared without their alpha, so 0xFF0000 and 0xFFFF0000 are the same red.

#include "client/engine/graphics/format/Image.h"

#include <gtest/gtest.h>
#include <string_view>

namespace test
{
/// What the open device has drawn. Call it after the scene has ended and before it is presented.
Image ReadBackBuffer();

/// Saves build/captures/<name>.png.
void SavePng(std::string_view name, const Image& image);

/// The largest difference in red, green or blue.
int ColorDifference(uint32_t a, uint32_t b);

/// For `EXPECT_TRUE(IsColor(frame.At(10, 20), 0xFF0000))`, which then prints both colours.
testing::AssertionResult IsColor(uint32_t actual, uint32_t expected, int tolerance = 2);

size_t CountPixels(const Image& image, uint32_t color, int tolerance = 2);
size_t CountOtherPixels(const Image& image, uint32_t background, int tolerance = 2);

/// How many pixels differ between two frames of one size.
size_t CountChangedPixels(const Image& before, const Image& after, int tolerance = 2);

/// The part of the image with that corner and size, which must lie inside it.
Image Crop(const Image& image, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
} // namespace test
