/*
 * Stores one borrowed sprite for each part and state, with a flag that tells a fallback skin from
 * a picture set by the owner. Set also sizes the list's part, SupplySkin fills empty slots at draw
 * time, and Draw uses the flag to choose between stretching and the sprite's own size.
 */
#include "client/gui/list/ScrollSkins.h"

#include "client/gui/core/GUIListBase.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

namespace
{
// Guards the array index, also for draw states that were cast from the enum.
bool IsState(int state)
{
    return state >= 0 && state < CScrollPartImages::kStateCount;
}
} // namespace

void CScrollPartImages::Set(CGUIListBase& list, ScrollPart part, int state, CGUISprite* sprite)
{
    if (!IsState(state))
        return;
    m_images[static_cast<size_t>(part)][static_cast<size_t>(state)] = sprite;
    // Cleared for null as well, so an emptied slot can receive a skin again at the next
    // SupplySkin.
    m_skins[static_cast<size_t>(part)][static_cast<size_t>(state)] = false;
    // A 16 by 18 picture for state 0 makes the part 16 by 18; one for state 2, or null, leaves the
    // size alone.
    if (state != 0 || !sprite)
        return;
    const int width = sprite->GetWidth();
    const int height = sprite->GetHeight();
    switch (part)
    {
    case ScrollPart::Up:
        return list.SetUpArrowSize(width, height);
    case ScrollPart::Thumb:
        return list.SetThumbSize(width, height);
    case ScrollPart::Down:
        return list.SetDownArrowSize(width, height);
    }
}

CGUISprite* CScrollPartImages::Get(ScrollPart part, int state) const
{
    return IsState(state) ? m_images[static_cast<size_t>(part)][static_cast<size_t>(state)] : nullptr;
}

void CScrollPartImages::SupplySkin(ScrollPart part, GUIDrawState state, const CGUIObject& list)
{
    const int index = static_cast<int>(state);
    // A skin does not size the part: the arrows and the thumb share its files, so it is drawn at the part's size.
    if (IsState(index) && !Get(part, index))
    {
        // The filled slot keeps later draws from making the skin again, so it retains the list
        // size of the first draw. State 2 of Down gives the skin type two after ScrollDownNormal.
        m_images[static_cast<size_t>(part)][static_cast<size_t>(index)] =
            GetSpriteRegistry().CreateSkinSprite(list.GetWidth(), list.GetHeight(), ScrollSkin(part, index));
        m_skins[static_cast<size_t>(part)][static_cast<size_t>(index)] = true;
    }
}

void CScrollPartImages::Draw(ScrollPart part, GUIDrawState state, int x, int y, GUISize partSize) const
{
    const int index = static_cast<int>(state);
    CGUISprite* image = Get(part, index);
    if (!image)
        return;
    if (m_skins[static_cast<size_t>(part)][static_cast<size_t>(index)])
        image->DrawStretched(x, y, partSize.width, partSize.height);
    else
        image->Draw(x, y);
}
