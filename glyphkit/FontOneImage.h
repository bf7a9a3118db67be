#pragma once

#include <cstdint>
#include <vector>

/// Which pixels a glyph, its outline or a whole string covers.
class TFontOneImage
{
public:
    TFontOneImage() = default;
    TFontOneImage(int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    /// Nothing outside the mask is covered, or can be.
    bool IsCovered(int x, int y) const { return Contains(x, y) && m_cells[y * m_width + x] != 0; }
    void Cover(int x, int y);

    /// Adds this mask to `target`, with its top left corner at (x, 0).
    void OrInto(TFontOneImage& target, int x) const;

private:
    bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_cells;
};

/// The pixels that touch the glyph on a side, without the glyph. To make room they lie one pixel right and down.
TFontOneImage DilateGlyph(const TFontOneImage& glyph);
