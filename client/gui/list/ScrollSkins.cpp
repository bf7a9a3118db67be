#include "client/gui/list/ScrollSkins.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

namespace
{
bool IsState(int state)
{
    return state >= 0 && state < CScrollPartImages::kStateCount;
}
} // namespace

bool CScrollPartImages::Set(ScrollPart part, int state, CGUISprite* sprite)
{
    if (!IsState(state))
        return false;
    m_images[static_cast<size_t>(part)][static_cast<size_t>(state)] = sprite;
    return state == 0 && sprite;
}

CGUISprite* CScrollPartImages::Get(ScrollPart part, int state) const
{
    return IsState(state) ? m_images[static_cast<size_t>(part)][static_cast<size_t>(state)] : nullptr;
}

void CScrollPartImages::SupplySkin(ScrollPart part, GUIDrawState state, const CGUIObject& list)
{
    const int index = static_cast<int>(state);
    if (IsState(index) && !Get(part, index))
        Set(part, index,
            GetSpriteRegistry().CreateSkinSprite(list.GetWidth(), list.GetHeight(), ScrollSkin(part, index)));
}

void CScrollPartImages::Draw(ScrollPart part, GUIDrawState state, int x, int y) const
{
    if (CGUISprite* image = Get(part, static_cast<int>(state)))
        image->Draw(x, y);
}
