/*
 * Draws the parts of a candidate bar: track, page buttons and candidate texts. Both page buttons
 * share one routine, which takes the picture table and the skins of its side and fills empty slots
 * as they are needed. The texts depend on the linked edit, whose buffer tells which candidate is
 * selected.
 */
#include "client/gui/widgets/GUICandidateBar.h"

#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"

namespace
{
/// The skins of the two page buttons for the draw states normal, pressed, hover and disabled.
constexpr SkinType kPrevSkins[] = {SkinType::EditScrollUpNormal, SkinType::EditScrollUpDown, SkinType::EditScrollUpOver,
                                   SkinType::EditScrollUpDisabled};
// Same order as the draw states, since DrawArrow uses one index for both the skins and the
// pictures.
constexpr SkinType kNextSkins[] = {SkinType::EditScrollDownNormal, SkinType::EditScrollDownDown,
                                   SkinType::EditScrollDownOver, SkinType::EditScrollDownDisabled};
} // namespace

void CGUICandidateBar::SetPrevImage(int state, CGUISprite* sprite)
{
    if (state >= 0 && state < 4)
        m_prev[static_cast<size_t>(state)] = sprite;
}

void CGUICandidateBar::SetNextImage(int state, CGUISprite* sprite)
{
    if (state >= 0 && state < 4)
        m_next[static_cast<size_t>(state)] = sprite;
}

void CGUICandidateBar::DrawBackground(CGUIObject*, const GUIRect& rect, GUIDrawState)
{
    // The track has no skin to fall back on; without a picture nothing is drawn.
    if (m_track)
        m_track->Draw(rect.left, rect.top);
}

// The images are passed by reference so that a skin made here stays in the member table for later
// draws.
void CGUICandidateBar::DrawArrow(Images& images, const SkinType (&skins)[4], const GUIRect& rect, GUIDrawState state)
{
    const auto index = static_cast<size_t>(state);
    // Draw states beyond the four pictures draw nothing; the check also guards the read of skins
    // below.
    if (index >= images.size())
        return;
    // A picture that was cleared is null again, so the next draw in that state puts the skin in
    // its place.
    if (!images[index])
        images[index] = GetSpriteRegistry().CreateSkinSprite(GetWidth(), GetHeight(), skins[index]);
    if (images[index])
        images[index]->Draw(rect.left, rect.top);
}

void CGUICandidateBar::DrawLeftButton(CGUIObject*, const GUIRect& rect, GUIDrawState state)
{
    DrawArrow(m_prev, kPrevSkins, rect, state);
}

void CGUICandidateBar::DrawRightButton(CGUIObject*, const GUIRect& rect, GUIDrawState state)
{
    DrawArrow(m_next, kNextSkins, rect, state);
}

void CGUICandidateBar::DrawCandidate(CGUIObject*, int index, const GUIRect& rect, std::string_view text)
{
    const CGUIEditBase* edit = GetLinkedEdit();
    CFontManager* fonts = CFontManager::GetInstance();
    // Both are needed: the edit for the selection and the font manager for the drawing.
    if (!edit || !fonts)
        return;
    // The index counts from the top of the page, not from the start of the whole candidate list:
    // on any page, index 2 is cyan when GetSelectedOnPage gives 2.
    const bool selected = static_cast<size_t>(index) == edit->GetBuffer().GetSelectedOnPage();
    fonts->DrawText(rect.left, rect.top, text, selected ? kSelectedColour : kCandidateColour);
}
