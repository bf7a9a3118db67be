/*
 * Draws a bar cut off at the share of the maximum that the position has reached, then the text
 * over it. The text object is made at the first text change and the fill sprite at the first draw
 * that needs one, unless a sprite was set before.
 */
#include "client/gui/widgets/GUIProgressBar.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontTextObject.h"

namespace
{
constexpr int kTextHeight = 16;
} // namespace

CGUIProgressBar::CGUIProgressBar(CGUIForm* parentForm) : CGUIStaticBase(parentForm) {}

CGUIProgressBar::~CGUIProgressBar() = default;

void CGUIProgressBar::SetPos(uint32_t position)
{
    if (position >= m_minimum && position <= m_maximum)
        m_position = position;
}

int CGUIProgressBar::GetFillWidth() const
{
    if (m_maximum == 0)
        return 0;
    // Multiplying first keeps the fraction: position 50 of 200 at width 120 gives 6000 / 200 = 30,
    // where 50 / 200 would give 0. The product has to fit 32 bits.
    return static_cast<int>(m_position * static_cast<uint32_t>(GetWidth()) / m_maximum);
}

void CGUIProgressBar::OnTextChanged(CGUIObject* sender)
{
    if (!Survives([&] { CGUIStaticBase::OnTextChanged(sender); }))
        return;
    if (!m_textObject)
    {
        m_textObject = CFontManager::NewTextObject();
        // A colour set before there was a text object is held only by the base, so it is fetched
        // here.
        m_textObject->SetColor(GetTextColor());
    }
    m_textObject->Resize(GetWidth(), kTextHeight);
    m_textObject->SetText(GetText());
}

void CGUIProgressBar::SetTextColor(uint32_t color)
{
    CGUIStaticBase::SetTextColor(color);
    if (m_textObject)
        m_textObject->SetColor(color);
}

void CGUIProgressBar::CreateFillSprite()
{
    // Made at the control's full size and kept for later draws; DrawText moves only the right edge
    // of the clip.
    m_fill = GetSpriteRegistry().CreateSolidSprite(GetWidth(), GetHeight(), kFillColour);
}

void CGUIProgressBar::DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    if (m_position == 0 || m_maximum == 0)
        return;
    if (!m_fill)
        CreateFillSprite();
    m_fill->DrawClipped(rect.left, rect.top, rect.left + GetFillWidth(), rect.bottom);
    if (m_textObject)
    {
        const int x = rect.left + (GetWidth() - GetTextWidth(GetText())) / 2;
        const int y = rect.top + (GetHeight() - GetTextHeight(GetText())) / 2;
        m_textObject->Draw(x, y);
    }
    CGUIStaticBase::DrawText(sender, rect, state);
}
