/*
 * Maps a draw state and the checked flag to one of six borrowed pictures and draws it. ImageIndex
 * makes that choice and is virtual, so a derived class can change it without touching the draw. An
 * index outside the table reads as null and draws nothing.
 */
#include "client/gui/widgets/GUICheckBoxCore.h"

#include "client/gui/sprite/GUISprite.h"

void CGUICheckBoxCore::SetImageDirect(CGUISprite* sprite, int state)
{
    if (state >= 0 && state < kImageCount)
        m_images[static_cast<size_t>(state)] = sprite;
}

CGUISprite* CGUICheckBoxCore::GetImage(int state) const
{
    return state >= 0 && state < kImageCount ? m_images[static_cast<size_t>(state)] : nullptr;
}

int CGUICheckBoxCore::ImageIndex(GUIDrawState state) const
{
    // The disabled states name their picture themselves; for the others, such as pressed or hover,
    // only the checked flag counts.
    switch (state)
    {
    case GUIDrawState::Disabled:
        return 2;
    case GUIDrawState::DisabledChecked:
        return 4;
    case GUIDrawState::DisabledUnchecked:
        return 5;
    default:
        return IsChecked() ? 1 : 0;
    }
}

void CGUICheckBoxCore::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    if (CGUISprite* image = GetImage(ImageIndex(state)))
        image->Draw(rect.left, rect.top);
    CGUICheckBoxBase::DrawState(sender, rect, state);
}
