#pragma once

#include <cstddef>

/// The switches of the post effect: the after-image, then the filters. Of several filters that are on, the last shows.
enum class ScreenEffect
{
    AfterImage,
    Brightness,
    Black,
    Edges,
    Negative,
    Sepia,
    Edge2,
    Edge3,
    Sharpen,
    Saturation,
    /// Drains the colour as the player's health falls.
    Saturation2,
};

constexpr size_t kScreenEffectCount = 11;
constexpr size_t kScreenFilterCount = kScreenEffectCount - 1;
