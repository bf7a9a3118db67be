/*
 * Gives the check box its pictures and a caption. Pictures cut from a sheet are recorded in
 * m_cutImages and given back to the registry when replaced or at destruction; skins made during a
 * draw are only shown, not recorded. The caption's place depends on the box picture and the
 * control's size, so both should be set before SetCaption.
 */
#include "client/gui/widgets/GUICheckBox.h"

#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIButton.h"

#include <utility>

namespace
{
constexpr int kCaptionGap = 2;
constexpr int kCaptionHeight = 16;

// Left, top, right and bottom in the control sheet: 197 - 181 gives a box 16 pixels wide.
constexpr SheetRect kUnchecked = {181, 220, 197, 236};
constexpr SheetRect kChecked = {181, 238, 197, 254};
// Indexed by picture number, as ImageIndex returns it. The disabled picture, 2, looks checked; 4
// and 5 show a set and a clear value.
constexpr SheetRect kDefaultImages[CGUICheckBoxCore::kImageCount] = {
    kUnchecked, kChecked, kChecked, kUnchecked, {163, 238, 179, 254}, {163, 220, 179, 236},
};

/// The skin of a picture that the window did not set.
SkinType DefaultSkin(int index, GUIDrawState state)
{
    // The index is a picture number while the state is a draw state. Pictures without a case of
    // their own take the skin with the state's number.
    switch (index)
    {
    case 0:
        return SkinType::Unchecked;
    case 1:
        return SkinType::Checked;
    case 3:
        return static_cast<SkinType>(33);
    default:
        return static_cast<SkinType>(state);
    }
}
} // namespace

CGUICheckBox::CGUICheckBox(CGUIForm* parentForm) : CGUICheckBoxCore(parentForm) {}

CGUICheckBox::~CGUICheckBox()
{
    for (CGUISprite* image : m_cutImages)
        if (image)
            GetSpriteRegistry().Remove(image);
}

void CGUICheckBox::SetCaption(std::string_view text, bool centreHorizontally, bool centreVertically, uint32_t color)
{
    m_caption = text;
    if (!m_captionText)
        m_captionText = CFontManager::NewTextObject();
    const int width = GetTextWidth(text);
    const int height = GetTextHeight(text);
    // The text area has a fixed height; the measured height serves only to place it.
    m_captionText->Resize(width, kCaptionHeight);
    m_captionText->SetText(text);
    m_captionText->SetColor(color);

    // Without picture 0 the horizontal offset keeps its old value. With a box 16 wide, a text of
    // 10 starts at 3 when centred, otherwise at 16 + 2 = 18.
    const CGUISprite* box = GetImage(0);
    if (box)
        m_captionOffset.x = centreHorizontally ? (box->GetWidth() - width) / 2 : box->GetWidth() + kCaptionGap;
    // Text that is not centred on the box is centred in the control, one pixel lower: a height of
    // 20 and a text of 12 give 5. Centred on a box 16 high, the same text gets 2.
    if (!centreVertically)
        m_captionOffset.y = (GetHeight() - height) / 2 + 1;
    else if (box)
        m_captionOffset.y = (box->GetHeight() - height) / 2;
}

void CGUICheckBox::SetImage(int sheet, const SheetRect& rect, int state)
{
    // Checked before cutting, so that a bad state does not leave a sprite in the registry without
    // an owner.
    if (state >= 0 && state < kImageCount)
        SetCutImage(CutSheetSprite(sheet, rect, kControlPictureLevels), state);
}

void CGUICheckBox::SetCutImage(CGUISprite* image, int state)
{
    if (state < 0 || state >= kImageCount)
        return;
    SetImageDirect(image, state);
    // Setting the same sprite again must not remove it, as it is still shown.
    if (CGUISprite* replaced = std::exchange(m_cutImages[static_cast<size_t>(state)], image); replaced != image)
        if (replaced)
            GetSpriteRegistry().Remove(replaced);
}

void CGUICheckBox::SetDefaultImages()
{
    for (int state = 0; state < kImageCount; ++state)
        SetImage(kControlSheet, kDefaultImages[state], state);
}

void CGUICheckBox::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    const int index = ImageIndex(state);
    if (!GetImage(index))
    {
        CGUISprite* skin = GetSpriteRegistry().CreateSkinSprite(GetWidth(), GetHeight(), DefaultSkin(index, state));
        SetImageDirect(skin, index);
        // SetCaption could not place the text beside a missing box, so the skin's width sets the
        // offset now.
        if (skin)
            m_captionOffset.x = skin->GetWidth() + kCaptionGap;
    }
    // The caption is drawn only if the box outlives the base draw, as the text object goes with
    // it.
    if (!Survives([&] { CGUICheckBoxCore::DrawState(sender, rect, state); }))
        return;
    if (m_captionText)
        m_captionText->Draw(rect.left + m_captionOffset.x, rect.top + m_captionOffset.y);
}
