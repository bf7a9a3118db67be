#pragma once

// The pictures of a list's scroll parts, and the skins that lists fall back on for them.

#include "client/gui/core/GUIObject.h"
#include "client/gui/format/Skins.h"

#include <array>

class CGUIListBase;
class CGUISprite;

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

/// A picture for each of the draw states 0 to 3 of each scroll part. The pictures are borrowed; a state outside 0-3
/// has none.
class CScrollPartImages
{
public:
    static constexpr int kStateCount = 4;

    /// The picture of state 0 also gives the list's part its size.
    void Set(CGUIListBase& list, ScrollPart part, int state, CGUISprite* sprite);
    CGUISprite* Get(ScrollPart part, int state) const;
    /// Gives the state its skin, made at the list's size, unless it has a picture.
    void SupplySkin(ScrollPart part, GUIDrawState state, const CGUIObject& list);
    /// The state's picture, if it has one, with its corner at (x, y). A picture keeps its own size; a skin, whose file
    /// several parts share, takes the part's.
    void Draw(ScrollPart part, GUIDrawState state, int x, int y, GUISize partSize) const;

private:
    std::array<std::array<CGUISprite*, kStateCount>, 3> m_images{};
    std::array<std::array<bool, kStateCount>, 3> m_skins{};
};
