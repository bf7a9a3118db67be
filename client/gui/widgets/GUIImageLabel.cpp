/*
 * Puts a sprite over the label's text, at the same top left corner.
 */
#include "client/gui/widgets/GUIImageLabel.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

#include <utility>

CGUIImageLabel::~CGUIImageLabel()
{
    if (m_sprite)
        GetSpriteRegistry().Remove(m_sprite);
}

void CGUIImageLabel::SetSprite(CGUISprite* sprite)
{
    m_sprite = sprite;
}

void CGUIImageLabel::ClearSprite()
{
    m_sprite = nullptr;
}

void CGUIImageLabel::DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // The order of the two conditions matters: m_sprite is read only once Survives has confirmed
    // the label after the base's draw.
    if (Survives([&] { CGUILabelBase::DrawText(sender, rect, state); }) && m_sprite)
        m_sprite->Draw(rect.left, rect.top);
}
