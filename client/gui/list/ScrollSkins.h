#pragma once

// The skins that lists fall back on for the pictures of their scroll parts.

#include "client/gui/core/GUIObject.h"
#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

#include <array>
#include <optional>

enum class ScrollPart
{
    Up,
    Thumb,
    Down,
};

/// The skin of a part in a draw state from 0 to 3.
constexpr SkinType ScrollSkin(ScrollPart part, int state)
{
    constexpr int kFirst[] = {static_cast<int>(SkinType::ScrollUpNormal), static_cast<int>(SkinType::ThumbNormal),
                              static_cast<int>(SkinType::ScrollDownNormal)};
    return static_cast<SkinType>(kFirst[static_cast<int>(part)] + state);
}

/// Gives the state its skin, made at the list's size, unless it has a picture.
template <size_t Count>
void SupplySkin(std::array<CGUISprite*, Count>& images, ScrollPart part, GUIDrawState state, const CGUIObject& list)
{
    const auto index = static_cast<size_t>(state);
    if (index < Count && !images[index])
        images[index] = GetSpriteRegistry().CreateSkinSprite(list.GetWidth(), list.GetHeight(),
                                                             ScrollSkin(part, static_cast<int>(index)));
}
