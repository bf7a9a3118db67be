/*
 * Keeps one borrowed sprite per draw state and draws the one that matches. Indexes are checked on
 * both writing and reading, so a state beyond the table simply has no picture. The normal picture
 * also serves as the measure for automatic sizing.
 */
#include "client/gui/widgets/GUIButtonCore.h"

#include "client/gui/sprite/GUISprite.h"

void CGUIButtonCore::SetStateImage(int state, CGUISprite* sprite)
{
    if (state >= 0 && state < kStateCount)
        m_images[static_cast<size_t>(state)] = sprite;
}

CGUISprite* CGUIButtonCore::GetStateImage(int state) const
{
    return state >= 0 && state < kStateCount ? m_images[static_cast<size_t>(state)] : nullptr;
}

void CGUIButtonCore::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    if (CGUISprite* image = GetStateImage(static_cast<int>(state)))
        image->Draw(rect.left, rect.top);
    // Runs after the picture, so whatever the base draws lies over it.
    CGUIControl::DrawState(sender, rect, state);
}

bool CGUIButtonCore::Relayout()
{
    const CGUISprite* normal = m_images[0];
    // Without automatic sizing or a normal picture there is nothing to fit, and the size stays.
    if (!m_autoSize || !normal)
        return false;
    SetSize(normal->GetWidth(), normal->GetHeight());
    return true;
}
