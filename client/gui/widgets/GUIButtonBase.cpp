/*
 * Puts a caption over the pictures that the core draws. SetCaption only stores the text, makes the
 * text object if needed and marks the layout as stale; the next draw measures and centres it.
 * Relayout does the same at once. The draw then picks the colour and position from the state, so
 * these need no new layout.
 */
#include "client/gui/widgets/GUIButtonBase.h"

#include "client/gui/text/FontTextObject.h"

namespace
{
constexpr uint32_t kCaptionColour = 0xFFFFFFFF;
constexpr uint32_t kGreyedColour = 0xFF808080;
/// Check-state words that show a button as greyed.
constexpr int kGreyedCheckStates[] = {4, 5};
} // namespace

CGUIButtonBase::CGUIButtonBase(CGUIForm* parentForm) : CGUIButtonCore(parentForm) {}

CGUIButtonBase::~CGUIButtonBase() = default;

void CGUIButtonBase::SetCaption(std::string_view text)
{
    // The same text again costs nothing, since the layout stays valid.
    if (text == m_caption)
        return;
    m_caption = text;
    EnsureCaption();
}

void CGUIButtonBase::EnsureCaption()
{
    if (!m_captionText)
        m_captionText = CFontManager::NewTextObject();
    m_captionDirty = true;
}

void CGUIButtonBase::LayoutCaption()
{
    m_captionText->Resize(GetTextWidth(m_caption), GetTextHeight(m_caption));
    m_captionText->SetText(m_caption);
    // The extra 1 lowers the text by a pixel: in a button of 100 by 20, a text of 40 by 12 gets
    // the offset (30, 5).
    m_captionOffset = {(GetWidth() - m_captionText->GetWidth()) / 2,
                       (GetHeight() - m_captionText->GetHeight()) / 2 + 1};
    m_captionDirty = false;
}

// Replaces the core's fit to the normal picture: the button keeps its size, hence false, and just
// the caption is placed again.
bool CGUIButtonBase::Relayout()
{
    if (m_captionText)
        LayoutCaption();
    return false;
}

void CGUIButtonBase::SetTextColor(uint32_t color)
{
    CGUIButtonCore::SetTextColor(color);
    if (m_captionText)
        m_captionText->SetColor(color);
}

void CGUIButtonBase::SetBorderColor(uint32_t color)
{
    CGUIButtonCore::SetBorderColor(color);
    if (m_captionText)
        m_captionText->SetBorderColor(color);
}

void CGUIButtonBase::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // The base draw comes first so that the caption lies on the picture. No member may be used
    // once Survives has returned false.
    if (!Survives([&] { CGUIButtonCore::DrawState(sender, rect, state); }))
        return;
    if (m_captionDirty && m_captionText)
        LayoutCaption();
    if (!m_captionText)
        return;

    // The caption moves one pixel right and down while the button is pressed.
    const int shift = state == GUIDrawState::Pressed ? 1 : 0;
    const bool greyed = state == GUIDrawState::Disabled ||
                        std::ranges::find(kGreyedCheckStates, GetCheckState()) != std::end(kGreyedCheckStates);
    // Set at each draw, so the state decides the colour here, whatever SetTextColor gave the text
    // before.
    m_captionText->SetColor(greyed ? kGreyedColour : kCaptionColour);
    m_captionText->Draw(rect.left + m_captionOffset.x + shift, rect.top + m_captionOffset.y + shift);
}
