/*
 * Fills a button's state pictures from two sources: parts cut from a sheet and, for a state that
 * still has none when it is drawn, a skin. Both go into the core's picture table, which the draw
 * reads. m_cutImages records just the cuts, because those are the sprites that the button itself
 * gives back to the registry.
 */
#include "client/gui/widgets/GUIButton.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

#include <utility>

CGUISprite* CutSheetSprite(int sheet, const SheetRect& rect, MipLevels levels)
{
    return CGUISprite::CreateFromRect(rect, sheet, levels);
}

CGUIButton::CGUIButton(CGUIForm* parentForm) : CGUIButtonBase(parentForm) {}

CGUIButton::~CGUIButton()
{
    for (CGUISprite* image : m_cutImages)
        if (image)
            GetSpriteRegistry().Remove(image);
}

void CGUIButton::SetImage(int sheet, const SheetRect& rect, int state)
{
    if (state < 0 || state >= kStateCount)
        return;
    SetSize(rect.Width(), rect.Height());
    CGUISprite* image = CutSheetSprite(sheet, rect, kControlPictureLevels);
    // The table gets the new picture before the replaced one is removed, so it does not point to a
    // removed sprite in between.
    SetStateImage(state, image);
    if (CGUISprite* replaced = std::exchange(m_cutImages[static_cast<size_t>(state)], image))
        GetSpriteRegistry().Remove(replaced);
}

// Each call resizes the button, so the disabled face, set last, decides the final size.
void CGUIButton::SetButtonClass(int widthClass)
{
    SetImage(kButtonSheet, ButtonRectNormal(widthClass), 0);
    SetImage(kButtonSheet, ButtonRectDown(widthClass), 1);
    SetImage(kButtonSheet, ButtonRectOver(widthClass), 2);
    SetImage(kButtonSheet, ButtonRectDisabled(widthClass), 3);
}

void CGUIButton::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    const int index = static_cast<int>(state);
    // If no skin can be made, the slot stays null and the next draw tries again.
    if (!HasStateImage(index))
    {
        CGUISprite* skin = GetSpriteRegistry().CreateSkinSprite(GetWidth(), GetHeight(), static_cast<SkinType>(index));
        SetStateImage(index, skin);
        // A skin whose file is missing stays empty; the button keeps its size, and so its place under the pointer.
        if (skin && !skin->IsEmpty())
            SetSize(skin->GetWidth(), skin->GetHeight());
    }
    // The skin may have changed the size just now, so the rectangle is built again at the same
    // corner.
    CGUIButtonBase::DrawState(sender, RectAt(rect.left, rect.top), state);
}
