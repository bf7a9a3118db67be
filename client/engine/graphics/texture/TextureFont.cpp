/*
 * Renders a Windows font into one glyph texture and draws text from it in batches of screen quads.
 * `InitDeviceObjects` has GDI lay out the printable ASCII characters, copies them to the texture
 * and keeps their texture coordinates; `RestoreDeviceObjects` then makes the vertex buffer and two
 * state blocks. `DrawText` saves the caller's states, applies its own and turns each character
 * into a quad through the stored coordinates. Teardown goes the other way, with the device let go
 * last.
 */
#include "client/engine/graphics/texture/TextureFont.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/texture/TextureLock.h"
#include "common/platform/Handles.h"

namespace
{
// Room for 50 characters of 6 vertices. It must stay a multiple of 6, because `DrawText` flushes
// only when the batch is exactly full.
constexpr size_t kBatchVertices = 300;
// Two triangles that share the edge between corners 1 and 2.
constexpr size_t kQuadCorners[] = {0, 1, 2, 3, 2, 1};
constexpr float kTextDepth = 0.9f;
constexpr int kPointsPerInch = 72;

constexpr RenderState kRenderStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_ALPHAREF, 0x08},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZENABLE, FALSE},
    {D3DRS_STENCILENABLE, FALSE},
    {D3DRS_CLIPPING, TRUE},
    {D3DRS_EDGEANTIALIAS, FALSE},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    {D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE},
    {D3DRS_FOGENABLE, FALSE},
};

constexpr StageState kStageStates[] = {
    {0, D3DTSS_MINFILTER, D3DTEXF_POINT},
    {0, D3DTSS_MAGFILTER, D3DTEXF_POINT},
    {0, D3DTSS_MIPFILTER, D3DTEXF_NONE},
    {0, D3DTSS_TEXCOORDINDEX, 0},
    {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
};

// Up to 20 points get 256 texels, 21 to 40 get 512, and more get 1024.
int ChooseTextureSize(uint32_t fontHeight)
{
    return fontHeight > 40 ? 1024 : fontHeight > 20 ? 512 : 256;
}

/// White, with the brightness of a pixel as its alpha.
uint16_t ToGlyphTexel(uint32_t pixel)
{
    // Takes the top four bits of the lowest byte, which is enough because white on black has equal
    // channels. 0x808080 gives 8 and so 0x8FFF; a brightness under 16 gives 0.
    const uint32_t coverage = pixel >> 4 & 0xF;
    return coverage ? static_cast<uint16_t>(coverage << 12 | 0x0FFF) : 0;
}
} // namespace

CTextureFont::CTextureFont(std::string_view faceName, uint32_t height, FontStyle style)
    : m_faceName(faceName), m_height(height), m_style(style)
{
}

CTextureFont::~CTextureFont()
{
    DeleteDeviceObjects();
}

HRESULT CTextureFont::InitDeviceObjects(IDirect3DDevice8* device)
{
    DeleteDeviceObjects();
    m_device = ComPtr<IDirect3DDevice8>::Share(device);

    D3DCAPS8 caps{};
    device->GetDeviceCaps(&caps);
    const int wantedSize = ChooseTextureSize(m_height);
    m_textureSize = std::min(wantedSize, static_cast<int>(caps.MaxTextureWidth));
    // If 1024 is wanted and the device allows 512, the scale is 0.5. `RenderGlyphs` shrinks the
    // font by it and `DrawText` divides by it, so characters keep their width on the screen.
    m_textScale = static_cast<float>(m_textureSize) / wantedSize;

    const HRESULT result =
        device->CreateTexture(m_textureSize, m_textureSize, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, m_texture.Put());
    return FAILED(result) ? result : RenderGlyphs();
}

HRESULT CTextureFont::RenderGlyphs()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_textureSize;
    // A negative height makes the bitmap top-down, so that its rows run in the same order as the
    // texture's.
    info.bmiHeader.biHeight = -m_textureSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;

    // Declared before the context, which must let go of them first.
    UniqueGdiObject<HBITMAP> bitmap;
    UniqueGdiObject<HFONT> font;
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));

    void* bits = nullptr;
    bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const auto pixelsPerInch = static_cast<int>(GetDeviceCaps(dc.get(), LOGPIXELSY) * m_textScale);
    // The negative height asks for that character height rather than cell height: 12 points at 96
    // pixels per inch give -16.
    font.reset(CreateFontA(-MulDiv(m_height, pixelsPerInch, kPointsPerInch), 0, 0, 0,
                           m_style.bold ? FW_BOLD : FW_NORMAL, m_style.italic, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH,
                           m_faceName.c_str()));
    if (!bitmap || !font)
        return E_FAIL;

    SelectObject(dc.get(), bitmap.get());
    SelectObject(dc.get(), font.get());
    LayOutGlyphs(dc.get());
    // GDI may hold drawing calls back, so they are flushed before the bits are read directly.
    GdiFlush();

    const CTextureLock lock(m_texture.Get());
    const auto* row = static_cast<const uint32_t*>(bits);
    // Rows of 32-bit pixels have no padding, so the source advances by exactly the width; the
    // texture's rows are found through the lock.
    for (int y = 0; lock && y < m_textureSize; ++y, row += m_textureSize)
        std::transform(row, row + m_textureSize, lock.Row<uint16_t>(y), ToGlyphTexel);
    return lock.GetResult();
}

