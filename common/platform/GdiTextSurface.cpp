/*
 * Draws text through GDI into a 32-bit bitmap and reduces the pixels to one byte each. Callers
 * draw through GetDC between Reset, which sizes and blackens the bitmap, and ReadCoverage.
 */
#include "common/platform/GdiTextSurface.h"

#include <algorithm>

CGdiTextSurface::CGdiTextSurface(const LOGFONTW& font)
    : m_font(CreateFontIndirectW(&font)), m_dc(CreateCompatibleDC(nullptr))
{
    SelectObject(GetDC(), m_font.get());
    SetTextColor(GetDC(), RGB(255, 255, 255));
    SetBkMode(GetDC(), TRANSPARENT);
}

bool CGdiTextSurface::Reset(int width, int height)
{
    if (!m_font || !m_dc || width < 1 || height < 1)
        return false;

    if (width != m_size.cx || height != m_size.cy)
    {
        BITMAPINFO info{};
        // The negative height puts the top row first in memory.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        UniqueGdiObject<HBITMAP> bitmap(CreateDIBSection(GetDC(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap)
            return false;
        SelectObject(GetDC(), bitmap.get());
        // This move deletes the old bitmap, which works only once the new one has taken its place
        // in the context.
        m_bitmap = std::move(bitmap);
        m_pixels = {static_cast<RGBQUAD*>(bits), static_cast<size_t>(width) * height};
        m_size = {width, height};
    }
    return PatBlt(GetDC(), 0, 0, width, height, BLACKNESS);
}

Bytes CGdiTextSurface::ReadCoverage() const
{
    // GDI batches drawing calls, so pending ones must reach the bitmap before its memory is read.
    GdiFlush();
    Bytes coverage(m_pixels.size());
    std::ranges::transform(m_pixels, coverage.begin(), [](RGBQUAD pixel) {
        return std::max({pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue});
    });
    return coverage;
}
