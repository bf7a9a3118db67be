#pragma once

#include "common/platform/GdiTextSurface.h"
#include "glyphkit/MaskTexture.h"

#include <optional>
#include <string_view>

/// Takes one character off the front of `text`. A byte of 0x80 or more is the low byte of a two-byte code.
std::optional<uint16_t> ReadDbcsChar(std::string_view& text);
std::string CharToText(uint16_t code);

/// One glyph. Its outline and its textures are made when first asked for.
class TMFontData
{
public:
    explicit TMFontData(TFontOneImage image) : m_image(std::move(image)) {}

    const TFontOneImage& GetImage() const { return m_image; }
    int GetAdvance() const { return m_image.GetWidth(); }
    const TFontOneImage& MakeBorderImage();

    /// When the device refuses, the result holds no texture and the next call tries again.
    const MaskTexture& CreateGlyphTexture(IDirect3DDevice8* device);
    const MaskTexture& CreateBorderTexture(IDirect3DDevice8* device);
    void ReleaseTexture() { m_texture = {}; }

private:
    TFontOneImage m_image;
    std::optional<TFontOneImage> m_borderImage;
    MaskTexture m_texture;
    MaskTexture m_borderTexture;
};

/// A face at one size, with every glyph that it has been asked for.
class TMFont
{
public:
    /// Null when GDI cannot provide the font or its bitmap.
    static std::unique_ptr<TMFont> Create(std::string_view face, int points);

    /// Null when the character cannot be rendered.
    TMFontData* GetGlyph(uint16_t code);
    void ReleaseTextures();

    /// Calls `visit(glyph, pen)` for the characters that have a glyph, until the pen has passed `limit`.
    /// Returns where the pen ends.
    template <class Visit>
    int Walk(std::string_view text, Visit visit, int limit = INT_MAX)
    {
        int pen = 0;
        while (const auto code = ReadDbcsChar(text))
        {
            TMFontData* glyph = GetGlyph(*code);
            if (!glyph)
                continue;
            visit(*glyph, pen);
            pen += glyph->GetAdvance();
            if (pen > limit)
                break;
        }
        return pen;
    }

private:
    explicit TMFont(const LOGFONTW& description) : m_cell(description) {}

    CGdiTextSurface m_cell;
    std::array<std::unique_ptr<TMFontData>, 0x10000> m_glyphs;
};
