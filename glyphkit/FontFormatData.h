#pragma once

#include "glyphkit/Font.h"
#include "glyphkit/TextPass.h"

struct StringPlacement
{
    int x = 0;
    int y = 0;
    float scaleX = 1;
    float scaleY = 1;
};

/// A string rendered once into textures that lie side by side, each 128 pixels wide.
class TD3FontFormatData
{
public:
    /// Null for a size out of range, or when the device refuses a strip.
    static std::unique_ptr<TD3FontFormatData> Create(IDirect3DDevice8* device, int width, int height);

    /// False when the text is the one that it has. Without a font the string is blank.
    bool SetString(const std::shared_ptr<TMFont>& font, std::string_view text);

    void DrawStripRun(CTextPass& pass, const StringPlacement& place, D3DCOLOR color) const;
    /// The first call makes the outline's strips.
    void DrawBorderStripRun(CTextPass& pass, const StringPlacement& place, D3DCOLOR color);

private:
    using Strips = std::vector<MaskTexture>;

    Strips CreateStrips(IDirect3DDevice8* device) const;
    void RenderTextStrips();
    void RenderBorderStrips() const;
    void Write(const Strips& strips, const TFontOneImage& mask) const;
    void Draw(CTextPass& pass, const Strips& strips, float x, float y, const StringPlacement& place,
              D3DCOLOR color) const;

    std::weak_ptr<TMFont> m_font; ///< It may be released before the outline is first drawn.
    std::string m_text;
    int m_width = 0;
    int m_height = 0;
    int m_lastStrip = 0; ///< Those after it hold no text, and are neither written nor drawn.
    Strips m_strips;
    Strips m_borderStrips;
};
