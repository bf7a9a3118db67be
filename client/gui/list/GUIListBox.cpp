/*
 * Adds sheet pictures, a background and fallback skins to the text grid. The setters cut a sprite
 * and store it through the grid, and each scroll part's draw override fills an empty state with
 * its skin just before the grid draws it.
 */
#include "client/gui/list/GUIListBox.h"

#include "client/gui/list/ScrollSkins.h"
#include "client/gui/sprite/GUISprite.h"

void CGUIListBox::SetScrollUpImage(int sheet, const SheetRect& rect, int state)
{
    SetUpImage(state, CGUISprite::CreateFromRect(rect, sheet));
}

void CGUIListBox::SetScrollThumbImage(int sheet, const SheetRect& rect, int state)
{
    SetThumbImage(state, CGUISprite::CreateFromRect(rect, sheet));
}

void CGUIListBox::SetScrollDownImage(int sheet, const SheetRect& rect, int state)
{
    SetDownImage(state, CGUISprite::CreateFromRect(rect, sheet));
}

void CGUIListBox::DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // The background is painted before the base class gets its turn, at the corner of the
    // rectangle and in its own size.
    if (m_background)
        m_background->Draw(rect.left, rect.top);
    CGUIGridBase::DrawBackground(sender, rect, state);
}

void CGUIListBox::DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // This has to come before the grid's draw, which paints nothing for a state without a picture.
    PartImages().SupplySkin(ScrollPart::Up, state, *this);
    CGUIGridBase::DrawUpArrow(sender, rect, state);
}

void CGUIListBox::DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    PartImages().SupplySkin(ScrollPart::Thumb, state, *this);
    CGUIGridBase::DrawThumb(sender, rect, state);
}

void CGUIListBox::DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    PartImages().SupplySkin(ScrollPart::Down, state, *this);
    CGUIGridBase::DrawDownArrow(sender, rect, state);
}
