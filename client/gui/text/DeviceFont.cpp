/*
 * Draws text by rendering each string once into a texture and then drawing that texture as a quad.
 * DrawText and TextSize both go through FindBlock, which looks for a block with the same text,
 * format and wrap width and has Render make it when there is none, so measuring a text also
 * prepares its drawing. GDI draws the letters on a memory surface, and their coverage becomes the
 * texture's alpha. The colour comes with each draw, so one block serves all colours.
 */
#include "client/gui/text/DeviceFont.h"

#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/texture/TextureLock.h"
#include "common/platform/WideText.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr size_t kMaxBlocks = 256;
constexpr LONG kMaxBlockSide = 2048;

constexpr RenderState kTextStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_ZENABLE, FALSE},
    {D3DRS_FOGENABLE, FALSE},
};
constexpr StageState kTextStages[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE}, {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}, {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
};

// In a span from 100 to 200, a size of 40 starts at 130 when centred and at 160 when at the end.
// Centring wins if both are asked for.
LONG Align(LONG start, LONG end, LONG size, bool centred, bool atEnd)
{
    if (centred)
        return start + (end - start - size) / 2;
    return atEnd ? end - size : start;
}

FloatRect Divided(const RECT& rect, float width, float height)
{
    return {rect.left / width, rect.top / height, rect.right / width, rect.bottom / height};
}
} // namespace

void CDeviceFont::DrawText(std::string_view text, const RECT& rect, UINT format, D3DCOLOR color)
{
    if (text.empty())
        return;
    // Without word breaks the width counts as 0, so the same text drawn into rectangles of
    // different widths shares one block.
    const Block& block = FindBlock(text, format, format & DT_WORDBREAK ? rect.right - rect.left : 0);
    if (!block.texture)
        return;

    const LONG x = Align(rect.left, rect.right, block.size.cx, format & DT_CENTER, format & DT_RIGHT);
    const LONG y = Align(rect.top, rect.bottom, block.size.cy, format & DT_VCENTER, format & DT_BOTTOM);
    const RECT whole{x, y, x + block.size.cx, y + block.size.cy};
    RECT pixels;
    // With DT_NOCLIP the block is intersected with itself and stays whole. An empty block or one
    // wholly outside the rectangle ends here, before any state is set.
    if (!IntersectRect(&pixels, &whole, format & DT_NOCLIP ? &whole : &rect))
        return;
    RECT texels = pixels;
    // Moves the visible pixels into the block's own coordinates: for a block at x = 90 cut at 100,
    // the texels start at 10.
    OffsetRect(&texels, -x, -y);

    CStateScope states(m_device);
    states.SetRenderStates(kTextStates);
    states.SetStageStates(kTextStages);
    m_device->SetTexture(0, block.texture.Get());
    DrawScreenQuad(m_device, Divided(pixels, 1, 1), color, Divided(texels, block.textureSize.cx, block.textureSize.cy));
    // A bound texture is referenced by the device, so unbinding it lets a block that is rendered
    // anew free its old one.
    m_device->SetTexture(0, nullptr);
}

SIZE CDeviceFont::TextSize(std::string_view text, UINT format, int wrapWidth)
{
    if (text.empty())
        return {};
    return FindBlock(text, format, format & DT_WORDBREAK ? wrapWidth : 0).size;
}

// The reference is for use before the next call, which may overwrite that block with another text.
const CDeviceFont::Block& CDeviceFont::FindBlock(std::string_view text, UINT format, int wrapWidth)
{
    auto block = std::ranges::find_if(m_blocks, [&](const Block& kept) {
        return kept.format == format && kept.wrapWidth == wrapWidth && kept.text == text;
    });
    if (block == m_blocks.end())
    {
        // When the list is full, the block unused for longest is overwritten in place. This also
        // bounds the linear search above.
        block = m_blocks.size() < kMaxBlocks ? m_blocks.emplace(m_blocks.end())
                                             : std::ranges::min_element(m_blocks, {}, &Block::lastUse);
        block->text = text;
        block->format = format;
        block->wrapWidth = wrapWidth;
        Render(*block);
    }
    block->lastUse = ++m_uses;
    return *block;
}

// The vertical flags are dropped because DrawText places the finished block itself, while centring
// and right alignment stay, since they arrange the lines within it. If the surface or the texture
// cannot be made, the block is kept with its size but no texture: it can still be measured, but
// draws nothing.
void CDeviceFont::Render(Block& block)
{
    // Players' own words come through here, and an ampersand in them is no menu prefix.
    const UINT format = (block.format & ~(DT_VCENTER | DT_BOTTOM | DT_MODIFYSTRING)) | DT_NOPREFIX;
    const std::wstring text = ToWide(block.text);
    RECT bounds{0, 0, block.wrapWidth, 0};
    // This pass only measures: DT_CALCRECT sets the bounds without drawing, and the surface is
    // then made to fit them.
    DrawTextW(m_surface.GetDC(), text.c_str(), -1, &bounds, format | DT_CALCRECT);
    block.size = {std::min(bounds.right, kMaxBlockSide), std::min(bounds.bottom, kMaxBlockSide)};
    block.texture.Reset();

    // A text of 70 x 18 gets a texture of 128 x 32. An empty side becomes 1.
    const int width = std::bit_ceil(static_cast<unsigned>(block.size.cx));
    const int height = std::bit_ceil(static_cast<unsigned>(block.size.cy));
    block.textureSize = {width, height};
    if (!m_surface.Reset(width, height) ||
        FAILED(m_device->CreateTexture(width, height, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, block.texture.Put())))
        return;

    DrawTextW(m_surface.GetDC(), text.c_str(), -1, &bounds, format);
    const Bytes coverage = m_surface.ReadCoverage();
    const CTextureLock lock(block.texture.Get());
    // Each texel is white with the upper four bits of the coverage as its alpha: 0xA7 gives
    // 0xAFFF, the lower four bits being covered by the set colour bits.
    for (int y = 0; lock && y < height; ++y)
        for (int x = 0; x < width; ++x)
            lock.Row<uint16_t>(y)[x] = static_cast<uint16_t>(coverage[y * width + x] << 8 | 0x0FFF);
}
