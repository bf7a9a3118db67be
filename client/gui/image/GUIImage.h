#pragma once

#include "client/gui/format/GUIImageFile.h"
#include "client/gui/format/InterfaceSheets.h"

struct BlitOptions
{
    /// Skips transparent source pixels, or black ones when the target has 16 bits.
    bool colorKey = false;
    /// Adds the colours, each channel up to its maximum.
    bool additive = false;
    /// Lays the source over the target by the source's alpha, as it would be drawn over it.
    bool over = false;
};

/// A picture in memory, in which a window composes its art once before making a sprite of it.
/// Colours are ARGB. Every operation is clipped, and does nothing where an image has no pixels.
class CGUIImage
{
public:
    CGUIImage() = default;
    explicit CGUIImage(CGUIImageFile contents) : m_data(std::move(contents)) {}

    /// Transparent; 16 bits deep on the two oldest families of adapters and 32 on all others.
    static CGUIImage CreateImage(int width, int height);
    /// The same in place. A size below 1 does nothing.
    void Create(int width, int height);
    void Clear() { m_data = {}; }

    /// False, with the image unchanged, for a missing or damaged file. A file of an unknown kind leaves no pixels.
    bool LoadFile(std::string_view path);

    int GetWidth() const { return m_data.width; }
    int GetHeight() const { return m_data.height; }
    int GetDepth() const { return m_data.depth; }
    bool HasPixels() const { return !m_data.pixels.empty(); }
    std::span<const uint32_t> GetPixels() const { return m_data.pixels; }
    std::span<uint32_t> GetPixels() { return m_data.pixels; }

    void Fill(uint32_t color);
    /// Always opaque at 16 bits.
    void FillRect(int x, int y, int width, int height, uint32_t color);
    void DrawFrame(int x, int y, int width, int height, uint32_t outerColor, uint32_t innerColor, int border);

    /// Copies all of `source` to (x, y).
    void BlitImage(int x, int y, const CGUIImage& source);
    /// Copies a part of `source` to (x, y). The options apply to 32-bit sources only, which turn opaque at 16 bits.
    void Blit(const SheetRect& rect, int x, int y, const CGUIImage& source, BlitOptions options = {});

private:
    /// Calls `combine(target pixel, source pixel)` wherever both exist.
    template <class Combine>
    void Transfer(const SheetRect& rect, int x, int y, const CGUIImage& source, Combine combine);

    CGUIImageFile m_data;
};
