/*
 * Holds one list row with a single text object for both of its colours.
 */
#include "client/gui/widgets/GUITextItem.h"

#include "client/gui/text/FontTextObject.h"

GUITextItem::GUITextItem(std::string_view text, GUISize size, uint32_t normal, uint32_t selected, intptr_t value)
    : textObject(CFontManager::NewTextObject())
{
    // The size comes before the text, which is drawn into the texture at that size.
    textObject->Resize(size.width, size.height);
    SetText(text);
    SetColors(normal, selected, value);
}

GUITextItem::~GUITextItem() = default;

void GUITextItem::SetText(std::string_view newText)
{
    text = newText;
    textObject->SetText(text);
}

void GUITextItem::SetColors(uint32_t normal, uint32_t selected, intptr_t value)
{
    normalColor = normal;
    selectedColor = selected;
    // The value is replaced along with the colours, so a caller changing only colours must pass
    // the present value again.
    data = value;
}

void GUITextItem::Draw(int x, int y, bool isSelected)
{
    textObject->SetColor(isSelected ? selectedColor : normalColor);
    textObject->Draw(x, y);
}
