/*
 * Adds default looks to the combo core: a solid face behind the text and skins for the drop
 * button. Both are made at the first draw that needs them and then kept. The core does the
 * remaining drawing, so each default must be in place before its call.
 */
#include "client/gui/widgets/GUIComboBox.h"

#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUIButton.h"

namespace
{
constexpr uint32_t kFaceColour = 0xC4000000;
constexpr SkinType kButtonSkins[] = {SkinType::ComboNormal, SkinType::ComboDown, SkinType::ComboOver,
                                     SkinType::ComboDisabled};
} // namespace

CGUIComboBox::CGUIComboBox(CGUIForm* parentForm) : CGUIComboCore(parentForm)
{
    SetBackColor(kFaceColour);
}

void CGUIComboBox::SetImage(int sheet, const SheetRect& rect, int state)
{
    if (state >= 0 && state < 4)
        SetButtonImage(state, CutSheetSprite(sheet, rect));
}

void CGUIComboBox::DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // The face keeps the size and colour of this first draw, so both must be set before it.
    if (!m_face)
        m_face = GetSpriteRegistry().CreateSolidSprite(GetWidth(), GetHeight(), GetBackColor());
    m_face->Draw(rect.left, rect.top);
    // Comes after the face, which would otherwise cover the chosen text.
    CGUIComboCore::DrawBackground(sender, rect, state);
}

void CGUIComboBox::DrawButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    const auto index = static_cast<int>(state);
    // The limit guards kButtonSkins, which has four entries. A picture set by the window is kept.
    if (index < 4 && !GetButtonImage(index))
        SetButtonImage(index, GetSpriteRegistry().CreateSkinSprite(GetWidth(), GetHeight(), kButtonSkins[index]));
    CGUIComboCore::DrawButton(sender, rect, state);
}
