#pragma once

#include "client/gui/core/GUIItemArray.h"
#include "client/gui/core/GUITypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CFontTextObject;

/// A row of a text list or an item of a combo box, owned by its list: its own string texture, drawn in one colour
/// while it is the chosen one and in another while it is not, and the caller's value.
struct GUITextItem : CGUIItem
{
    /// The texture is made at that size and filled with the text.
    GUITextItem(std::string_view text, GUISize size, uint32_t normal, uint32_t selected, intptr_t value);
    ~GUITextItem() override;

    /// Fills the texture again.
    void SetText(std::string_view newText);
    void SetColors(uint32_t normal, uint32_t selected, intptr_t value);
    void Draw(int x, int y, bool isSelected);

    std::unique_ptr<CFontTextObject> textObject;
    uint32_t normalColor = 0xFFFFFFFF;
    uint32_t selectedColor = 0xFFFFFFFF;
    intptr_t data = 0;
    std::string text;
};
