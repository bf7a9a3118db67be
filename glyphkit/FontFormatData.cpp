/*
 * Renders a string into a row of strip textures, so that drawing it takes one quad a strip instead
 * of one a character. SetString collects the glyphs in one wide mask and cuts it into the strips;
 * the three public draw calls share Draw, which lays the strips out from left to right. The index
 * of the last used strip limits writing and drawing for text and outline alike, so the text must
 * be rendered before the outline. Outline strips exist only after the first bordered draw, and
 * SetString keeps them current from then on.
 */
#include "glyphkit/FontFormatData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int kStripWidth = 128;
constexpr int kMaxWidth = 255 * kStripWidth;
constexpr int kMaxHeight = 1023;

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    // The cast matters: where char is signed, bytes from 0x80 on would be negative and be trimmed
    // as blanks.
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}
} // namespace

std::unique_ptr<TD3FontFormatData> TD3FontFormatData::Create(IDirect3DDevice8* device, int width, int height)
{
    if (width < 1 || width > kMaxWidth || height < 1 || height > kMaxHeight)
        return nullptr;

    auto string = std::make_unique<TD3FontFormatData>();
    string->m_width = width;
    string->m_height = height;
    string->m_strips = string->CreateStrips(device);
    // One refused strip discards the whole string, so a caller never gets a partial one.
    if (std::ranges::any_of(string->m_strips, [](const MaskTexture& strip) { return !strip.texture; }))
        return nullptr;
    return string;
}

TD3FontFormatData::Strips TD3FontFormatData::CreateStrips(IDirect3DDevice8* device) const
{
    Strips strips;
    // The last strip takes what is left: a width of 300 gives strips of 128, 128 and 44.
    for (int left = 0; left < m_width; left += kStripWidth)
        strips.emplace_back().Create(device, std::min(m_width - left, kStripWidth), m_height);
    return strips;
}

bool TD3FontFormatData::SetString(const std::shared_ptr<TMFont>& font, std::string_view text)
{
    // A new string starts with an empty text, so giving it an empty one first returns here and
    // leaves its strips unwritten until they are drawn.
    if (text == m_text)
        return false;

    m_text = text;
    m_font = font;
    RenderTextStrips();
    if (!m_borderStrips.empty())
        RenderBorderStrips();
    return true;
}

void TD3FontFormatData::RenderTextStrips()
{
    TFontOneImage mask(m_width, m_height);
    const auto add = [&](TMFontData& glyph, int pen) { glyph.GetImage().OrInto(mask, pen); };
    const auto font = m_font.lock();
    const int end = font ? font->Walk(WithoutTrailingBlanks(m_text), add, m_width) : 0;
    // Must precede Write, which stops at this strip. A pen at 300 gives 300 / 128 = 2. The pen may
    // end past the width, so it is capped: 260 in a string 256 wide gives 2, but the last index is
    // 1.
    m_lastStrip = std::min(end / kStripWidth, static_cast<int>(m_strips.size()) - 1);
    Write(m_strips, mask);
    m_stripsWritten = true;
}

void TD3FontFormatData::ClearUnwrittenStrips()
{
    if (std::exchange(m_stripsWritten, true))
        return;
    // No text has been rendered at this point, so the last strip is still 0 and only the first
    // strip is written.
    Write(m_strips, {});
}

void TD3FontFormatData::RenderBorderStrips() const
{
    // Unlike the text, the outline may use the strips' padding.
    TFontOneImage mask((m_lastStrip + 1) * kStripWidth, Pow2Size(m_height));
    const auto add = [&](TMFontData& glyph, int pen) { glyph.MakeBorderImage().OrInto(mask, pen); };
    if (const auto font = m_font.lock())
        font->Walk(m_text, add, m_width);
    // The outline's strips are cut at the same multiples of 128 as the text's, which lets Draw
    // pair them by index.
    Write(m_borderStrips, mask);
}

void TD3FontFormatData::Write(const Strips& strips, const TFontOneImage& mask) const
{
    for (int i = 0; i <= m_lastStrip; ++i)
        strips[i].Write(mask, i * kStripWidth);
}

bool TD3FontFormatData::DrawStripRun(CTextPass& pass, const StringPlacement& place, D3DCOLOR color)
{
    ClearUnwrittenStrips();
    return Draw(pass, m_strips, place.x, place.y, place, color, true) == QuadResult::Drawn;
}

void TD3FontFormatData::DrawBorderStripRun(CTextPass& pass, const StringPlacement& place, D3DCOLOR color)
{
    // The list is filled even when the device refuses a strip, so creation is tried only once.
    if (m_borderStrips.empty())
    {
        m_borderStrips = CreateStrips(pass.GetDevice());
        RenderBorderStrips();
    }
    // Outline masks carry a margin of one pixel at the left and top, so the start moves back by
    // that pixel at the drawn scale: by 2 at a scale of 2.
    Draw(pass, m_borderStrips, place.x - std::rint(place.scaleX), place.y - std::rint(place.scaleY), place, color,
         false);
}

bool TD3FontFormatData::DrawStripRunOverBorder(CTextPass& pass, const StringPlacement& place, D3DCOLOR color)
{
    ClearUnwrittenStrips();
    return Draw(pass, m_strips, place.x, place.y, place, color, false) != QuadResult::BufferFailed;
}

QuadResult TD3FontFormatData::Draw(CTextPass& pass, const Strips& strips, float x, float y,
                                   const StringPlacement& place, D3DCOLOR color, bool deviceFailureEnds) const
{
    // At a fractional scale the strips overlap, which hides their filtered edges.
    const long tenths = std::lrint(place.scaleX * 10);
    const float overlap = tenths > 0 && tenths % 10 != 0 ? 1 : 0;
    for (int i = 0; i <= m_lastStrip; ++i)
    {
        // Each strip of the outline has the size of the text's strip under it.
        const MaskTexture& text = m_strips[i];
        if (!text.texture)
            continue;
        const float width = std::rint(text.width * place.scaleX);
        if (strips[i].texture)
        {
            const QuadResult result = pass.Draw(strips[i], x, y, width, std::rint(text.height * place.scaleY), color);
            if (result == QuadResult::BufferFailed || (result == QuadResult::DeviceFailed && deviceFailureEnds))
                return result;
        }
        // The position advances even when the outline's strip has no texture, so later strips stay
        // in line. At a scale of 1.5 a full strip is 192 wide and the next starts 191 further on.
        x += width - overlap;
    }
    return QuadResult::Drawn;
}