void CTextureFont::LayOutGlyphs(HDC dc)
{
    SetMapMode(dc, MM_TEXT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_TOP | TA_LEFT);

    const auto size = static_cast<float>(m_textureSize);
    int x = 0;
    int y = 0;
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c)
    {
        SIZE extent{};
        GetTextExtentPoint32A(dc, &c, 1, &extent);
        // Leaves a pixel free after each glyph, so that filtering does not pick up its neighbour.
        // At size 256 and x = 250, a glyph 10 wide would need 261 and goes to the next row.
        if (x + extent.cx + 1 > m_textureSize)
        {
            x = 0;
            y += extent.cy + 1;
        }
        ExtTextOutA(dc, x, y, ETO_OPAQUE, nullptr, &c, 1, nullptr);
        m_glyphs[c - kFirstGlyph] = {x / size, y / size, (x + extent.cx) / size, (y + extent.cy) / size};
        x += extent.cx + 1;
    }
}

HRESULT CTextureFont::RestoreDeviceObjects()
{
    if (!m_texture)
        return E_FAIL;
    // Frees what an earlier call made, so this may be called again.
    InvalidateDeviceObjects();

    const HRESULT result =
        m_device->CreateVertexBuffer(kBatchVertices * sizeof(ScreenVertex), D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0,
                                     D3DPOOL_DEFAULT, m_vertexBuffer.Put());
    if (SUCCEEDED(result))
    {
        // Both blocks record the same set of states. The values in this one do not matter, because
        // `DrawText` captures the current ones into it before each use.
        m_savedStates = RecordStateBlock();
        m_drawingStates = RecordStateBlock();
    }
    return result;
}

DWORD CTextureFont::RecordStateBlock() const
{
    IDirect3DDevice8* device = m_device.Get();
    // Until `EndStateBlock`, the calls below are recorded and do not change the device.
    device->BeginStateBlock();
    device->SetTexture(0, m_texture.Get());
    SetRenderStates(device, kRenderStates);
    SetStageStates(device, kStageStates);
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    DisableStage(device, 1);

    DWORD block = 0;
    device->EndStateBlock(&block);
    return block;
}

void CTextureFont::InvalidateDeviceObjects()
{
    m_vertexBuffer.Reset();
    for (DWORD* block : {&m_savedStates, &m_drawingStates})
    {
        // Without a block the device is not touched, so this also works on an object that was
        // never initialised and has none.
        if (*block)
            m_device->DeleteStateBlock(std::exchange(*block, 0));
    }
}

void CTextureFont::DeleteDeviceObjects()
{
    InvalidateDeviceObjects();
    m_texture.Reset();
    m_device.Reset();
}

HRESULT CTextureFont::DrawText(float x, float y, D3DCOLOR color, std::string_view text, TextFilter filter)
{
    if (!m_vertexBuffer)
        return E_FAIL;

    // The capture must come before the apply, or the caller's values would be lost.
    m_device->CaptureStateBlock(m_savedStates);
    m_device->ApplyStateBlock(m_drawingStates);
    SetVertexSource<ScreenVertex>(m_device.Get(), m_vertexBuffer.Get());
    // Both filters are among the recorded states, so the last apply undoes this as well.
    if (filter == TextFilter::Linear)
        SetStageStates(m_device.Get(), {{0, D3DTSS_MINFILTER, D3DTEXF_LINEAR}, {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR}});

    const float left = x;
    // A 512 texture at scale 0.5 gives 1024 pixels for the whole coordinate range.
    const float pixelsPerUnit = m_textureSize / m_textScale;
    std::array<ScreenVertex, kBatchVertices> batch;
    size_t count = 0;
    for (const char c : text)
    {
        if (c == '\n')
        {
            x = left;
            y += (m_glyphs[0].bottom - m_glyphs[0].top) * m_textureSize;
        }
        // A newline is dropped here too, after it has moved the position.
        if (c < kFirstGlyph || c > kLastGlyph)
            continue;

        const FloatRect& uv = m_glyphs[c - kFirstGlyph];
        const FloatRect cell{x, y, x + (uv.right - uv.left) * pixelsPerUnit, y + (uv.bottom - uv.top) * pixelsPerUnit};
        const auto quad = MakeScreenQuad(cell, color, uv, kTextDepth);
        for (const size_t corner : kQuadCorners)
            batch[count++] = quad[corner];
        x = cell.right;

        if (count == batch.size())
            DrawTriangles(std::span(batch).first(std::exchange(count, 0)));
    }
    // Draws what is left after the last full batch.
    DrawTriangles(std::span(batch).first(count));

    m_device->ApplyStateBlock(m_savedStates);
    return D3D_OK;
}

void CTextureFont::DrawTriangles(std::span<const ScreenVertex> vertices) const
{
    // Discarding gives the buffer fresh memory, so a batch that the device is still drawing is not
    // overwritten.
    if (FillBuffer(m_vertexBuffer.Get(), vertices, D3DLOCK_DISCARD))
        m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, CountPrimitives(D3DPT_TRIANGLELIST, vertices.size()));
}
