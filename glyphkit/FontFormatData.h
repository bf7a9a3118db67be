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

    /// False at the first failure, which ends the call.
    bool DrawStripRun(CTextPass& pass, const StringPlacement& place, D3DCOLOR color);
    /// The outline, one scaled pixel up and left; the first call makes its strips. A failing buffer ends only the
    /// outline, and the text is drawn after it all the same.
    void DrawBorderStripRun(CTextPass& pass, const StringPlacement& place, D3DCOLOR color);
    /// The text over its outline: only a failing buffer ends the call.
    bool DrawStripRunOverBorder(CTextPass& pass, const StringPlacement& place, D3DCOLOR color);

private:
    using Strips = std::vector<MaskTexture>;

    Strips CreateStrips(IDirect3DDevice8* device) const;
    void RenderTextStrips();
    /// A string drawn before it was given a text shows none. Most are given theirs as they are made, so the blank is
    /// written only then: every lock of a texture waits for the device to finish what it was given before.
    void ClearUnwrittenStrips();
    void RenderBorderStrips() const;
    void Write(const Strips& strips, const TFontOneImage& mask) const;
    /// Strips without text texture are skipped; the first failure that ends the run is the result.
    QuadResult Draw(CTextPass& pass, const Strips& strips, float x, float y, const StringPlacement& place,
                    D3DCOLOR color, bool deviceFailureEnds) const;

    std::weak_ptr<TMFont> m_font; ///< It may be released before the outline is first drawn.
    std::string m_text;
    int m_width = 0;
    int m_height = 0;
    int m_lastStrip = 0; ///< Those after it hold no text, and are neither written nor drawn.
    Strips m_strips;
    bool m_stripsWritten = false;
    Strips m_borderStrips;
};
