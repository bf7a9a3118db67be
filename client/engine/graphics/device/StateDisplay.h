#pragma once

#include "client/engine/graphics/texture/TextureFont.h"

/// The red debug text at the left of the screen: frame rate, viewer, texture memory and ten free lines.
class CStateDisplay
{
public:
    /// Texture memory in use is counted from what was available at the start.
    CStateDisplay(IDirect3DDevice8* device, UINT textureMemoryAtStart);

    /// Keeps at most 299 characters. An index outside 0 to 9 is ignored.
    void SetLine(int index, std::string_view text);

    void Draw(std::string_view frameRate, const CVector3& viewer);

private:
    void DrawLine(float y, std::string_view text);
    [[gnu::format(gnu_printf, 3, 4)]] void PrintLine(float y, const char* format, ...);

    IDirect3DDevice8* m_device;
    UINT m_textureMemoryAtStart;
    CTextureFont m_font{"Arial", 10};
    std::array<std::string, 10> m_lines;
};
