/*
 * Renders a text into a texture of the font library when it changes and draws that texture on
 * demand. `Resize` makes the texture and marks it unfilled, and `SetText` then fills it. `Draw`
 * applies the colours and draw type set at that moment.
 */
#include "client/gui/text/FontTextObject.h"

bool CGUITextDrawable::SetText(std::string_view text)
{
    if (text == m_text)
        return false;
    m_text = text;
    return true;
}

// Defined here because FontManager.h only declares `CFontTextObject`, and making one needs the
// whole type.
std::unique_ptr<CFontTextObject> CFontManager::NewTextObject()
{
    return std::make_unique<CFontTextObject>();
}

CFontTextObject::~CFontTextObject()
{
    if (CFontManager* fonts = CFontManager::GetInstance(); fonts && m_texture)
        fonts->ReleaseStringTexture(m_texture);
}

void CFontTextObject::Resize(int width, int height)
{
    if (width < 1 || height < 1 || (width == m_width && height == m_height))
        return;
    m_width = width;
    m_height = height;
    CFontManager* fonts = CFontManager::GetInstance();
    if (!fonts)
        return;
    if (m_texture)
        fonts->ReleaseStringTexture(m_texture);
    m_texture = fonts->CreateStringTexture(width, height);
    // After this, `SetText` renders even an unchanged text: "OK" set, resized and set again is
    // rendered twice.
    m_filled = false;
}

bool CFontTextObject::SetText(std::string_view text)
{
    // When the texture already shows this text, the comparison is all that this costs.
    if (!CGUITextDrawable::SetText(text) && m_filled)
        return false;
    CFontManager* fonts = CFontManager::GetInstance();
    m_filled = fonts && m_texture;
    return m_filled && fonts->SetString(m_texture, text);
}

void CFontTextObject::Draw(int x, int y)
{
    if (CFontManager* fonts = CFontManager::GetInstance(); fonts && m_texture)
        fonts->DrawString(m_texture, x, y, Style());
}
