/*
 * Keeps a text object in step with the label's text, colours and size, and places the label in its
 * layout box. A text change runs through OnTextChanged, which refits the text object, fills it in
 * Relayout and then repeats the last alignment. Drawing only shows what was prepared there.
 */
#include "client/gui/widgets/GUILabelBase.h"

#include "client/gui/text/FontTextObject.h"

#include <cstdint>
#include <utility>

CGUILabelBase::CGUILabelBase(CGUIForm* parentForm)
    : CGUIStaticBase(parentForm), m_textObject(CFontManager::NewTextObject())
{
}

CGUILabelBase::~CGUILabelBase() = default;

void CGUILabelBase::SetAutoSize(bool autoSize)
{
    // Only a real change costs a new layout. The label is not aligned again here, so its position
    // stays until the next SetAlign or text change.
    if (std::exchange(m_autoSize, autoSize) != autoSize)
        Relayout();
}

void CGUILabelBase::SetTextColor(uint32_t color)
{
    CGUIStaticBase::SetTextColor(color);
    m_textObject->SetColor(color);
}

void CGUILabelBase::SetBorderColor(uint32_t color)
{
    CGUIStaticBase::SetBorderColor(color);
    m_textObject->SetBorderColor(color);
}

void CGUILabelBase::OnTextChanged(CGUIObject* sender)
{
    if (!Survives([&] { CGUIStaticBase::OnTextChanged(sender); }))
        return;
    // Needed for a label of fixed size, where Relayout fills the text object without resizing it.
    m_textObject->Resize(GetWidth(), GetHeight());
    Relayout();
    SetAlign(m_align);
}

bool CGUILabelBase::Relayout()
{
    m_textOffset = {};
    if (!m_autoSize)
    {
        m_textObject->SetText(GetText());
        return false;
    }
    // Set directly: a label that takes its text's size is not resized by anyone.
    const int width = GetTextWidth(GetText());
    const int height = GetTextHeight(GetText());
    SetSizeQuietly(width, height);
    m_textObject->Resize(width, height);
    m_textObject->SetText(GetText());
    return true;
}

GUIRect CGUILabelBase::SetAlign(GUIAlign align)
{
    m_align = align;
    // The box and the text's size are taken as 16-bit numbers, as the layouts of the windows expect.
    const auto unsigned16 = [](int value) { return static_cast<int>(static_cast<uint16_t>(value)); };
    const int textWidth = unsigned16(GetTextWidth(GetText()));
    const int textHeight = unsigned16(GetTextHeight(GetText()));
    const int boxWidth = unsigned16(m_box.right - m_box.left);
    const int boxHeight = unsigned16(m_box.bottom - m_box.top);

    int x = GetX();
    // Box {10, 20, 110, 50} with a 41 x 16 text gives y = 20 + 14 / 2 = 27, and x = 69 for Right
    // or 10 + 59 / 2 = 39 for Centre. A text wider than the box gives a negative difference and
    // sticks out.
    int y = m_box.top + (boxHeight - textHeight) / 2;
    switch (align)
    {
    case GUIAlign::Left:
        x = m_box.left;
        break;
    case GUIAlign::Right:
        x = m_box.left + (boxWidth - textWidth);
        break;
    case GUIAlign::Centre:
        x = m_box.left + (boxWidth - textWidth) / 2;
        break;
    case GUIAlign::Anchored:
        y = GetY();
        // This overwrites the box from SetMargins, so another alignment must be chosen before the
        // text changes if that box is to be kept.
        m_box = {x, y, x + textWidth, y + textHeight};
        break;
    }
    SetX(x);
    SetY(y);
    return {x, y, x + textWidth, y + textHeight};
}

void CGUILabelBase::DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    if (Survives([&] { CGUIStaticBase::DrawText(sender, rect, state); }))
        m_textObject->Draw(rect.left + m_textOffset.x, rect.top + m_textOffset.y);
}
