/*
 * Stores coverage as one byte a pixel, row after row, and builds strings and outlines from it.
 * Cover ignores positions outside the mask, so OrInto clips a glyph at the target's edge instead
 * of wrapping it into the next row.
 */
#include "glyphkit/FontOneImage.h"

TFontOneImage::TFontOneImage(int width, int height)
    : m_width(width), m_height(height), m_cells(static_cast<size_t>(width) * height)
{
}

void TFontOneImage::Cover(int x, int y)
{
    if (Contains(x, y))
        m_cells[y * m_width + x] = 1;
}

void TFontOneImage::OrInto(TFontOneImage& target, int x) const
{
    for (int row = 0; row < m_height; ++row)
        for (int column = 0; column < m_width; ++column)
            if (IsCovered(column, row))
                target.Cover(x + column, row);
}

TFontOneImage DilateGlyph(const TFontOneImage& glyph)
{
    // The extra pixel on every side holds the ring: a glyph of one pixel gives a 3 by 3 mask with
    // (1, 0), (0, 1), (2, 1) and (1, 2) covered.
    TFontOneImage ring(glyph.GetWidth() + 2, glyph.GetHeight() + 2);
    for (int y = -1; y <= glyph.GetHeight(); ++y)
    {
        for (int x = -1; x <= glyph.GetWidth(); ++x)
        {
            const bool touches = glyph.IsCovered(x - 1, y) || glyph.IsCovered(x + 1, y) || glyph.IsCovered(x, y - 1) ||
                                 glyph.IsCovered(x, y + 1);
            if (touches && !glyph.IsCovered(x, y))
                ring.Cover(x + 1, y + 1);
        }
    }
    return ring;
}
