#pragma once

#include "common/base/Bytes.h"
#include "common/platform/Handles.h"

/// A memory bitmap on which GDI writes white on black in one font, to be read back as coverage.
class CGdiTextSurface
{
public:
    explicit CGdiTextSurface(const LOGFONTW& font);

    /// Measuring works before the first `Reset`.
    HDC GetDC() const { return m_dc.get(); }

    /// Makes the surface black and that large. False when the font or the bitmap could not be made.
    bool Reset(int width, int height);
    /// The brightest channel of each pixel, top row first.
    Bytes ReadCoverage() const;

private:
    // The context goes first, because what is selected into it cannot be deleted.
    UniqueGdiObject<HFONT> m_font;
    UniqueGdiObject<HBITMAP> m_bitmap;
    UniqueMemoryDC m_dc;
    std::span<RGBQUAD> m_pixels;
    SIZE m_size{};
};
