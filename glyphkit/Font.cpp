/*
 * Turns characters of a double-byte code page into cached pixel masks and Direct3D 8 textures.
 * GetGlyph draws a character with GDI into the font's one shared cell, reduces it to covered and
 * uncovered pixels, and keeps the result in the slot of its code. TMFontData then derives the
 * outline and the textures from that mask on demand.
 */
#include "glyphkit/Font.h"

#include "common/platform/WideText.h"

namespace
{
/// What a larger glyph has beyond this is lost; its advance is not.
constexpr int kCellSize = 32;
/// A pixel is covered from this brightness on.
constexpr uint8_t kCoverageThreshold = 8;

int PointsToPixels(int points)
{
    // A point is 1/72 inch, so 9 points at 96 dots per inch become 9 * 96 / 72 = 12 pixels.
    constexpr int kPointsPerInch = 72;
    const UniqueMemoryDC screen(CreateCompatibleDC(nullptr));
    return MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), kPointsPerInch);
}

const MaskTexture& Upload(IDirect3DDevice8* device, const TFontOneImage& mask, MaskTexture& target)
{
    if (!target.texture && target.Create(device, mask.GetWidth(), mask.GetHeight()))
        target.Write(mask);
    return target;
}
} // namespace

std::optional<uint16_t> ReadDbcsChar(std::string_view& text)
{
    if (text.empty())
        return std::nullopt;
    const auto first = static_cast<uint8_t>(text[0]);
    // A high byte at the very end of the text has no partner and is taken as a code of its own.
    const bool isPair = first >= 0x80 && text.size() > 1;
    const uint8_t second = isPair ? text[1] : 0;
    text.remove_prefix(isPair ? 2 : 1);
    // The first byte goes into the low half: B0 A1 becomes 0xA1B0. CharToText relies on this order
    // to restore the bytes.
    return static_cast<uint16_t>(first | second << 8);
}

std::string CharToText(uint16_t code)
{
    // A one-byte code has a zero high half, which ends the text after its first byte.
    const char bytes[] = {static_cast<char>(code), static_cast<char>(code >> 8), '\0'};
    return bytes;
}

const TFontOneImage& TMFontData::MakeBorderImage()
{
    if (!m_borderImage)
        m_borderImage = DilateGlyph(m_image);
    return *m_borderImage;
}

const MaskTexture& TMFontData::CreateGlyphTexture(IDirect3DDevice8* device)
{
    return Upload(device, m_image, m_texture);
}

const MaskTexture& TMFontData::CreateBorderTexture(IDirect3DDevice8* device)
{
    return Upload(device, MakeBorderImage(), m_borderTexture);
}

std::unique_ptr<TMFont> TMFont::Create(std::string_view face, int points)
{
    LOGFONTW description{};
    // A negative height asks GDI for the height of the characters; a positive one would include
    // the internal leading.
    description.lfHeight = -PointsToPixels(points);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    // A mask has no shades, so smoothing would only smear the strokes.
    description.lfQuality = NONANTIALIASED_QUALITY;
    ToWide(face).copy(description.lfFaceName, LF_FACESIZE - 1);

    std::unique_ptr<TMFont> font(new TMFont(description));
    if (!font->m_cell.Reset(kCellSize, kCellSize))
        return nullptr;
    return font;
}

TMFontData* TMFont::GetGlyph(uint16_t code)
{
    // The slot is filled only at the end, so a character that failed is tried again on the next
    // request.
    std::unique_ptr<TMFontData>& slot = m_glyphs[code];
    if (slot)
        return slot.get();

    const std::wstring text = ToWide(CharToText(code));
    const auto length = static_cast<int>(text.size());
    SIZE size{};
    if (!m_cell.Reset(kCellSize, kCellSize) || !GetTextExtentPoint32W(m_cell.GetDC(), text.data(), length, &size) ||
        !TextOutW(m_cell.GetDC(), 0, 0, text.data(), length))
        return nullptr;

    const Bytes coverage = m_cell.ReadCoverage();
    // The mask has the measured size, not the cell's. At a width of 12, Cover drops columns 12 to
    // 31; at 40, columns 32 to 39 stay blank.
    TFontOneImage image(size.cx, size.cy);
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x)
            if (coverage[y * kCellSize + x] >= kCoverageThreshold)
                image.Cover(x, y);
    slot = std::make_unique<TMFontData>(std::move(image));
    return slot.get();
}

void TMFont::ReleaseTextures()
{
    // The masks stay cached, so a later draw can upload them again without GDI.
    for (const auto& glyph : m_glyphs)
        if (glyph)
            glyph->ReleaseTexture();
}
