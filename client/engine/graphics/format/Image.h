#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A picture in memory: 0xAARRGGBB pixels, top row first.
struct Image
{
    Image() = default;
    Image(uint32_t width, uint32_t height, uint32_t color = 0)
        : width(width), height(height), pixels(size_t{width} * height, color)
    {
    }

    uint32_t& At(uint32_t x, uint32_t y) { return pixels[size_t{y} * width + x]; }
    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t{y} * width + x]; }

    bool operator==(const Image&) const = default;

    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

/// The next mip level: each pixel is the mean of four. A side of 1 stays 1.
Image HalveImage(const Image& image);

/// A picture that is not empty, stretched or shrunk with a linear filter.
Image ResizeImage(const Image& image, uint32_t width, uint32_t height);
