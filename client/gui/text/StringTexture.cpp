/*
 * Ties a string texture's life to an object and passes its calls to the font manager, looked up
 * anew each time because it may be gone before the texture is.
 */
#include "client/gui/text/StringTexture.h"

CStringTexture::CStringTexture(int width, int height)
{
    if (CFontManager* fonts = CFontManager::GetInstance())
        m_string.reset(fonts->CreateStringTexture(width, height));
}

bool CStringTexture::SetText(std::string_view text)
{
    CFontManager* fonts = CFontManager::GetInstance();
    return fonts && fonts->SetString(m_string.get(), text);
}

bool CStringTexture::Draw(int x, int y, const TextStyle& style) const
{
    CFontManager* fonts = CFontManager::GetInstance();
    return fonts && fonts->DrawString(m_string.get(), x, y, style);
}

void CStringTexture::Releaser::operator()(TD3FontFormatData* string) const
{
    // With the manager gone the library is unloaded, so the pointer is just dropped.
    if (CFontManager* fonts = CFontManager::GetInstance())
        fonts->ReleaseStringTexture(string);
}
