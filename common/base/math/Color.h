#pragma once

// A colour is a 32-bit word, 0xAARRGGBB, as in Direct3D and the data files.

#include <cstdint>

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

/// Takes the low 8 bits of each channel.
constexpr uint32_t MakeArgb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return (alpha & 0xFF) << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

constexpr uint8_t AlphaOf(uint32_t color)
{
    return static_cast<uint8_t>(color >> 24);
}

constexpr uint8_t RedOf(uint32_t color)
{
    return static_cast<uint8_t>(color >> 16);
}

constexpr uint8_t GreenOf(uint32_t color)
{
    return static_cast<uint8_t>(color >> 8);
}

constexpr uint8_t BlueOf(uint32_t color)
{
    return static_cast<uint8_t>(color);
}

[[nodiscard]] constexpr uint32_t WithAlpha(uint32_t color, uint32_t alpha)
{
    return (color & 0x00FFFFFF) | alpha << 24;
}

/// Blends each channel, truncating toward `from`. A fraction above 1 counts only with what follows its point.
[[nodiscard]] uint32_t LerpColor(uint32_t from, uint32_t to, float fraction);

/// Channels from 0 to 1, laid out as in Direct3D's lights and materials.
struct ColorValue
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const ColorValue&) const = default;
};

constexpr ColorValue ToColorValue(uint32_t color)
{
    return {RedOf(color) / 255.0f, GreenOf(color) / 255.0f, BlueOf(color) / 255.0f, AlphaOf(color) / 255.0f};
}

/// Clamps and rounds each channel.
uint32_t ToArgb(const ColorValue& color);
